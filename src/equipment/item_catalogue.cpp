/*
 * Turns the codes of the equipped weapon, armor and shield into the inventory report's sentences.
 * Each kind has its own table because the codes overlap: 1 is a Dagger, Leather armor or a wooden
 * shield. The three public functions differ only in the table they pass to FindLine.
 */
#include "equipment/item_catalogue.h"

namespace arenatown {

namespace {

struct EquippedLineRow {
    float code;
    std::string_view line;
};

constexpr EquippedLineRow kWeaponLines[] = {
    {EquipCodeOf(item::Dagger), " Your currently equipped weapon is a Dagger."},
    {EquipCodeOf(item::ShortSword), " Your currently equipped weapon is a Short sword."},
    {EquipCodeOf(item::LongSword), " Your currently equipped weapon is a Long sword."},
    {EquipCodeOf(item::Mace), " Your currently equipped weapon is a Mace."},
    {EquipCodeOf(item::Morningstar), " Your currently equipped weapon is a Morningstar."},
    {EquipCodeOf(item::GreatSword), " Your currently equipped weapon is a Great sword."},
    {EquipCodeOf(item::BattleAxe), " Your currently equipped weapon is a Battle axe."},
    {EquipCodeOf(item::Warhammer), " Your currently equipped weapon is a Warhammer."},
};

// Being without armor is code 0 and has a row, so a zeroed field still prints a line.
constexpr EquippedLineRow kArmorLines[] = {
    {kNoArmor, " You are not wearing any armor."},
    {EquipCodeOf(item::LeatherArmor), " You are wearing Leather armor."},
    {EquipCodeOf(item::ChainArmor), " You are wearing Chain armor."},
    {EquipCodeOf(item::PlateArmor), " You are wearing Plate armor."},
};

// Here none is code 3, after the two shields; code 0 has no row and yields no line.
constexpr EquippedLineRow kShieldLines[] = {
    {EquipCodeOf(item::WoodenShield), " You have a wooden shield equipped."},
    {EquipCodeOf(item::SpikedShield), " You have a spiked shield equipped."},
    {kNoShield, " You do not have a shield equipped."},
};

// Comparing floats exactly works because the codes are small whole numbers, which a float holds
// without rounding. The returned view points at a string literal and so stays valid.
template <std::size_t N>
std::optional<std::string_view> FindLine(const EquippedLineRow (&table)[N], float code) {
    for (const EquippedLineRow& row : table) {
        if (row.code == code) return row.line;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> WeaponEquippedLine(float weapon) { return FindLine(kWeaponLines, weapon); }

std::optional<std::string_view> ArmorEquippedLine(float armor) { return FindLine(kArmorLines, armor); }

std::optional<std::string_view> ShieldEquippedLine(float shield) { return FindLine(kShieldLines, shield); }

}  // namespace arenatown
