/*
 * Runs the inventory report in a scripted game and compares what it leaves on the screen, row by
 * row. Each test sets up the starting player first, then changes the counts or equipped codes it
 * needs, runs the report and reads the rows back. Where no key is typed, the report is still
 * waiting at its closing prompt when the run ends, so its text can be examined. The last two tests
 * type a key ahead to see how the report closes.
 */
#include "equipment/inventory_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key.h"
#include "equipment/item_catalogue.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

// Row 23 for a player with the starting gold and health. The gap between the two is compared too,
// so a shifted column fails.
constexpr const char* kStatusRow = " Gold: 100                                            Health: 100";

// Compares from screen row 1 down, then requires the rest through row 22 to be blank, so an extra
// line fails as well as a wrong one. With 7 rows given, rows 8 to 22 must be empty. Row 23 is left
// to the caller, since the status line is there.
void ExpectRows(const TestGame& t, const std::vector<std::string>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(t.Row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
    for (int row = static_cast<int>(rows.size()) + 1; row <= 22; ++row)
        EXPECT_EQ(t.Row(row), "") << "row " << row;
}

TEST(InventoryReport, ShowsTheStartingDaggerAndWhatIsEquipped) {
    TestGame t;
    t.StartingPlayer();
    t.Run([&] { InventoryReport(t.game); });
    ExpectRows(t, {
                      " You have",
                      " 1 Dagger(s)................1-5 damage",
                      " Your currently equipped weapon is a Dagger.",
                      " You are not wearing any armor.",
                      " You do not have a shield equipped.",
                      "",
                      " Press any key to continue",
                  });
    EXPECT_EQ(t.Row(23), kStatusRow);
    // While it waits, the cursor rests on the row below the status line.
    EXPECT_EQ(t.console.cursor().row, 24);
}

TEST(InventoryReport, ListsOwnedItemsInCatalogueOrderWithTheirCounts) {
    TestGame t;
    t.StartingPlayer();
    Player& p = t.player();
    // The counts are set out of catalogue order, the Warhammer before the Long Sword, yet the list
    // must show the Long Sword first. The count of 12 shows that a second digit pushes the label
    // right instead of being padded into a column.
    p.itemCount[item::Dagger] = 2;
    p.itemCount[item::Warhammer] = 3;
    p.itemCount[item::LongSword] = 1;
    p.itemCount[item::SpikedShield] = 1;
    p.itemCount[item::ChainArmor] = 12;
    p.weapon = 3;  // equipped lines do not depend on which item the counts show first
    p.armor = 2;
    p.shield = 2;
    t.Run([&] { InventoryReport(t.game); });
    ExpectRows(t, {
                      " You have",
                      " 2 Dagger(s)................1-5 damage",
                      " 1 Long Sword(s)............6-30 damage",
                      " 3 Warhammer(s).............8-40 damage",
                      " 1 Spiked Shield(s).........+2 to armor rating;2-10 damage",
                      " 12 Chain Armor(s)...........+3 armor",
                      " Your currently equipped weapon is a Long sword.",
                      " You are wearing Chain armor.",
                      " You have a spiked shield equipped.",
                      "",
                      " Press any key to continue",
                  });
}

TEST(InventoryReport, EveryItemFitsAboveTheStatusLine) {
    TestGame t;
    t.StartingPlayer();
    for (ItemId id = item::First; id <= item::Last; ++id) t.player().itemCount[id] = 1;
    t.Run([&] { InventoryReport(t.game); });
    EXPECT_EQ(t.Row(1), " You have");
    // The heading, a line an item, three equipped lines and a blank one.
    const int closing = 1 + item::kCount + 5;
    // The heading takes row 1, so the n-th item is on row 1 + n and the last one on row 1 +
    // kCount.
    EXPECT_EQ(t.Row(1 + item::kCount), " 1 " + InventoryLabel(item::Last));
    EXPECT_EQ(t.Row(closing), " Press any key to continue");
    EXPECT_EQ(t.Row(closing + 1), "");
    // The prompt may go no lower than row 22. With 16 items it would be on 1 + 16 + 5 = 22, which
    // just fits; a 17th would put it on the status line.
    EXPECT_LT(closing, 23);
    EXPECT_EQ(t.Row(23), kStatusRow);
}

// The three equipped codes to set, and the lines still expected from those that have one.
struct OutsideCase {
    const char* name;
    float weapon, armor, shield;
    std::vector<std::string> equippedLines;
};

class CodeOutsideItsTable : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(CodeOutsideItsTable, PrintsNoLineForThatCodeOnly) {
    const OutsideCase& c = GetParam();
    TestGame t;
    t.StartingPlayer();
    t.player().weapon = c.weapon;
    t.player().armor = c.armor;
    t.player().shield = c.shield;
    t.Run([&] { InventoryReport(t.game); });
    std::vector<std::string> rows{" You have", " 1 Dagger(s)................1-5 damage"};
    // The expected lines go between the dagger and the blank row. In the "all" case there are
    // none, so the prompt moves up to row 4.
    rows.insert(rows.end(), c.equippedLines.begin(), c.equippedLines.end());
    rows.insert(rows.end(), {"", " Press any key to continue"});
    ExpectRows(t, rows);
}

// Zero is outside the table for weapons and shields but is the code for wearing no armor, so only
// those two have a zero case. Shield 3 means none is equipped, which makes 4 the first code past
// the end.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeOutsideItsTable,
    ::testing::Values(
        OutsideCase{
            "weapon0", 0, 0, 3, {" You are not wearing any armor.", " You do not have a shield equipped."}},
        OutsideCase{"weaponPastTheLast",
                    kWeaponCount + 1,
                    0,
                    3,
                    {" You are not wearing any armor.", " You do not have a shield equipped."}},
        OutsideCase{"armorPastTheLast",
                    1,
                    kArmorCount + 1,
                    3,
                    {" Your currently equipped weapon is a Dagger.", " You do not have a shield equipped."}},
        OutsideCase{"shield0",
                    1,
                    0,
                    0,
                    {" Your currently equipped weapon is a Dagger.", " You are not wearing any armor."}},
        OutsideCase{"all", kWeaponCount + 1, kArmorCount + 1, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// "i" and "e" are hotkeys in the town scenes, but here they must merely close the report.
TEST(InventoryReport, AnyKeyButEscapeClearsTheScreenAndIsUsedUp) {
    const std::vector<Key> closers = {Key::Char('i'), Key::Char('e'), Key::Char('x'), Key::Char('\r'),
                                      Key::Extended(scan::F1)};
    for (const Key closer : closers) {
        TestGame t;
        t.StartingPlayer();
        const Player before = t.player();
        // The "z" typed behind the closing key shows how many keys the report takes: it must be
        // the next key read afterwards. A closer left in the queue would come out first, and a
        // report that took two keys would leave no "z".
        t.terminal.Press(closer).Type("z");
        const RunEnd end = t.Run([&] { InventoryReport(t.game); });
        const std::string trace = KeyText(closer);
        EXPECT_FALSE(end.exited) << trace;
        for (int row = 1; row <= kRows; ++row) EXPECT_EQ(t.Row(row), "") << trace << " row " << row;
        EXPECT_EQ(t.console.PollKey(), "z") << trace;
        EXPECT_EQ(t.player().gold, before.gold);
        EXPECT_EQ(t.player().itemCount, before.itemCount);
        EXPECT_EQ(t.player().weapon, before.weapon);
    }
}

TEST(InventoryReport, EscapeEndsTheProgramWithTheReportStillShown) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("\x1b");
    const RunEnd end = t.Run([&] { InventoryReport(t.game); });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    // For the starting player the prompt is on row 7: heading, dagger, three equipped lines, a
    // blank row, then the prompt. Finding it there shows that Escape leaves without clearing.
    EXPECT_EQ(t.Row(7), " Press any key to continue");
}

}  // namespace
}  // namespace arenatown::testing
