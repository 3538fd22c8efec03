#include "terminals/lines/plain_transcript.h"

#include <algorithm>

namespace arenatown {

namespace {

const std::string kBlankRow(kColumns, ' ');

// A row's 80 characters as plain ASCII: a control character is a blank, as
// the full-screen terminal shows it, and a character of the PC's upper half
// (é typed into an amount) is "?", as a terminal that cannot show it does,
// so that it still takes its column and Backspace still takes it away.
std::string PrintableRow(const Screen& screen, int row) {
    std::string text = screen.RowText(row);
    for (char& ch : text) {
        const unsigned char code = static_cast<unsigned char>(ch);
        if (code > 127) {
            ch = '?';
        } else if (code < 32 || code == 127) {
            ch = ' ';
        }
    }
    return text;
}

std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

// Takes characters off the end of the output line, as a terminal shows it.
std::string Erase(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += "\b \b";
    return out;
}

}  // namespace

std::string PlainTranscript::Next(const Screen& screen, const Cursor& cursor, Wait wait, bool lineEnded) {
    if (!anyShown_) known_.fill(kBlankRow);
    FollowScrolls(screen);
    const bool number = wait.kind == Wait::Kind::Number;
    std::string out;
    if (line_ && (!number || lineEnded)) out += CloseLine();
    if (line_) {
        out += Echo(screen, cursor);
    } else {
        // The line being typed is the focus: it comes last, after whatever
        // else is new, even below it.
        out += NewRows(screen, number ? cursor.row : 0);
        if (number) out += Open(screen, cursor);
    }
    Remember(screen, cursor);
    return out;
}

void PlainTranscript::FollowScrolls(const Screen& screen) {
    if (screen.Scrolls() <= scrolls_) {
        scrolls_ = screen.Scrolls();
        return;
    }
    const std::uint64_t scrolled = screen.Scrolls() - scrolls_;
    scrolls_ = screen.Scrolls();
    const int by = scrolled >= kWindowRows ? kWindowRows : static_cast<int>(scrolled);
    for (int row = 1; row <= kWindowRows; ++row)
        known_[row - 1] = row + by <= kWindowRows ? known_[row + by - 1] : kBlankRow;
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

std::string PlainTranscript::Echo(const Screen& screen, const Cursor& cursor) {
    OpenLine& line = *line_;
    line.rows = std::max(line.rows, cursor.row - line.row + 1);
    const std::string now = LineText(screen, cursor);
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

std::string PlainTranscript::NewRows(const Screen& screen, int skipRow) {
    std::string out;
    for (int row = 1; row <= kRows; ++row)
        if (row != skipRow) out += NewRow(screen, row);
    return out;
}

std::string PlainTranscript::NewRow(const Screen& screen, int row) {
    const std::string now = PrintableRow(screen, row);
    const std::string text = Trimmed(now);
    if (text.empty()) return "";
    if (row == status_.row && !status_.start.empty() && StartsWith(text, status_.start)) {
        if (text == lastStatus_) return "";
        lastStatus_ = text;
        return text + "\n";
    }
    if (now == known_[static_cast<std::size_t>(row - 1)]) return "";
    if (const std::size_t known = KnownPrefix(screen, row); known > 0) {
        const std::string rest = Trimmed(now.substr(known));
        return rest.empty() ? "" : rest + "\n";
    }
    return text + "\n";
}

std::string PlainTranscript::Open(const Screen& screen, const Cursor& cursor) {
    line_ = OpenLine{};
    line_->row = cursor.row;
    line_->written = line_->seen = LineText(screen, cursor);
    return line_->written;
}

std::string PlainTranscript::LineText(const Screen& screen, const Cursor& cursor) const {
    const OpenLine& line = *line_;
    std::string text;
    for (int row = std::max(line.row, 1); row < line.row + line.rows && row <= kRows; ++row)
        text += PrintableRow(screen, row);
    // Blanks typed at the end count once the cursor has passed them.
    std::size_t length = Trimmed(text).size();
    const long cursorAt = static_cast<long>(cursor.row - line.row) * kColumns + (cursor.column - 1);
    if (cursorAt > static_cast<long>(length))
        length = std::min(static_cast<std::size_t>(cursorAt), text.size());
    return text.substr(0, length);
}

std::size_t PlainTranscript::KnownPrefix(const Screen& screen, int row) const {
    if (!anyShown_ || row != lastCursor_.row || row < 1) return 0;
    const std::size_t upTo = static_cast<std::size_t>(std::clamp(lastCursor_.column - 1, 0, kColumns));
    const std::string& before = known_[static_cast<std::size_t>(row - 1)];
    if (upTo == 0 || Trimmed(before.substr(0, upTo)).empty()) return 0;
    return PrintableRow(screen, row).compare(0, upTo, before, 0, upTo) == 0 ? upTo : 0;
}

void PlainTranscript::Remember(const Screen& screen, const Cursor& cursor) {
    for (int row = 1; row <= kRows; ++row)
        known_[static_cast<std::size_t>(row - 1)] = PrintableRow(screen, row);
    lastCursor_ = cursor;
    anyShown_ = true;
}

}  // namespace arenatown
