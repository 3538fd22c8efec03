#include "terminals/shared/key_sequences.h"

namespace arenatown {

namespace {

constexpr Key Ext(unsigned char scan) { return Key::Extended(scan); }

constexpr SequenceKey kKnownSequences[] = {
    // Cursor keys in normal and in application mode.
    {"\x1b[A", Ext(scan::Up)},
    {"\x1b[B", Ext(scan::Down)},
    {"\x1b[C", Ext(scan::Right)},
    {"\x1b[D", Ext(scan::Left)},
    {"\x1bOA", Ext(scan::Up)},
    {"\x1bOB", Ext(scan::Down)},
    {"\x1bOC", Ext(scan::Right)},
    {"\x1bOD", Ext(scan::Left)},
    // Home and End come in four shapes depending on the terminal.
    {"\x1b[H", Ext(scan::Home)},
    {"\x1b[F", Ext(scan::End)},
    {"\x1bOH", Ext(scan::Home)},
    {"\x1bOF", Ext(scan::End)},
    {"\x1b[1~", Ext(scan::Home)},
    {"\x1b[4~", Ext(scan::End)},
    {"\x1b[7~", Ext(scan::Home)},
    {"\x1b[8~", Ext(scan::End)},
    {"\x1b[2~", Ext(scan::Insert)},
    {"\x1b[3~", Ext(scan::Delete)},
    {"\x1b[5~", Ext(scan::PageUp)},
    {"\x1b[6~", Ext(scan::PageDown)},
    // F1 to F4: xterm (SS3), old xterm and rxvt, the Linux console.
    {"\x1bOP", Ext(scan::F1)},
    {"\x1bOQ", Ext(scan::F1 + 1)},
    {"\x1bOR", Ext(scan::F1 + 2)},
    {"\x1bOS", Ext(scan::F1 + 3)},
    {"\x1b[11~", Ext(scan::F1)},
    {"\x1b[12~", Ext(scan::F1 + 1)},
    {"\x1b[13~", Ext(scan::F1 + 2)},
    {"\x1b[14~", Ext(scan::F1 + 3)},
    {"\x1b[[A", Ext(scan::F1)},
    {"\x1b[[B", Ext(scan::F1 + 1)},
    {"\x1b[[C", Ext(scan::F1 + 2)},
    {"\x1b[[D", Ext(scan::F1 + 3)},
    {"\x1b[[E", Ext(scan::F1 + 4)},
    {"\x1b[15~", Ext(scan::F1 + 4)},
    {"\x1b[17~", Ext(scan::F1 + 5)},
    {"\x1b[18~", Ext(scan::F1 + 6)},
    {"\x1b[19~", Ext(scan::F1 + 7)},
    {"\x1b[20~", Ext(scan::F1 + 8)},
    {"\x1b[21~", Ext(scan::F10)},
    {"\x1b[23~", Ext(scan::F11)},
    {"\x1b[24~", Ext(scan::F12)},
    // Ctrl with a cursor key: xterm's modifier parameter 5, then rxvt's forms.
    {"\x1b[1;5D", Ext(scan::CtrlLeft)},
    {"\x1b[1;5C", Ext(scan::CtrlRight)},
    {"\x1b[1;5F", Ext(scan::CtrlEnd)},
    {"\x1b[1;5H", Ext(scan::CtrlHome)},
    {"\x1b[6;5~", Ext(scan::CtrlPageDown)},
    {"\x1b[4;5~", Ext(scan::CtrlEnd)},
    {"\x1b[1;5~", Ext(scan::CtrlHome)},
    {"\x1bOd", Ext(scan::CtrlLeft)},
    {"\x1bOc", Ext(scan::CtrlRight)},
    {"\x1b[8^", Ext(scan::CtrlEnd)},
    {"\x1b[7^", Ext(scan::CtrlHome)},
    {"\x1b[6^", Ext(scan::CtrlPageDown)},
    // Enter on the keypad in application mode.
    {"\x1bOM", Key::Char(code::Enter)},
};

}  // namespace

std::optional<Key> KeyForByte(int byte) {
    if (byte == '\n' || byte == '\r') return Key::Char(code::Enter);
    if (byte == 127) return Key::Char(code::Backspace);
    // Ctrl+Space sends NUL: the PC key of that byte is Ctrl+2.
    if (byte == 0) return Key::Extended(scan::CtrlTwo);
    // Bytes above 127 are parts of characters, for the key decoder to read.
    if (byte < 0 || byte > 127) return std::nullopt;
    return Key::Char(static_cast<char>(byte));
}

std::span<const SequenceKey> KnownSequences() { return kKnownSequences; }

}  // namespace arenatown
