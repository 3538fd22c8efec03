/*
 * Walks between the town, the store front and the street with scripted keys and checks the screens
 * they lead to. The single tests compare whole screens: text from row 1, blank rows down to 22 and
 * the status line on row 23. The parameterized test joins single moves into longer key strings and
 * looks only at row 1, which is enough to tell the places apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "console/key.h"
#include "screens.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

constexpr const char* kTownRow = " You're in a town.  To the East is an armory.  You can also go North.";
constexpr const char* kStoreRow = " You see a man behind the counter.  He is busy polishing weapons.";
constexpr const char* kStreetRow =
    " You are in a street.  To the East is a blood bank.  To the West is a hospital.";

// Stops at row 22 because row 23 holds the status line, which callers check themselves.
void ExpectRowsThenBlank(const TestGame& t, const std::vector<std::string>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(t.Row(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
    for (int row = static_cast<int>(rows.size()) + 1; row <= 22; ++row)
        EXPECT_EQ(t.Row(row), "") << "row " << row;
}

TEST(Town, IsTheFirstScreenAfterTheInstructions) {
    TestGame t;
    t.terminal.Type("nx");
    const RunEnd end = t.Play();
    EXPECT_FALSE(end.exited);
    ExpectRowsThenBlank(t, {kTownRow, " Where do you want to go?", " 1) armory  2) north"});
    EXPECT_EQ(t.Row(23), " Gold: 100                                            Health: 100");
    EXPECT_EQ(t.Row(24), "");
    EXPECT_EQ(t.console.cursor().row, 24);
    EXPECT_EQ(t.console.cursor().column, 1);
}

TEST(StoreFront, ShowsTheCounterAndItsTwoChoices) {
    TestGame t;
    t.StartingPlayer();
    t.PlayFrom(Scene::StoreFront);
    ExpectRowsThenBlank(t,
                        {kStoreRow, " What do you want to do?", " 1) buy weapons or armor  2) exit store"});
    EXPECT_EQ(t.Row(23), " Gold: 100                                            Health: 100");
}

TEST(Street, DescriptionRunsOnIntoRowTwoAndPushesTheChoicesDown) {
    TestGame t;
    t.StartingPlayer();
    // The widest gold figure and a one-digit health show that the Health label keeps its column
    // whatever the figures' lengths.
    t.player().gold = 32767;
    t.player().health = 7;
    t.PlayFrom(Scene::Street);
    // Read with RowText because Row would drop the final blank. The text fills all 80 columns: of
    // the two blanks between the sentences, one ends row 1 and the other starts row 2.
    EXPECT_EQ(t.console.screen().RowText(1),
              " You are in a street.  To the East is a blood bank.  To the West is a hospital. ");
    ExpectRowsThenBlank(t, {kStreetRow, " There is an arena to the North.  You can also go South.",
                            " Where do you want to go?", " 1) Arena  2) Hospital  3) Blood Bank  4) South"});
    EXPECT_EQ(t.Row(23), " Gold: 32767                                          Health: 7");
}

struct Walk {
    std::string keys;
    const char* shownRow1;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << '"' << w.keys << '"'; }

class Walks : public ::testing::TestWithParam<Walk> {};

// Held as std::string so that + can join single moves into a walk.
const std::string kToStore = screens::kTownToStoreFront;
const std::string kBack = screens::kStoreFrontToTown;
const std::string kToStreet = screens::kTownToStreet;
const std::string kHome = screens::kStreetToTown;

TEST_P(Walks, EndOnTheScreenOfTheLastPlace) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type(GetParam().keys);
    const RunEnd end = t.PlayFrom(Scene::Town);
    EXPECT_FALSE(end.exited);
    // Needed beside the row check: many walks end in the town, where they also began, so row 1
    // alone would pass even if no key had been taken.
    EXPECT_TRUE(t.terminal.ScriptUsedUp());
    EXPECT_EQ(t.Row(1), GetParam().shownRow1) << GetParam().keys;
}

// Some walks put an "x", the inventory or the equip key between two moves; the place must stay the
// same, so the following move still works. The inventory is followed by a blank before the way
// home, the equip key is not. The repeated round trips show that returning to a place leaves its
// choices working.
INSTANTIATE_TEST_SUITE_P(
    Places, Walks,
    ::testing::Values(Walk{kToStore, kStoreRow}, Walk{kToStore + kBack, kTownRow},
                      Walk{kToStreet, kStreetRow}, Walk{kToStreet + kHome, kTownRow},
                      Walk{kToStore + "x" + kBack, kTownRow}, Walk{kToStreet + "x" + kHome, kTownRow},
                      Walk{kToStreet + screens::kInventory + " " + kHome, kTownRow},
                      Walk{kToStreet + screens::kEquipAsAtStart + kHome, kTownRow},
                      Walk{kToStore + kBack + kToStore + kBack + kToStore + kBack, kTownRow},
                      Walk{kToStreet + kHome + "x" + kToStreet, kStreetRow}),
    [](const auto& info) { return CaseName(info.param.keys); });

}  // namespace
}  // namespace arenatown::testing
