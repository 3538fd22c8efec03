/*
 * Records what the game shows as an asciicast on standard output. Open loads the database entry,
 * sets up the painter from it and writes the header line; after that, Present and Beep hand their
 * bytes to Event, which writes one timed line for each non-empty string. All of them share one
 * State, whose `gone` flag silences the recording once a write of an event has failed.
 */
#include "terminals/full_screen/asciicast_terminal.h"

#include <utility>

#include "console/program_exit.h"
#include "terminals/full_screen/cursor_style.h"
#include "terminals/full_screen/painter.h"
#include "terminals/full_screen/terminfo.h"
#include "terminals/shared/cell_style.h"
#include "terminals/shared/json_string.h"
#include "terminals/shared/locale_charset.h"
#include "terminals/shared/write_all.h"

// Last: the terminal database header defines macros with everyday names.
#include <term.h>

namespace arenatown {

namespace {

// The terminal the recording is made for: what players of such recordings emulate.
constexpr char kCastTerminal[] = "xterm-256color";

}  // namespace

struct AsciicastTerminal::State {
    explicit State(Clock& c) : clock(c) {}
    Clock& clock;
    TERMINAL* database = nullptr;
    Painter painter;
    std::string bellBytes;
    // The clock's time at the first event written, from which the others are counted; it means
    // nothing until `started` is set.
    Millis start = 0;
    bool started = false;
    bool gone = false;
};

AsciicastTerminal::AsciicastTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

AsciicastTerminal::~AsciicastTerminal() {
    if (state_->database != nullptr) del_curterm(state_->database);
}

std::unique_ptr<AsciicastTerminal> AsciicastTerminal::Open(Clock& clock, std::string& error) {
    auto state = std::make_unique<State>(clock);
    int status = 0;
    // Standard output is a file here, so the database gives the entry's own size.
    if (setupterm(kCastTerminal, STDOUT_FILENO, &status) != 0) {  // 0: loaded
        error = std::string("arenatown cannot write an asciicast: the terminal database has no ") +
                kCastTerminal + " entry (Debian's ncurses-base has it).";
        return nullptr;
    }
    state->database = cur_term;
    // The lookups here and for the bell read the loaded entry, so they have to follow setupterm.
    state->painter.Load(DepthFor(true, Number(NumberCap::Colors)), GlyphBytesFor(Charset::Utf8),
                        CursorStyleFor(TerminalEnvironment{kCastTerminal}));
    state->bellBytes = Expand(Capability(StringCap::Bel).c_str());
    std::string header = "{\"version\":2,\"width\":" + std::to_string(kColumns) +
                         ",\"height\":" + std::to_string(kRows) + ",\"env\":{\"TERM\":";
    AppendJsonString(header, kCastTerminal);
    header += "},\"title\":\"arenatown\"}\n";
    if (!WriteAll(header)) {
        error = "arenatown cannot write the asciicast to its standard output.";
        return nullptr;
    }
    return std::unique_ptr<AsciicastTerminal>(new AsciicastTerminal(std::move(state)));
}

void AsciicastTerminal::Event(std::string_view bytes) {
    State& state = *state_;
    // A paint that changes nothing gives no bytes: it adds no line and does not start the clock.
    if (bytes.empty() || state.gone) return;
    const Millis now = state.clock.Now();
    if (!state.started) {
        state.start = now;
        state.started = true;
    }
    const Millis since = now - state.start;
    // Appended to, not joined after a literal, which GCC 12 at -O3 warns of falsely (-Wrestrict).
    std::string line = "[";
    // Seconds with three decimals: adding 1000 and dropping the first digit keeps the leading
    // zeros. So 12045 ms gives 12, then 1045 cut to "045": 12.045.
    line += std::to_string(since / 1000) + "." + std::to_string(1000 + since % 1000).substr(1) + ",\"o\",";
    AppendJsonString(line, bytes);
    line += "]\n";
    if (!WriteAll(line)) state.gone = true;
}

// The terminal's size is given as the grid's own, matching the header's width and height.
void AsciicastTerminal::Present(const Screen& screen, const Cursor& cursor, Wait) {
    Event(state_->painter.Paint(screen, cursor, kRows, kColumns));
}

// The deadline plays no part: the first wait ends the program with status 0.
void AsciicastTerminal::WaitForInput(std::optional<Millis>) { EndProgram(ProgramExit{0, EndReason::Input}); }

void AsciicastTerminal::Beep() { Event(state_->bellBytes); }

}  // namespace arenatown
