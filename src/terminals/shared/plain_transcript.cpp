#include "terminals/shared/plain_transcript.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace arenatown {

namespace {

const std::string kBlankRow(kColumns, ' ');

// A character as the transcript writes it: a control character is a blank,
// as the full-screen terminal shows it, and a character of the PC's upper
// half (é typed into an amount) is "?" in plain ASCII, as a terminal that
// cannot show it does, so that it still takes its column and Backspace still
// takes it away.
constexpr char PrintableOf(unsigned char code, PlainTranscript::UpperHalf upperHalf) {
    if (code > 127) return upperHalf == PlainTranscript::UpperHalf::Kept ? static_cast<char>(code) : '?';
    return code < 32 || code == 127 ? ' ' : static_cast<char>(code);
}

// Looked up rather than decided, since every column of every new row passes here.
using PrintableTable = std::array<char, 256>;
constexpr PrintableTable MakePrintableTable(PlainTranscript::UpperHalf upperHalf) {
    PrintableTable table{};
    for (std::size_t code = 0; code < table.size(); ++code)
        table[code] = PrintableOf(static_cast<unsigned char>(code), upperHalf);
    return table;
}
constexpr PrintableTable kAscii = MakePrintableTable(PlainTranscript::UpperHalf::AsQuestionMark);
constexpr PrintableTable kUpperHalfKept = MakePrintableTable(PlainTranscript::UpperHalf::Kept);

const PrintableTable& PrintableFor(PlainTranscript::UpperHalf upperHalf) {
    return upperHalf == PlainTranscript::UpperHalf::Kept ? kUpperHalfKept : kAscii;
}

std::string Printable(std::string text, PlainTranscript::UpperHalf upperHalf) {
    const PrintableTable& printable = PrintableFor(upperHalf);
    for (char& ch : text) ch = printable[static_cast<unsigned char>(ch)];
    return text;
}

// The row's printable text, all 80 columns, into `text`, whose room is reused.
void PrintableRowInto(const Screen& screen, int row, std::string& text,
                      PlainTranscript::UpperHalf upperHalf) {
    const PrintableTable& printable = PrintableFor(upperHalf);
    text.resize(kColumns);
    // A row's cells lie side by side, from its first.
    const Cell* cells = &screen.At(row, 1);
    char* out = text.data();
    for (std::size_t column = 0; column < kColumns; ++column)
        out[column] = printable[static_cast<unsigned char>(cells[column].ch)];
}

std::string PrintableRow(const Screen& screen, int row, PlainTranscript::UpperHalf upperHalf) {
    std::string text;
    PrintableRowInto(screen, row, text, upperHalf);
    return text;
}

// Never a version of a row: the row is blank, moved in by a scroll.
constexpr std::uint64_t kNoVersion = ~std::uint64_t{0};

std::string_view TrimmedView(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string Trimmed(std::string text) {
    text.resize(TrimmedView(text).size());
    return text;
}

// `line` and its newline, unless it is empty.
void AddLine(std::string& out, std::string_view line) {
    if (line.empty()) return;
    out.append(line);
    out += '\n';
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

// Takes characters off the end of the output line, as a terminal shows it.
std::string Erase(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += "\b \b";
    return out;
}

}  // namespace

std::string PlainTranscript::Next(const Screen& screen, const Cursor& cursor, const Wait& wait) {
    if (!anyShown_) known_.fill(kBlankRow);
    FollowScrolls(screen);
    const bool number = wait.kind == Wait::Kind::Number;
    std::string out;
    if (line_ && (!number || wait.typed.serial != line_->serial)) out += CloseLine();
    if (line_) {
        out += Echo(wait.typed);
    } else {
        // The line being typed is the focus: it comes last, after whatever
        // else is new, even below it.
        if (number)
            AddNewRows(out, screen, wait.typed.row, cursor.row);
        else
            AddNewRows(out, screen);
        if (number) out += Open(screen, wait.typed);
    }
    Remember(screen, cursor);
    return out;
}

std::string PlainTranscript::Passing(const Screen& screen, const Cursor& cursor, const TypedLine* entered) {
    if (!anyShown_) known_.fill(kBlankRow);
    FollowScrolls(screen);
    std::string out;
    if (line_ && (entered == nullptr || entered->serial != line_->serial)) {
        // A clear or a scroll while a line is typed: only the rows around it can be new.
        if (entered == nullptr) {
            AddNewRows(out, screen, line_->row, cursor.row);
            Remember(screen, cursor);
            return out;
        }
        out += CloseLine();
    }
    if (entered != nullptr) {
        if (line_) {
            line_->seen = LineText(*line_, *entered);
            out += CloseLine();
        } else {
            // Entered with no wait since its prompt came: all of it, after what else is new.
            AddNewRows(out, screen, entered->row, cursor.row);
            out +=
                Prompt(screen, *entered) + Trimmed(Printable(std::string(entered->text), upperHalf_)) + "\n";
        }
    } else {
        AddNewRows(out, screen);
    }
    Remember(screen, cursor);
    return out;
}

std::string PlainTranscript::Review(const Screen& screen) {
    std::string rows;
    const int lineRow = line_ ? line_->row : 0;
    for (int row = 1; row <= kRows; ++row) {
        if (row == lineRow) continue;
        const std::string text = Trimmed(PrintableRow(screen, row, upperHalf_));
        if (!text.empty()) rows += text + "\n";
    }
    return Aside(rows);
}

std::string PlainTranscript::Aside(const std::string& lines) {
    if (!line_) return lines;
    // The line being typed comes last, as at a wait.
    line_->written = line_->seen;
    return "\n" + lines + line_->seen;
}

void PlainTranscript::FollowScrolls(const Screen& screen) {
    if (screen.Scrolls() <= scrolls_) {
        scrolls_ = screen.Scrolls();
        return;
    }
    const std::uint64_t scrolled = screen.Scrolls() - scrolls_;
    scrolls_ = screen.Scrolls();
    const int by = scrolled >= kWindowRows ? kWindowRows : static_cast<int>(scrolled);
    for (int row = 1; row <= kWindowRows; ++row) {
        const bool moved = row + by <= kWindowRows;
        known_[row - 1] = moved ? known_[row + by - 1] : kBlankRow;
        knownVersions_[row - 1] = moved ? knownVersions_[row + by - 1] : kNoVersion;
    }
    if (lastCursor_.row <= kWindowRows) lastCursor_.row -= by;
    if (line_) line_->row -= by;
}

std::string PlainTranscript::CloseLine() {
    const OpenLine line = *line_;
    line_.reset();
    if (StartsWith(line.seen, line.written)) return Trimmed(line.seen.substr(line.written.size())) + "\n";
    // Edited in the middle: the line once more, as it was entered.
    const std::string entered = Trimmed(line.seen);
    return entered.empty() ? "\n" : "\n" + entered + "\n";
}

std::string PlainTranscript::Echo(const TypedLine& typed) {
    OpenLine& line = *line_;
    const std::string now = LineText(line, typed);
    std::string out;
    if (StartsWith(now, line.written)) {
        out = now.substr(line.written.size());
        line.written = now;
    } else if (StartsWith(line.written, now)) {
        out = Erase(line.written.size() - now.size());
        line.written = now;
    }
    line.seen = now;
    return out;
}

void PlainTranscript::AddNewRows(std::string& out, const Screen& screen, int skipFrom, int skipTo) {
    for (int row = 1; row <= kRows; ++row)
        if ((row < skipFrom || row > skipTo) && !Unchanged(screen, row)) AddNewRow(out, screen, row);
}

void PlainTranscript::AddNewRow(std::string& out, const Screen& screen, int row) {
    PrintableRowInto(screen, row, scratch_, upperHalf_);
    AddNewText(out, row, scratch_);
    // The row as it was goes to the scratch, whose room the next row reuses.
    known_[static_cast<std::size_t>(row - 1)].swap(scratch_);
    knownVersions_[static_cast<std::size_t>(row - 1)] = screen.RowVersion(row);
}

void PlainTranscript::AddNewText(std::string& out, int row, const std::string& now) {
    const bool statusRow = row == status_.row && !status_.start.empty();
    // Rewritten as it was (a cleared blank row, most often): nothing is new.
    if (!statusRow && now == known_[static_cast<std::size_t>(row - 1)]) return;
    const std::string_view text = TrimmedView(now);
    if (text.empty()) return;
    if (statusRow && StartsWith(text, status_.start)) {
        if (text == lastStatus_) return;
        lastStatus_ = text;
        AddLine(out, text);
        return;
    }
    if (statusRow && now == known_[static_cast<std::size_t>(row - 1)]) return;
    if (const std::size_t known = KnownPrefix(now, row); known > 0) {
        AddLine(out, TrimmedView(std::string_view(now).substr(known)));
        return;
    }
    AddLine(out, text);
}

std::string PlainTranscript::Open(const Screen& screen, const TypedLine& typed) {
    line_ = OpenLine{};
    line_->serial = typed.serial;
    line_->row = typed.row;
    line_->prompt = Prompt(screen, typed);
    line_->written = line_->seen = LineText(*line_, typed);
    return line_->written;
}

std::string PlainTranscript::LineText(const OpenLine& line, const TypedLine& typed) const {
    return line.prompt + Printable(std::string(typed.text), upperHalf_);
}

std::string PlainTranscript::Prompt(const Screen& screen, const TypedLine& typed) const {
    if (typed.row < 1 || typed.row > kRows) return "";
    const auto columns = static_cast<std::size_t>(std::clamp(typed.column - 1, 0, kColumns));
    return PrintableRow(screen, typed.row, upperHalf_).substr(0, columns);
}

std::size_t PlainTranscript::KnownPrefix(const std::string& now, int row) const {
    if (!anyShown_ || row != lastCursor_.row || row < 1) return 0;
    const std::size_t upTo = static_cast<std::size_t>(std::clamp(lastCursor_.column - 1, 0, kColumns));
    const std::string& before = known_[static_cast<std::size_t>(row - 1)];
    if (upTo == 0 || Trimmed(before.substr(0, upTo)).empty()) return 0;
    return now.compare(0, upTo, before, 0, upTo) == 0 ? upTo : 0;
}

bool PlainTranscript::Unchanged(const Screen& screen, int row) const {
    return anyShown_ && screen.RowVersion(row) == knownVersions_[static_cast<std::size_t>(row - 1)];
}

void PlainTranscript::Remember(const Screen& screen, const Cursor& cursor) {
    for (int row = 1; row <= kRows; ++row) {
        if (Unchanged(screen, row)) continue;
        PrintableRowInto(screen, row, known_[static_cast<std::size_t>(row - 1)], upperHalf_);
        knownVersions_[static_cast<std::size_t>(row - 1)] = screen.RowVersion(row);
    }
    lastCursor_ = cursor;
    anyShown_ = true;
}

}  // namespace arenatown
