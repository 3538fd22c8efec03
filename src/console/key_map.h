#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/screen.h"

namespace arenatown {

// How the terminal's keys become PC keys. The real terminal binds every entry
// in its key reader; nothing here depends on curses, so the tables can be
// checked on their own.

// A key the terminal database names: its terminfo capability and the PC key.
struct NamedKey {
    const char* capability;
    Key key;
};

// A byte sequence that terminals send whatever their terminfo entry says:
// xterm and Linux console forms, both cursor-key modes, the several Home and
// End forms and the modified keys.
struct SequenceKey {
    const char* bytes;
    Key key;
};

std::span<const NamedKey> NamedKeys();
std::span<const SequenceKey> KnownSequences();

// The PC key for one input byte (0 to 255) that arrived on its own, or none for
// a byte the game has no use for (NUL, bytes of UTF-8 characters and other
// bytes above 127). Escape is returned as itself; whether it starts Alt with a
// letter is for CombineEscape to decide.
std::optional<Key> KeyForByte(int byte);

// What an Escape byte and the input that came together with it make: `next`
// is a byte (0 to 255) or, above 255, a key the terminal's reader decoded.
// Alt with a letter is one key; a second Escape is a key of its own, read
// again; Alt with any other key has no PC code, and both are dropped.
struct EscapePair {
    std::optional<Key> key;
    bool nextStandsAlone = false;
};
EscapePair CombineEscape(int next);

// How long a lone Escape byte waits for the rest of a sequence, in ms. None
// when the user has set ESCDELAY, which then decides. A remote session waits
// longer since the bytes of one key can arrive apart.
std::optional<int> EscapeDelay(const char* userEscDelay, const char* sshConnection, const char* sshTty);

// Which of the 80x25 console's rows the terminal can show.
struct Layout {
    bool fits = false;  // at least 80x24
    int rows = 0;       // rows of the console shown, 24 or 25, when it fits
};
Layout ChooseLayout(int terminalRows, int terminalColumns);

// The centred sentence shown on a terminal too small for the console: one
// entry per terminal line it takes, 0-based positions, clipped to the terminal.
struct PlacedText {
    int row;
    int column;
    std::string text;
};
std::vector<PlacedText> TooSmallNotice(int terminalRows, int terminalColumns);

// What the terminal can do with colour.
enum class ColorDepth {
    None,        // plain text only
    Eight,       // 8 colours; bright foregrounds by bold
    Sixteen,     // colours 8 to 15 are the bright ones
    Palette256,  // the xterm 256-colour palette
};
ColorDepth DepthFor(bool hasColors, int colors);

// How to show one PC attribute: terminal colour numbers (-1 for the
// terminal's own default colour), bold and blink.
struct CellStyle {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
CellStyle StyleFor(Attribute attribute, ColorDepth depth);

// The entry of the 256-colour palette, 16 to 255, nearest a PC colour 0 to 15.
// Entries 0 to 15 are left out because colour themes redefine them.
int NearestPaletteEntry(int pcColor);

// The rows of a final screen as plain text, for the normal screen after the
// game: every row up to the last that is not blank, without trailing blanks.
std::vector<std::string> FinalLines(const Screen& screen);

}  // namespace arenatown
