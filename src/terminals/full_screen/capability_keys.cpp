/*
 * Pairs the terminal database's key capabilities with the PC keys they stand for, as a constant
 * table that CapabilityKeys hands out whole. The table holds capabilities, not the bytes a
 * terminal sends, so a caller has to look each one up in the loaded entry.
 */
#include "terminals/full_screen/capability_keys.h"

namespace arenatown {

namespace {

constexpr Key Ext(unsigned char scan) { return Key::Extended(scan); }

// Several capabilities may give one key: Khome and Ka1 both give Home. F2 to F9 count on from F1's
// scan code, so Kf5 is F1 + 4, while F10 to F12 have constants of their own.
constexpr CapabilityKey kCapabilityKeys[] = {
    {StringCap::Kcuu1, Ext(scan::Up)},
    {StringCap::Kcud1, Ext(scan::Down)},
    {StringCap::Kcub1, Ext(scan::Left)},
    {StringCap::Kcuf1, Ext(scan::Right)},
    {StringCap::Khome, Ext(scan::Home)},
    {StringCap::Kend, Ext(scan::End)},
    {StringCap::Kpp, Ext(scan::PageUp)},
    {StringCap::Knp, Ext(scan::PageDown)},
    {StringCap::Kich1, Ext(scan::Insert)},
    {StringCap::Kdch1, Ext(scan::Delete)},
    // Home and End on the keypad of a vt100-like terminal.
    {StringCap::Ka1, Ext(scan::Home)},
    {StringCap::Kc1, Ext(scan::End)},
    {StringCap::Ka3, Ext(scan::PageUp)},
    {StringCap::Kc3, Ext(scan::PageDown)},
    {StringCap::Kf1, Ext(scan::F1)},
    {StringCap::Kf2, Ext(scan::F1 + 1)},
    {StringCap::Kf3, Ext(scan::F1 + 2)},
    {StringCap::Kf4, Ext(scan::F1 + 3)},
    {StringCap::Kf5, Ext(scan::F1 + 4)},
    {StringCap::Kf6, Ext(scan::F1 + 5)},
    {StringCap::Kf7, Ext(scan::F1 + 6)},
    {StringCap::Kf8, Ext(scan::F1 + 7)},
    {StringCap::Kf9, Ext(scan::F1 + 8)},
    {StringCap::Kf10, Ext(scan::F10)},
    {StringCap::Kf11, Ext(scan::F11)},
    {StringCap::Kf12, Ext(scan::F12)},
    // Extended capabilities for the keys with Ctrl held (modifier 5).
    {StringCap::KLft5, Ext(scan::CtrlLeft)},
    {StringCap::KRit5, Ext(scan::CtrlRight)},
    {StringCap::KEnd5, Ext(scan::CtrlEnd)},
    {StringCap::KNxt5, Ext(scan::CtrlPageDown)},
    {StringCap::KHom5, Ext(scan::CtrlHome)},
    {StringCap::Kbs, Key::Char(code::Backspace)},
    {StringCap::Kent, Key::Char(code::Enter)},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const CapabilityKey> CapabilityKeys() { return kCapabilityKeys; }

}  // namespace arenatown
