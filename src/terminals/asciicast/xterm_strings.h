#pragma once

#include <string>
#include <string_view>

namespace arenatown::xterm {

// The strings of the one terminal an asciicast is recorded for, a UTF-8
// xterm-256color, as that entry of the terminal database has them: the page
// has no database, and a recording is the same wherever it is made. Rows and
// columns count from 0, as the database's do.
inline constexpr std::string_view kTerm = "xterm-256color";
inline constexpr int kColors = 256;
inline constexpr std::string_view kAttributesOff = "\x1b(B\x1b[m";  // sgr0
inline constexpr std::string_view kBold = "\x1b[1m";
inline constexpr std::string_view kBlink = "\x1b[5m";
inline constexpr std::string_view kClear = "\x1b[H\x1b[2J";
// Fills with the pen's background: the entry has bce.
inline constexpr std::string_view kClearLine = "\x1b[K";                 // el
inline constexpr std::string_view kHideCursor = "\x1b[?25l";             // civis
inline constexpr std::string_view kNormalCursor = "\x1b[?12l\x1b[?25h";  // cnorm
inline constexpr std::string_view kBell = "\a";

// Each appends its string, with the numbers given, to `out`.
void MoveTo(std::string& out, int row, int column);  // cup
void Foreground(std::string& out, int color);        // setaf
void Background(std::string& out, int color);        // setab
void CursorStyle(std::string& out, int style);       // Ss, DECSCUSR's numbers

}  // namespace arenatown::xterm
