#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/items.h"
#include "game/player.h"

namespace arenatown {

// The armory's list: the items by number, then "Exit Store", a blank row and
// the prompt.
inline constexpr int kExitStoreChoice = item::kCount + 1;
inline constexpr int kArmoryPromptRow = kExitStoreChoice + 2;

// The widths the list and the labels are laid out in.
inline constexpr std::size_t kListPriceEnd = 29;      // the column of the price's last digit
inline constexpr std::size_t kLabelFiguresFrom = 26;  // the column of the label's first figure

static_assert(
    [] {
        for (ItemId id = item::First; id <= item::Last; ++id) {
            const ItemRow& row = CatalogueRow(id);
            const bool weapon = id <= kWeaponCount;
            if ((row.kind == ItemKind::Weapon) != weapon) return false;
            if (weapon && row.equipCode != static_cast<float>(id)) return false;
            if (row.kind == ItemKind::Armor && row.equipCode == kNoArmor) return false;
            if (row.kind == ItemKind::Shield && row.equipCode == kNoShield) return false;
            if (row.repeatPrice < 1 || row.repeatPrice > row.price) return false;
        }
        return true;
    }(),
    "weapons first, coded by their ItemId; no item coded as none; a repeat price from 1 to the list price");

static_assert(
    [] {
        for (ItemId id = item::First; id <= item::Last; ++id) {
            const ItemRow& row = CatalogueRow(id);
            // " 13) " and the name, a dot, then at least one digit before kListPriceEnd.
            const std::size_t numberWidth = id < 10 ? 1 : id < 100 ? 2 : 3;
            std::size_t priceWidth = 0;
            for (int p = row.price; p > 0; p /= 10) ++priceWidth;
            if (numberWidth + 3 + row.name.size() + 1 + priceWidth > kListPriceEnd) return false;
            if (row.name.size() + 3 + 1 >= kLabelFiguresFrom || row.effect.empty()) return false;
        }
        return true;
    }(),
    "every name fits its list line and its label with a dot before the figures");

// The ids the code names are the catalogue's rows of that kind.
static_assert(CatalogueRow(item::Dagger).kind == ItemKind::Weapon &&
              CatalogueRow(item::Warhammer).kind == ItemKind::Weapon &&
              CatalogueRow(item::WoodenShield).kind == ItemKind::Shield &&
              CatalogueRow(item::SpikedShield).kind == ItemKind::Shield &&
              CatalogueRow(item::LeatherArmor).kind == ItemKind::Armor &&
              CatalogueRow(item::PlateArmor).kind == ItemKind::Armor);

// The figures at the start of an effect text, for checking at compile time
// the values the fight and the equip menus use against what a label says:
// "6-30 damage" states 6 and 30, "+3 armor" 3.
struct StatedFigures {
    int first = -1;
    int second = -1;
};
constexpr StatedFigures FiguresOf(std::string_view effect) {
    StatedFigures figures;
    std::size_t i = !effect.empty() && effect[0] == '+' ? 1 : 0;
    for (int* into : {&figures.first, &figures.second}) {
        if (i >= effect.size() || effect[i] < '0' || effect[i] > '9') break;
        *into = 0;
        for (; i < effect.size() && effect[i] >= '0' && effect[i] <= '9'; ++i)
            *into = *into * 10 + (effect[i] - '0');
        if (i >= effect.size() || effect[i] != '-') break;
        ++i;
    }
    return figures;
}

// " 1) Dagger.................20 Gold"
std::string ListLine(ItemId id);
// "Dagger(s)................1-5 damage"
std::string InventoryLabel(ItemId id);

// The line the inventory report prints for the current code; none for a code
// no item has, in which case nothing is printed.
std::optional<std::string> WeaponEquippedLine(float weapon);
std::optional<std::string> ArmorEquippedLine(float armor);
std::optional<std::string> ShieldEquippedLine(float shield);

}  // namespace arenatown
