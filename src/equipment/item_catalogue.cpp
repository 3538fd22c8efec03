#include "equipment/item_catalogue.h"

#include <cassert>

namespace arenatown {

namespace {

struct EquippedLineRow {
    float code;
    std::string_view line;
};

constexpr EquippedLineRow kWeaponLines[] = {
    {1, " Your currently equipped weapon is a Dagger."},
    {2, " Your currently equipped weapon is a Short sword."},
    {3, " Your currently equipped weapon is a Long sword."},
    {4, " Your currently equipped weapon is a Mace."},
    {5, " Your currently equipped weapon is a Morningstar."},
    {6, " Your currently equipped weapon is a Great sword."},
    {7, " Your currently equipped weapon is a Battle axe."},
    {8, " Your currently equipped weapon is a Warhammer."},
};

constexpr EquippedLineRow kArmorLines[] = {
    {0, " You are not wearing any armor."},
    {1, " You are wearing Leather armor."},
    {2, " You are wearing Chain armor."},
    {3, " You are wearing Plate armor."},
};

constexpr EquippedLineRow kShieldLines[] = {
    {1, " You have a wooden shield equipped."},
    {2, " You have a spiked shield equipped."},
    {3, " You do not have a shield equipped."},
};

template <std::size_t N>
std::optional<std::string_view> FindLine(const EquippedLineRow (&table)[N], float code) {
    for (const EquippedLineRow& row : table) {
        if (row.code == code) return row.line;
    }
    return std::nullopt;
}

}  // namespace

const ItemRow& CatalogueRow(ItemId id) {
    assert(IsItemId(id));
    return ItemCatalogue[static_cast<std::size_t>(id - item::First)];
}

std::optional<std::string_view> WeaponEquippedLine(float weapon) { return FindLine(kWeaponLines, weapon); }

std::optional<std::string_view> ArmorEquippedLine(float armor) { return FindLine(kArmorLines, armor); }

std::optional<std::string_view> ShieldEquippedLine(float shield) { return FindLine(kShieldLines, shield); }

}  // namespace arenatown
