/*
 * Plays the opening of the game, from the colour question through the instructions to the starting
 * player, with a fresh TestGame for each run. Play comes back when the script has no more keys or
 * the program exits, so a test stops the game at a chosen screen by typing only that far, then
 * reads the rows, the attributes or the player record.
 */
#include <gtest/gtest.h>

#include "console/key.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

TEST(StartUp, AsksTheColourQuestionOnAClearedScreen) {
    TestGame t;
    const RunEnd end = t.Play();
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(t.Row(1), " Do you want this game in color?");
    EXPECT_EQ(t.Row(2), " y/n");
    EXPECT_EQ(t.Row(3), "");
    EXPECT_FALSE(t.console.cursor().visible);
}

TEST(StartUp, IgnoresEveryKeyButYesAndNoAtTheColourQuestion) {
    TestGame t;
    t.terminal
        .Type(
            "\x1b"
            "ie1x\r")
        .Press(Key::Extended(scan::Up))
        .Press(Key::Extended(scan::F1));
    t.Play();
    EXPECT_EQ(t.Row(1), " Do you want this game in color?");
    // An empty queue shows that the keys were taken and turned down, not left unread.
    EXPECT_EQ(t.console.QueuedKeys(), 0u);
}

struct ColourCase {
    const char* answer;
    Attribute expected;
};

class ColourAnswer : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourAnswer, ColoursEveryCellOfTheInstructionsScreen) {
    TestGame t;
    t.terminal.Type(GetParam().answer);
    t.Play();
    EXPECT_EQ(t.Row(1), " This is an adventure game.  Press escape at almost any time to exit.");
    EXPECT_EQ(t.Row(2), " Press i at almost any time to see your inventory.");
    EXPECT_EQ(t.Row(3), " Press e at almost any time to equip your character.");
    EXPECT_EQ(t.Row(4), " Press any key to continue.");
    // The assertion stops at the first wrong cell; an expectation would report each cell of a
    // wrongly coloured screen.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            ASSERT_EQ(t.console.screen().At(row, column).attribute, GetParam().expected)
                << row << "," << column;
}

INSTANTIATE_TEST_SUITE_P(Answers, ColourAnswer,
                         ::testing::Values(ColourCase{"y", MakeAttribute(7, 1, false)},
                                           ColourCase{"Y", MakeAttribute(7, 1, false)},
                                           ColourCase{"n", kInitialAttribute},
                                           ColourCase{"N", kInitialAttribute}),
                         [](const auto& info) { return std::string(info.param.answer); });

TEST(StartUp, EscapeAtTheInstructionsEndsTheProgram) {
    TestGame t;
    // The n answers the question, where an escape would be ignored, so the escape reaches the
    // instructions.
    t.terminal.Type("n\x1b");
    const RunEnd end = t.Play();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(t.Row(4), " Press any key to continue.");
}

TEST(StartUp, AnyOtherKeyStartsTheGameWithTheStartingRecord) {
    // The i and e that open subroutines in later scenes count as any other key here.
    for (const char* key : {"i", "e", "x", "\r"}) {
        TestGame t;
        t.terminal.Type("n").Type(key);
        t.Play();
        const Player& p = t.player();
        EXPECT_EQ(p.gold, 100) << key;
        EXPECT_EQ(p.health, 100);
        // Slot 1 holds the one item the player starts with, and weapon is set to that same number.
        EXPECT_EQ(p.itemCount[1], 1.0f);
        for (int id = 2; id <= 13; ++id) EXPECT_EQ(p.itemCount[id], 0.0f);
        EXPECT_EQ(p.weapon, 1.0f);
        EXPECT_EQ(p.armor, 0.0f);
        EXPECT_EQ(p.shield, 3.0f);
        EXPECT_EQ(p.armorRating, 0.0f);
        EXPECT_EQ(p.shieldSpikes, 0.0f);
    }
}

}  // namespace
}  // namespace arenatown::testing
