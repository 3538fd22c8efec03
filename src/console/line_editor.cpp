/*
 * Turns each key into an edit of one line, its cursor and an insert flag, and tells the caller by
 * an Outcome whether reading goes on. Apply splits the keys by kind: extended ones move, delete or
 * switch the mode, the others are control keys or text. Tab, and Right at the end of the line,
 * share BlankUpTo. Every branch keeps position_ between 0 and the line's length, which the string
 * calls rely on, and the length within kMaxLength.
 */
#include "console/line_editor.h"

namespace arenatown {

namespace {

bool IsWordChar(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// Printable ASCII, and the PC's upper half of accented letters and symbols.
bool IsPrintable(char ch) {
    const auto code = static_cast<unsigned char>(ch);
    return (code >= ' ' && code <= '~') || code >= 128;
}

bool IsAltLetter(unsigned char scan) {
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (AltLetterScan(letter) == scan) return true;
    return false;
}

}  // namespace

LineEditor::Outcome LineEditor::Apply(Key key) {
    if (key.IsExtended()) return Extended(key.scan);
    return Character(key.code);
}

LineEditor::Outcome LineEditor::Character(char ch) {
    switch (ch) {
        case code::Enter:
            return Outcome::Ended;
        case code::CtrlC:
            return Outcome::Break;
        case code::Escape:
        case code::CtrlU:
            line_.clear();
            position_ = 0;
            return Outcome::Editing;
        case code::Tab:
            return Tab();
        case code::Backspace:
            if (position_ > 0) {
                --position_;
                line_.erase(position_, 1);
            } else if (!line_.empty()) {
                // With nothing left of the cursor, Backspace deletes the first character instead,
                // and the cursor stays at 0.
                line_.erase(0, 1);
            }
            return Outcome::Editing;
        default:
            break;
    }
    if (!IsPrintable(ch)) return Outcome::Editing;
    // Overwriting inside the line keeps its length, so it still works at 255 characters; only
    // inserting or appending can be refused.
    const bool grows = insertMode_ || position_ == line_.size();
    if (grows && line_.size() >= kMaxLength) return Outcome::Beep;
    if (insertMode_) {
        line_.insert(position_, 1, ch);
    } else if (position_ == line_.size()) {
        line_.push_back(ch);
    } else {
        line_[position_] = ch;
    }
    ++position_;
    return Outcome::Editing;
}

LineEditor::Outcome LineEditor::Extended(unsigned char scan) {
    switch (scan) {
        case scan::Insert:
            insertMode_ = !insertMode_;
            break;
        case scan::Delete:
            if (position_ < line_.size()) line_.erase(position_, 1);
            break;
        case scan::Left:
            if (position_ > 0) --position_;
            break;
        case scan::Right:
            if (position_ < line_.size()) {
                ++position_;
                break;
            }
            return BlankUpTo(position_ + 1);
        case scan::Home:
            position_ = 0;
            break;
        case scan::End:
            position_ = line_.size();
            break;
        // Over the gap first, then over the word: in "ab cd" from 3, the cursor passes the blank
        // to 2 and stops at 0.
        case scan::CtrlLeft:
            while (position_ > 0 && !IsWordChar(line_[position_ - 1])) --position_;
            while (position_ > 0 && IsWordChar(line_[position_ - 1])) --position_;
            break;
        case scan::CtrlRight:
            while (position_ < line_.size() && IsWordChar(line_[position_])) ++position_;
            while (position_ < line_.size() && !IsWordChar(line_[position_])) ++position_;
            break;
        case scan::CtrlEnd:
            line_.erase(position_);
            break;
        case scan::Up:
        case scan::Down:
        case scan::CtrlHome:
        case scan::CtrlPageDown:
            return Outcome::Beep;
        default:
            if (IsAltLetter(scan)) return Outcome::Beep;
            break;
    }
    return Outcome::Editing;
}

LineEditor::Outcome LineEditor::Tab() {
    constexpr std::size_t kTabWidth = 8;
    // The next multiple of 8 past the cursor: 3 goes to 8, 8 goes to 16, and 248 would need 256,
    // so it beeps.
    return BlankUpTo((position_ / kTabWidth + 1) * kTabWidth);
}

LineEditor::Outcome LineEditor::BlankUpTo(std::size_t end) {
    if (end > kMaxLength) return Outcome::Beep;
    // Lengthening first puts the whole range inside the line; the replace then blanks the typed
    // characters the cursor passes, in insert mode too.
    if (end > line_.size()) line_.resize(end, ' ');
    line_.replace(position_, end - position_, end - position_, ' ');
    position_ = end;
    return Outcome::Editing;
}

}  // namespace arenatown
