#include "terminals/lines/json_frame.h"

#include <optional>

#include "console/key.h"
#include "terminals/shared/json_string.h"
#include "terminals/shared/locale_charset.h"

namespace arenatown {

namespace {

// More than a frame of a full screen with its colours takes.
constexpr std::size_t kFrameRoom = 8192;

// The keys that act, by name: a character as itself, "escape"; "any" for
// every key and "number" for the keys of a typed amount.
void AppendAccepts(std::string& out, const Accepts& accepts) {
    out += "[";
    switch (accepts.kind) {
        case Accepts::Kind::AnyKey:
            out += "\"any\"";
            break;
        case Accepts::Kind::Number:
            out += "\"number\"";
            break;
        case Accepts::Kind::Keys:
            for (char key : accepts.keys()) {
                if (out.back() != '[') out += ',';
                if (key == code::Escape) {
                    out += "\"escape\"";
                } else {
                    // The declarations list digits and letters, but the line stays JSON whatever they hold.
                    out += '"';
                    if (key == '"' || key == '\\') out += '\\';
                    out += key;
                    out += '"';
                }
            }
            break;
        case Accepts::Kind::None:
            break;
    }
    out += "]";
}

// Where a key outside `accepts` does something, what: "again" where the
// menu prints itself again, "typed" where the key goes into the amount.
// Left out where such a key changes nothing.
void AppendOthers(std::string& out, const Accepts& accepts) {
    if (accepts.kind == Accepts::Kind::Number) out += ",\"others\":\"typed\"";
    if (accepts.kind == Accepts::Kind::Keys && accepts.others == Accepts::Others::ShowsAgain)
        out += ",\"others\":\"again\"";
}

// A JSON string of a row without its trailing blanks. A character of the
// PC's upper half (é typed into an amount) is its Unicode character in
// UTF-8; a control character is escaped.
void AppendRowText(std::string& out, const std::string& row) {
    const std::size_t end = row.find_last_not_of(' ') + 1;
    out += '"';
    // Runs of characters that stand as they are go in whole.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char ch = static_cast<unsigned char>(row[i]);
        if (ch >= 32 && ch < 127 && ch != '"' && ch != '\\') continue;
        out.append(row, plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (ch > 127) {
            out += GlyphBytesFor(Charset::Utf8)[ch];
        } else {
            AppendJsonByte(out, ch);
        }
    }
    out.append(row, plainFrom, end - plainFrom);
    out += '"';
}

// The row's colours as runs: [foreground, background, blink, cells].
void AppendRowRuns(std::string& out, const Screen& screen, int row) {
    out += '[';
    // A row's cells lie side by side, from its first.
    const Cell* cells = &screen.At(row, 1);
    int column = 1;
    while (column <= kColumns) {
        const Attribute attribute = cells[column - 1].attribute;
        int end = column;
        while (end <= kColumns && cells[end - 1].attribute == attribute) ++end;
        if (column > 1) out += ',';
        out += '[';
        out += std::to_string(Foreground(attribute));
        out += ',';
        out += std::to_string(Background(attribute));
        out += Blinks(attribute) ? ",1," : ",0,";
        out += std::to_string(end - column);
        out += ']';
        column = end;
    }
    out += ']';
}

}  // namespace

const std::string& JsonRows::Text(const Screen& screen, int row) {
    Made& made = texts_[static_cast<std::size_t>(row - 1)];
    if (made.version != screen.RowVersion(row)) {
        made.json.clear();
        AppendRowText(made.json, screen.RowText(row));
        made.version = screen.RowVersion(row);
    }
    return made.json;
}

const std::string& JsonRows::Runs(const Screen& screen, int row) {
    Made& made = runs_[static_cast<std::size_t>(row - 1)];
    if (made.version != screen.RowVersion(row)) {
        made.json.clear();
        AppendRowRuns(made.json, screen, row);
        made.version = screen.RowVersion(row);
    }
    return made.json;
}

std::string JsonFrame(std::uint64_t sequence, const Screen& screen, const Cursor& cursor, Wait wait,
                      RecordFigures figures, bool withColors, JsonRows* rows) {
    std::optional<JsonRows> once;
    JsonRows& made = rows != nullptr ? *rows : once.emplace();
    std::string out;
    // Room for a whole screen with its colours, taken once.
    out.reserve(kFrameRoom);
    out += "{\"version\":" + std::to_string(kJsonFrameVersion) + ",\"seq\":" + std::to_string(sequence) +
           ",\"wait\":\"" + WaitKindName(wait.kind) + '"';
    if (wait.kind == Wait::Kind::Pause) out += ",\"seconds\":" + std::to_string(wait.seconds);
    if (wait.kind == Wait::Kind::End) out += std::string(",\"end\":\"") + EndReasonName(wait.end) + '"';
    out += ",\"keys\":" + std::to_string(wait.keys) + ",\"accepts\":";
    AppendAccepts(out, wait.accepts);
    AppendOthers(out, wait.accepts);
    out += ",\"gold\":" + std::to_string(figures.gold) + ",\"health\":" + std::to_string(figures.health);
    out += ",\"cursor\":{\"row\":" + std::to_string(cursor.row) +
           ",\"column\":" + std::to_string(cursor.column) +
           ",\"visible\":" + (cursor.visible ? "true" : "false") +
           ",\"insert\":" + (cursor.insertMode ? "true" : "false") + '}';
    out += ",\"rows\":[";
    for (int row = 1; row <= kRows; ++row) {
        if (row > 1) out += ',';
        out += made.Text(screen, row);
    }
    out += ']';
    if (withColors) {
        out += ",\"colors\":[";
        for (int row = 1; row <= kRows; ++row) {
            if (row > 1) out += ',';
            out += made.Runs(screen, row);
        }
        out += ']';
    }
    out += "}\n";
    return out;
}

}  // namespace arenatown
