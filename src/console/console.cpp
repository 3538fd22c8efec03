#include "console/console.h"

#include "console/number_text.h"
#include "console/typed_number.h"

namespace arenatown {

Console::Console(Terminal& terminal, Clock& clock, RandomSource& random)
    : terminal_(terminal), clock_(clock), random_(random) {}

void Console::ClearScreen() {
    for (int row = 1; row <= kRows; ++row) screen_.FillRow(row, Blank());
    cursor_.row = 1;
    cursor_.column = 1;
}

void Console::SetColors(int foreground, int background) {
    attribute_ = MakeAttribute(foreground % 16, background % 8, foreground >= 16);
}

void Console::MoveCursor(int row, int column) {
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
    for (char ch : text) PutChar(ch);
}

void Console::PutChar(char ch) {
    if (cursor_.column > kColumns) LineEnd();
    screen_.At(cursor_.row, cursor_.column) = Cell{ch, attribute_};
    ++cursor_.column;
}

void Console::LineEnd() {
    cursor_.column = 1;
    if (cursor_.row < kWindowRows) {
        ++cursor_.row;
        return;
    }
    cursor_.row = kWindowRows;
    screen_.ScrollWindow(Blank());
}

void Console::TakeArrivedKeys() { terminal_.TakeKeys(keys_); }

std::string Console::PollKey() {
    TakeArrivedKeys();
    if (auto key = keys_.Pop()) return KeyText(*key);
    return "";
}

void Console::WaitUntilKeyQueued() {
    TakeArrivedKeys();
    while (keys_.Empty()) {
        Present();
        terminal_.WaitForInput(std::nullopt);
        TakeArrivedKeys();
    }
}

std::string Console::WaitKey() {
    WaitUntilKeyQueued();
    return PollKey();
}

void Console::Pause(int seconds) {
    TakeArrivedKeys();
    const std::uint64_t arrivalsBefore = keys_.Arrivals();
    const Millis deadline = clock_.Now() + Millis{seconds} * 1000;
    Present();
    while (keys_.Arrivals() == arrivalsBefore && clock_.Now() < deadline) {
        terminal_.WaitForInput(deadline);
        TakeArrivedKeys();
    }
}

void Console::SeedRandom() { random_.Seed(clock_.TimeOfDayNanos()); }

float Console::Random() { return random_.Next(); }

void Console::ExitProgram() { throw ProgramExit{0}; }

void Console::Present() { terminal_.Present(screen_, cursor_); }

std::int16_t Console::ReadNumber(std::string_view prompt) {
    for (;;) {
        for (char ch : prompt) PutChar(ch);
        Write("? ");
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

// Placeholder editor: printable keys append, Backspace deletes, Enter ends.
std::string Console::ReadLine() {
    std::string line;
    cursor_.visible = true;
    for (;;) {
        WaitUntilKeyQueued();
        const Key key = *keys_.Pop();
        if (key.IsExtended()) continue;
        if (key.code == code::Enter) break;
        if (key.code == code::CtrlC) Break();
        if (key.code >= ' ' && key.code <= '~') {
            line.push_back(key.code);
            PutChar(key.code);
        }
    }
    cursor_.visible = false;
    return line;
}

void Console::Break() {
    keys_.Clear();
    Write("*Break*");
    LineEnd();
    Write("Hit any key to return to system");
    cursor_.visible = false;
    WaitKey();
    LineEnd();
    ExitProgram();
}

}  // namespace arenatown
