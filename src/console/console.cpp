#include "console/console.h"

#include <algorithm>
#include <cassert>

#include "console/line_editor.h"
#include "console/number_text.h"
#include "console/program_exit.h"
#include "console/typed_number.h"

namespace arenatown {

Console::Console(Terminal& terminal, Clock& clock, RandomSource& random)
    : terminal_(terminal), clock_(clock), random_(random) {}

void Console::ClearScreen() {
    terminal_.Passing(screen_, cursor_, nullptr);
    for (int row = 1; row <= kRows; ++row) screen_.FillRow(row, Blank());
    cursor_.row = 1;
    cursor_.column = 1;
}

void Console::SetColors(int foreground, int background) {
    attribute_ = MakeAttribute(foreground % 16, background % 8, foreground >= 16);
}

void Console::MoveCursor(int row, int column) {
    // Column 81 is where writing leaves the cursor, never where the game puts it.
    assert(IsCell(row, column));
    cursor_.row = row;
    cursor_.column = column;
}

void Console::PrintText(std::string_view text) { Write(text); }

void Console::PrintLine(std::string_view text) {
    Write(text);
    LineEnd();
}

void Console::PrintNumber(std::int16_t value, bool endLine) {
    Write(IntegerText(value));
    if (endLine) LineEnd();
}

void Console::PrintNumber(float value, bool endLine) {
    Write(RealText(value));
    if (endLine) LineEnd();
}

void Console::Write(std::string_view text) {
    const auto cellsLeft = static_cast<std::size_t>(kColumns + 1 - cursor_.column);
    if (cursor_.column != 1 && text.size() > cellsLeft) LineEnd();
    Place(text);
}

void Console::Place(std::string_view text) {
    // A row's share at a time: one mark of the row, not one a character.
    while (!text.empty()) {
        if (cursor_.column > kColumns) LineEnd();
        const std::size_t part =
            std::min(text.size(), static_cast<std::size_t>(kColumns + 1 - cursor_.column));
        screen_.WriteText(cursor_.row, cursor_.column, text.substr(0, part), attribute_);
        cursor_.column += static_cast<int>(part);
        text.remove_prefix(part);
    }
}

void Console::LineEnd() {
    cursor_.column = 1;
    if (cursor_.row < kWindowRows) {
        ++cursor_.row;
        return;
    }
    cursor_.row = kWindowRows;
    terminal_.Passing(screen_, cursor_, nullptr);
    screen_.ScrollWindow(Blank());
}

void Console::TakeArrivedKeys() { terminal_.TakeKeys(keys_); }

std::optional<Key> Console::TakeKey() {
    std::optional<Key> key = keys_.Pop();
    if (key) {
        ++keysTaken_;
        terminal_.KeyTaken(*key);
    }
    return key;
}

std::string Console::PollKey() {
    TakeArrivedKeys();
    if (auto key = TakeKey()) return KeyText(*key);
    return "";
}

void Console::WaitUntilKeyQueued(const Wait& wait) {
    TakeArrivedKeys();
    while (keys_.Empty()) {
        Present(wait);
        WaitForInput(std::nullopt);
        TakeArrivedKeys();
    }
}

void Console::WaitForInput(std::optional<Millis> deadline) {
    bellRung_ = false;
    terminal_.WaitForInput(deadline);
}

// Once a wait: a paste of refused keys, taken without waiting, rings once.
void Console::Bell() {
    if (bellRung_) return;
    bellRung_ = true;
    terminal_.Beep();
}

std::string Console::WaitKey(Accepts accepts) {
    Wait wait{Wait::Kind::Key};
    wait.accepts = accepts;
    WaitUntilKeyQueued(wait);
    // Queued by the wait: no second look at the terminal.
    return KeyText(*TakeKey());
}

void Console::Pause(int seconds) {
    TakeArrivedKeys();
    const std::uint64_t arrivalsBefore = keys_.Arrivals();
    const Millis deadline = clock_.Now() + Millis{seconds} * 1000;
    Wait wait{Wait::Kind::Pause, seconds};
    // A key ends the pause and is kept for the next screen.
    wait.accepts = kAnyKey;
    Present(wait);
    while (keys_.Arrivals() == arrivalsBefore && clock_.Now() < deadline) {
        WaitForInput(deadline);
        TakeArrivedKeys();
    }
}

void Console::SeedRandom() { random_.Seed(clock_.TimeOfDayNanos()); }

float Console::Random() { return random_.Next(); }

void Console::ExitProgram(EndReason why) { EndProgram(ProgramExit{0, why}); }

void Console::Present(Wait wait) {
    wait.keys = keysTaken_;
    terminal_.Present(screen_, cursor_, wait);
}

std::int16_t Console::ReadNumber(std::string_view prompt) {
    for (;;) {
        // The prompt and its "? " are placed as they come, with no fit rule.
        Place(prompt);
        Place("? ");
        const std::string line = ReadLine();
        LineEnd();
        const ParsedNumber parsed = ParseTypedNumber(line);
        if (parsed.kind == ParsedNumber::Kind::Valid) return parsed.value;
        LineEnd();
        if (parsed.kind == ParsedNumber::Kind::Overflow) {
            Write("Overflow");
            LineEnd();
        }
        Write("Redo from start");
        LineEnd();
    }
}

// Leaves the cursor right after the typed line, where Enter's line end starts.
std::string Console::ReadLine() {
    LineEditor editor;
    lineStart_ = cursor_;
    lineCells_ = 0;
    cursor_.visible = true;
    cursor_.insertMode = false;
    ++linesRead_;
    for (;;) {
        Wait wait{Wait::Kind::Number};
        wait.accepts = Accepts{Accepts::Kind::Number};
        wait.typed =
            TypedLine{editor.line(), editor.position(), linesRead_, lineStart_.row, lineStart_.column};
        WaitUntilKeyQueued(wait);
        const LineEditor::Outcome outcome = editor.Apply(*TakeKey());
        if (outcome == LineEditor::Outcome::Ended || outcome == LineEditor::Outcome::Break) {
            const TypedLine entered{editor.line(), editor.line().size(), linesRead_, lineStart_.row,
                                    lineStart_.column};
            terminal_.Passing(screen_, cursor_, &entered);
        }
        if (outcome == LineEditor::Outcome::Ended) break;
        if (outcome == LineEditor::Outcome::Break) Break();
        if (outcome == LineEditor::Outcome::Beep) Bell();
        cursor_.insertMode = editor.insertMode();
        DrawTypedLine(editor.line(), editor.position());
    }
    DrawTypedLine(editor.line(), editor.line().size());
    cursor_.visible = false;
    cursor_.insertMode = false;
    return editor.line();
}

void Console::DrawTypedLine(const std::string& line, std::size_t position) {
    // A place on the grid and the scroll count when it was taken: scrolls that
    // come later move it up the window.
    struct Place {
        int row;
        int column;
        std::uint64_t scrolls;
    };
    const auto here = [this] { return Place{cursor_.row, cursor_.column, screen_.Scrolls()}; };
    const auto now = [this](Place place) {
        if (place.row <= kWindowRows) place.row -= static_cast<int>(screen_.Scrolls() - place.scrolls);
        return place;
    };

    cursor_.row = lineStart_.row;
    cursor_.column = lineStart_.column;
    const Place start = here();
    Place target = start;
    const std::size_t cells = std::max(line.size(), lineCells_);
    for (std::size_t i = 0; i < cells; ++i) {
        // At the end of the line the cursor stands right after the last
        // character, in column 81 when that filled the row.
        if (i == position && i == line.size()) target = here();
        if (cursor_.column > kColumns) LineEnd();
        if (i == position && i < line.size()) target = here();
        screen_.At(cursor_.row, cursor_.column) = Cell{i < line.size() ? line[i] : ' ', attribute_};
        ++cursor_.column;
    }
    if (position == cells) target = here();
    lineCells_ = line.size();
    lineStart_.row = now(start).row;
    target = now(target);
    cursor_.row = target.row;
    cursor_.column = target.column;
}

void Console::Break() {
    // Everything typed so far goes, also what the terminal held back for room.
    // Thrown away, they were still taken: a program counting the keys it sent stays in step.
    TakeArrivedKeys();
    while (keys_.Full()) {
        keysTaken_ += keys_.Size();
        keys_.Clear();
        TakeArrivedKeys();
    }
    keysTaken_ += keys_.Size();
    keys_.Clear();
    cursor_.insertMode = false;
    Write("*Break*");
    LineEnd();
    Write("Hit any key to return to system");
    cursor_.visible = false;
    WaitKey(kAnyKey);
    LineEnd();
    ExitProgram(EndReason::Break);
}

}  // namespace arenatown
