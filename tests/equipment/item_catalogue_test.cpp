#include "equipment/item_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace arenatown {
namespace {

// The list lines are printed as they stand, so a slip in the dots or the
// price would reach the screen unnoticed: the layout is checked here.
TEST(ItemCatalogue, ListLinesAreLaidOutAroundTheirPrice) {
    for (ItemId id = item::First; id <= item::Last; ++id) {
        const ItemRow& row = CatalogueRow(id);
        const std::string line(row.listLine);
        SCOPED_TRACE(line);
        ASSERT_EQ(line.size(), 34u);
        EXPECT_EQ(line.substr(0, std::to_string(id).size() + 3), " " + std::to_string(id) + ") ");
        EXPECT_EQ(line.substr(29), " Gold");
        const std::string price = std::to_string(row.price);
        EXPECT_EQ(line.substr(29 - price.size(), price.size()), price);
        EXPECT_EQ(line[28 - price.size()], '.');
        EXPECT_LE(row.repeatPrice, row.price);
        EXPECT_GT(row.repeatPrice, 0);
    }
}

TEST(ItemCatalogue, LabelsStartTheirEffectTextAtColumn26) {
    for (ItemId id = item::First; id <= item::Last; ++id) {
        const std::string_view label = CatalogueRow(id).inventoryLabel;
        SCOPED_TRACE(std::string(label));
        ASSERT_GT(label.size(), 26u);
        EXPECT_NE(label.find("(s)"), std::string_view::npos);
        EXPECT_EQ(label[24], '.');
        EXPECT_NE(label[25], '.');
    }
}

TEST(ItemCatalogue, KindsAndEquipCodesFollowTheItemNumbers) {
    struct Expected {
        ItemId id;
        ItemKind kind;
        float code;
    };
    const Expected table[] = {
        {item::Dagger, ItemKind::Weapon, 1},       {item::ShortSword, ItemKind::Weapon, 2},
        {item::LongSword, ItemKind::Weapon, 3},    {item::Mace, ItemKind::Weapon, 4},
        {item::Morningstar, ItemKind::Weapon, 5},  {item::GreatSword, ItemKind::Weapon, 6},
        {item::BattleAxe, ItemKind::Weapon, 7},    {item::Warhammer, ItemKind::Weapon, 8},
        {item::WoodenShield, ItemKind::Shield, 1}, {item::SpikedShield, ItemKind::Shield, 2},
        {item::LeatherArmor, ItemKind::Armor, 1},  {item::ChainArmor, ItemKind::Armor, 2},
        {item::PlateArmor, ItemKind::Armor, 3},
    };
    for (const Expected& e : table) {
        EXPECT_EQ(CatalogueRow(e.id).kind, e.kind) << e.id;
        EXPECT_EQ(CatalogueRow(e.id).equipCode, e.code) << e.id;
    }
    EXPECT_EQ(CatalogueRow(item::GreatSword).price, 250);
    EXPECT_EQ(CatalogueRow(item::BattleAxe).price, 155);
    EXPECT_EQ(CatalogueRow(item::WoodenShield).repeatPrice, CatalogueRow(item::WoodenShield).price);
}

struct LineCase {
    const char* table;
    std::optional<std::string_view> (*lookup)(float);
    float code;
    std::optional<std::string_view> expected;
};

class EquippedLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EquippedLine, GivesTheLineOfItsCodeAndNoneOutsideTheTable) {
    const LineCase& c = GetParam();
    EXPECT_EQ(c.lookup(c.code), c.expected) << c.table << " " << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EquippedLine,
    ::testing::Values(
        LineCase{"weapon", WeaponEquippedLine, 1, " Your currently equipped weapon is a Dagger."},
        LineCase{"weapon", WeaponEquippedLine, 2, " Your currently equipped weapon is a Short sword."},
        LineCase{"weapon", WeaponEquippedLine, 6, " Your currently equipped weapon is a Great sword."},
        LineCase{"weapon", WeaponEquippedLine, 8, " Your currently equipped weapon is a Warhammer."},
        LineCase{"weapon", WeaponEquippedLine, 0, std::nullopt},
        LineCase{"weapon", WeaponEquippedLine, 9, std::nullopt},
        LineCase{"weapon", WeaponEquippedLine, 1.5f, std::nullopt},
        LineCase{"armor", ArmorEquippedLine, 0, " You are not wearing any armor."},
        LineCase{"armor", ArmorEquippedLine, 1, " You are wearing Leather armor."},
        LineCase{"armor", ArmorEquippedLine, 3, " You are wearing Plate armor."},
        LineCase{"armor", ArmorEquippedLine, 4, std::nullopt},
        LineCase{"armor", ArmorEquippedLine, -1, std::nullopt},
        LineCase{"shield", ShieldEquippedLine, 1, " You have a wooden shield equipped."},
        LineCase{"shield", ShieldEquippedLine, 2, " You have a spiked shield equipped."},
        LineCase{"shield", ShieldEquippedLine, 3, " You do not have a shield equipped."},
        LineCase{"shield", ShieldEquippedLine, 0, std::nullopt},
        LineCase{"shield", ShieldEquippedLine, 4, std::nullopt}));

}  // namespace
}  // namespace arenatown
