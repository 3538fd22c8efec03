/*
 * Writes a game's screens as asciicast lines. Start must come first, as the format wants its
 * header on the first line; after that, Present and Beep hand their terminal bytes to Event, which
 * stamps them and sends one line each. Once the sink refuses an event, later ones are dropped and
 * the game plays on.
 */
#include "terminals/asciicast/asciicast_terminal.h"

#include <string>

#include "console/program_exit.h"
#include "terminals/asciicast/xterm_strings.h"
#include "terminals/shared/json_string.h"

namespace arenatown {

bool AsciicastTerminal::Start() {
    std::string header = "{\"version\":2,\"width\":";
    header += std::to_string(kColumns);
    header += ",\"height\":";
    header += std::to_string(kRows);
    header += ",\"env\":{\"TERM\":";
    AppendJsonString(header, xterm::kTerm);
    header += "},\"title\":\"arenatown\"}\n";
    return sink_(header);
}

void AsciicastTerminal::Event(std::string_view bytes) {
    if (bytes.empty() || gone_) return;
    const Millis now = clock_.Now();
    // Time zero is the first event that has bytes, not the header.
    if (!started_) {
        start_ = now;
        started_ = true;
    }
    const Millis since = now - start_;
    // In seconds to the millisecond.
    std::string line = "[";
    line += std::to_string(since / 1000);
    line += '.';
    // Writes three digits, zeros included: 12045 ms gives "12." and then 0, 4 and 5, so 12.045.
    for (Millis unit = 100; unit > 0; unit /= 10) line += static_cast<char>('0' + since / unit % 10);
    line += ",\"o\",";
    AppendJsonString(line, bytes);
    line += "]\n";
    if (!sink_(line)) gone_ = true;
}

void AsciicastTerminal::Present(const Screen& screen, const Cursor& cursor, Wait) {
    // A screen that changes nothing paints no bytes, and Event then writes no line.
    Event(painter_.Paint(screen, cursor));
}

void AsciicastTerminal::WaitForInput(std::optional<Millis>) { EndProgram(ProgramExit{0, EndReason::Input}); }

void AsciicastTerminal::Beep() { Event(xterm::kBell); }

}  // namespace arenatown
