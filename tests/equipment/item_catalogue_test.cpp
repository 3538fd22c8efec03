/*
 * Checks the fixed texts of the item catalogue against its own rows. The first three tests walk
 * the whole id range and tie the list line, the inventory label and the row's name and price to
 * one another, so changing one without the others fails. The parameterised suite then passes
 * single codes to the weapon, armor and shield lookups and expects either the exact line or no
 * line at all.
 */
#include "equipment/item_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace arenatown {
namespace {

// The list lines are printed as they stand, so a slip in the dots or the
// price would reach the screen unnoticed: the layout is checked here.
TEST(ItemCatalogue, ListLinesAreLaidOutAroundTheirPrice) {
    for (ItemId id = item::First; id <= item::Last; ++id) {
        const ItemRow& row = CatalogueRow(id);
        const std::string line = ListLine(id);
        SCOPED_TRACE(line);
        // An assertion that stops the test, because the fixed positions below are only meaningful
        // at this length: 29 characters up to the end of the price and 5 for " Gold".
        ASSERT_EQ(line.size(), 34u);
        // The 3 counts the leading space, the bracket and the space after it, so the width follows
        // the number of digits in the id.
        EXPECT_EQ(line.substr(0, std::to_string(id).size() + 3), " " + std::to_string(id) + ") ");
        EXPECT_EQ(line.substr(29), " Gold");
        const std::string price = std::to_string(row.price);
        // The price is right-aligned to end at index 28. One of three digits fills 26 to 28 and
        // needs a dot at 25; that dot also catches a longer number in the text, such as 150 where
        // the row says 50.
        EXPECT_EQ(line.substr(29 - price.size(), price.size()), price);
        EXPECT_EQ(line[28 - price.size()], '.');
        EXPECT_LE(row.repeatPrice, row.price);
        EXPECT_GT(row.repeatPrice, 0);
    }
}

TEST(ItemCatalogue, LabelsStartTheirEffectTextAtColumn26) {
    for (ItemId id = item::First; id <= item::Last; ++id) {
        const std::string label = InventoryLabel(id);
        SCOPED_TRACE(std::string(label));
        // Keeps the two index checks below inside the string. Column 26 is index 25, so index 24
        // must hold the last dot: "Dagger(s)" is 9 characters, 16 dots fill up to index 24, and
        // "1-5 damage" begins at 25.
        ASSERT_GT(label.size(), 26u);
        EXPECT_NE(label.find("(s)"), std::string::npos);
        EXPECT_EQ(label[24], '.');
        EXPECT_NE(label[25], '.');
    }
}

// The armour and weapon menus print the name column; the list line and the
// label must spell the item the same way.
TEST(ItemCatalogue, NamesAreSpelledAsTheListLineAndTheLabelShowThem) {
    for (ItemId id = item::First; id <= item::Last; ++id) {
        const ItemRow& row = CatalogueRow(id);
        const std::string name(row.name);
        SCOPED_TRACE(name);
        // The closing dot makes the match cover the whole name. Without it, a row name cut short
        // would still match the start of the line.
        const std::string start = " " + std::to_string(id) + ") " + name + ".";
        EXPECT_EQ(ListLine(id).substr(0, start.size()), start);
        EXPECT_EQ(InventoryLabel(id).substr(0, name.size() + 4), name + "(s).");
    }
}

// One lookup with one code; an empty expected value means that the code has no line.
struct LineCase {
    const char* table;
    std::optional<std::string> (*lookup)(float);
    float code;
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument type and uses it to describe the parameter, in place of
// dumping the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.table << " " << c.code; }

// "weapon1", "weapon1_5", "armorMinus1"
std::string CaseName(const LineCase& c) {
    // A stream writes 1 as "1" and 1.5 as "1.5", where std::to_string would give six decimals. The
    // sign is dropped here and spelled out as a word below.
    std::ostringstream code;
    code << std::fabs(c.code);
    std::string name = std::string(c.table) + (c.code < 0 ? "Minus" : "") + code.str();
    // GoogleTest allows only letters, digits and underscores in a test name.
    for (char& ch : name)
        if (ch == '.') ch = '_';
    return name;
}

class EquippedLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EquippedLine, GivesTheLineOfItsCodeAndNoneOutsideTheTable) {
    const LineCase& c = GetParam();
    EXPECT_EQ(c.lookup(c.code), c.expected) << c.table << " " << c.code;
}

// The codes are floats, so 1.5 is tried as well: it must give no line, not be cut down to the
// Dagger's 1. "Nothing equipped" is code 0 for armor but 3 for shields.
INSTANTIATE_TEST_SUITE_P(
    Codes, EquippedLine,
    ::testing::Values(
        LineCase{"weapon", WeaponEquippedLine, 1, " Your currently equipped weapon is a Dagger."},
        LineCase{"weapon", WeaponEquippedLine, 2, " Your currently equipped weapon is a Short sword."},
        LineCase{"weapon", WeaponEquippedLine, 6, " Your currently equipped weapon is a Great sword."},
        LineCase{"weapon", WeaponEquippedLine, 8, " Your currently equipped weapon is a Warhammer."},
        LineCase{"weapon", WeaponEquippedLine, 0, std::nullopt},
        LineCase{"weapon", WeaponEquippedLine, kWeaponCount + 1, std::nullopt},
        LineCase{"weapon", WeaponEquippedLine, 1.5f, std::nullopt},
        LineCase{"armor", ArmorEquippedLine, 0, " You are not wearing any armor."},
        LineCase{"armor", ArmorEquippedLine, 1, " You are wearing Leather armor."},
        LineCase{"armor", ArmorEquippedLine, 3, " You are wearing Plate armor."},
        LineCase{"armor", ArmorEquippedLine, kArmorCount + 1, std::nullopt},
        LineCase{"armor", ArmorEquippedLine, -1, std::nullopt},
        LineCase{"shield", ShieldEquippedLine, 1, " You have a wooden shield equipped."},
        LineCase{"shield", ShieldEquippedLine, 2, " You have a spiked shield equipped."},
        LineCase{"shield", ShieldEquippedLine, 3, " You do not have a shield equipped."},
        LineCase{"shield", ShieldEquippedLine, 0, std::nullopt},
        LineCase{"shield", ShieldEquippedLine, 4, std::nullopt}),
    [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace arenatown
