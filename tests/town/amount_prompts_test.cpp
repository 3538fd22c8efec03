// The blood bank's and the hospital's amount prompts follow the same steps;
// their cases share one table here.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "screens.h"
#include "test_game.h"
#include "town/blood_bank.h"
#include "town/hospital.h"

namespace arenatown::testing {
namespace {

// The message constants are whole rows as the screen shows them, leading blank included, since the
// tests compare rows for equality and not for a part.
constexpr const char* kStupid = " Now that's just stupid.";
constexpr const char* kWouldDie = " You would die.";
constexpr const char* kDonated = " You feel weak. But on the other hand, you have more gold now.";
constexpr const char* kBeyond = " You can't be healed beyond full health.";
constexpr const char* kNoGold = " You don't have enough gold.";
constexpr const char* kBetter = " You feel better.";
constexpr const char* kMuchBetter = " You feel much better.";
constexpr const char* kStreetRow = " You go in and walk up to the receptionist.";

// Ties a prompt's scene to the function that plays it. Tests that call the function see one pass
// through the prompt; tests that start from the scene let the game go on to whatever scene the
// function returns.
struct Prompt {
    const char* name;
    Scene scene;
    Scene (*function)(Game&);
    std::string text;  // on row 1
};

const Prompt kDonation{"Donation", Scene::DonationPrompt, DonationPrompt,
                       " How much blood do you want to donate?"};
const Prompt kHealing{"Healing", Scene::HealingPrompt, HealingPrompt, " How much do you want to get healed?"};

// One typed amount and what it must lead to.
struct AmountCase {
    // A reference is enough because both prompts are constants at namespace scope, so the copies
    // googletest makes of a case still refer to live objects.
    const Prompt& prompt;
    const char* name;
    std::int16_t gold, health;
    const char* typed;  // Enter follows
    const char* line;   // on row 2, "" for none
    std::int16_t goldAfter, healthAfter;
    bool again;  // the prompt asks again; otherwise the street follows
    // What the clock must read when the prompt returns: 2000 after a donation, 1000 after a
    // healing or a refusal, 0 when zero or nothing was entered and no message is shown.
    Millis paused;
};

// Googletest finds this overload by argument-dependent lookup and prints a case by its name in
// failure messages.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.prompt.name << " " << c.name; }

// A donation trades health for gold one for one and must leave at least 1 health: 99 of 100
// passes, 100 is refused. Gold is capped, so 32700 + 99 = 32799 ends as 32767 while the health
// still drops by 99. Healing costs one gold a point and may reach exactly 100: 80 + 20 passes, 80
// + 21 does not. The message changes between 20 and 21 points. In 16 bits 50 + 32767 would come
// out as -32719, which is why that case must still be refused as beyond full health.
const AmountCase kAmounts[] = {
    {kDonation, "AllButOneAtFullHealth", 100, 100, "99", kDonated, 199, 1, false, 2000},
    {kDonation, "AllAtFullHealth", 100, 100, "100", kWouldDie, 100, 100, true, 1000},
    {kDonation, "OneAtOneHealth", 100, 1, "1", kWouldDie, 100, 1, true, 1000},
    {kDonation, "TwoAtOneHealth", 100, 1, "2", kWouldDie, 100, 1, true, 1000},
    {kDonation, "LargestAtOneHealth", 100, 1, "32767", kWouldDie, 100, 1, true, 1000},
    {kDonation, "ZeroAtOneHealth", 100, 1, "0", "", 100, 1, false, 0},
    {kDonation, "Zero", 100, 100, "0", "", 100, 100, false, 0},
    {kDonation, "EmptyEntry", 100, 100, "", "", 100, 100, false, 0},
    {kDonation, "Negative", 100, 100, "-5", kStupid, 100, 100, true, 1000},
    {kDonation, "MostNegative", 100, 100, "-32768", kStupid, 100, 100, true, 1000},
    {kDonation, "GoldStopsAtItsLargestValue", 32700, 100, "99", kDonated, 32767, 1, false, 2000},
    {kHealing, "OneAtFullHealth", 100, 100, "1", kBeyond, 100, 100, true, 1000},
    {kHealing, "LargestAtFullHealth", 100, 100, "32767", kBeyond, 100, 100, true, 1000},
    {kHealing, "TwentyUpToFull", 50, 80, "20", kBetter, 30, 100, false, 1000},
    {kHealing, "TwentyOnePastFull", 50, 80, "21", kBeyond, 50, 80, true, 1000},
    {kHealing, "TwentyOne", 50, 50, "21", kMuchBetter, 29, 71, false, 1000},
    {kHealing, "TwentyTwo", 50, 50, "22", kMuchBetter, 28, 72, false, 1000},
    {kHealing, "AllTheGold", 30, 40, "30", kMuchBetter, 0, 70, false, 1000},
    {kHealing, "OneMoreThanTheGold", 30, 40, "31", kNoGold, 30, 40, true, 1000},
    // Full health is tested before gold.
    {kHealing, "PastFullWithNoGold", 0, 95, "6", kBeyond, 0, 95, true, 1000},
    {kHealing, "UpToFullWithNoGold", 0, 95, "5", kNoGold, 0, 95, true, 1000},
    // A 16-bit sum would wrap below 100 and let the gold pay for it.
    {kHealing, "LargestAtHalfHealth", 32767, 50, "32767", kBeyond, 32767, 50, true, 1000},
    {kHealing, "Zero", 100, 50, "0", "", 100, 50, false, 0},
    {kHealing, "EmptyEntry", 100, 50, "", "", 100, 50, false, 0},
    {kHealing, "Negative", 100, 50, "-5", kStupid, 100, 50, true, 1000},
    {kHealing, "MostNegative", 100, 50, "-32768", kStupid, 100, 50, true, 1000},
};

class Amount : public ::testing::TestWithParam<AmountCase> {};

// Calls the prompt function once, outside the scene loop, so the echoed amount and the message are
// still on the screen when the rows are read.
TEST_P(Amount, AppliesTheRulesInOrder) {
    const AmountCase& c = GetParam();
    TestGame t;
    t.StartingPlayer();
    t.player().gold = c.gold;
    t.player().health = c.health;
    t.terminal.Type(std::string(c.typed) + "\r");
    // Stays empty if the run ends before the prompt returns, which keeps that apart from a
    // returned scene; it is tested before it is dereferenced.
    std::optional<Scene> next;
    const RunEnd end = t.Run([&] { next = c.prompt.function(t.game); });
    ASSERT_FALSE(end.exited);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, c.again ? c.prompt.scene : Scene::Street);
    // Row gives a row without its trailing blanks, so the expected text loses them too. With an
    // empty entry the blank after the question mark goes; the question mark itself stops the loop.
    std::string row1 = c.prompt.text + " " + c.typed;
    while (row1.back() == ' ') row1.pop_back();
    EXPECT_EQ(t.Row(1), row1);
    EXPECT_EQ(t.Row(2), c.line);
    EXPECT_EQ(t.player().gold, c.goldAfter);
    EXPECT_EQ(t.player().health, c.healthAfter);
    EXPECT_EQ(t.clock.Now(), c.paused);
    // The prompt screen keeps the figures it was drawn with.
    EXPECT_EQ(t.Row(23), StatusRow(c.gold, c.health));
}

// The prompt's name goes first because names within a suite must be unique and both prompts have
// cases such as Zero and Negative: they become DonationZero and HealingZero.
INSTANTIATE_TEST_SUITE_P(Prompts, Amount, ::testing::ValuesIn(kAmounts), [](const auto& info) {
    return std::string(info.param.prompt.name) + info.param.name;
});

// How the prompt's screen, its pauses and the keys typed during them behave.
struct PromptCase {
    const Prompt& prompt;
    std::int16_t gold, health;
    // Must not be empty: one test types the first of them. For healing at 50 health and 30 gold,
    // 51 fails on health (101) and 31 on gold.
    std::vector<const char*> refused;  // amounts it refuses with these figures
    // The donation text fills columns 1 to 38 and a blank follows, which puts the cursor at 40;
    // the healing text is two characters shorter, hence 38.
    int cursorColumn;                  // after "? " on row 1
    const char* accepted;              // an amount it takes
    std::int16_t goldAfter, healthAfter;
    Millis closingPause;
    const char* acceptedLine;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.prompt.name; }

// Accepted amounts traced: donating 40 turns 40 gold and 100 health into 80 and 60; healing 25
// turns 30 gold and 50 health into 5 and 75, and being above 20 it gives the stronger message.
const PromptCase kPrompts[] = {
    {kDonation, 40, 100, {"-5", "100"}, 40, "40", 80, 60, 2000, kDonated},
    {kHealing, 30, 50, {"-5", "51", "31"}, 38, "25", 5, 75, 1000, kMuchBetter},
};

class AmountPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(AmountPrompt, AsksOnRowOneOfAScreenThatShowsOnlyTheStatusLine) {
    // After a refusal and its pause the prompt comes back on a cleared screen.
    const PromptCase& c = GetParam();
    // Each refused amount gets a fresh game, so a refusal is not seen through the effects of the
    // one before.
    for (const char* refused : c.refused) {
        TestGame t;
        t.StartingPlayer();
        t.player().gold = c.gold;
        t.player().health = c.health;
        t.terminal.Type(std::string(refused) + "\r");
        const RunEnd end = t.PlayFrom(c.prompt.scene);
        ASSERT_FALSE(end.exited) << refused;
        EXPECT_EQ(t.Row(1), c.prompt.text) << refused;
        // Row 2 held the refusal's message, so blank rows here show that the screen was cleared
        // before the prompt came back.
        for (int row = 2; row <= 22; ++row) EXPECT_EQ(t.Row(row), "") << refused << " row " << row;
        EXPECT_EQ(t.Row(23), StatusRow(c.gold, c.health)) << refused;
        EXPECT_EQ(t.Row(24), "") << refused;
        EXPECT_EQ(t.console.cursor().row, 1) << refused;
        EXPECT_EQ(t.console.cursor().column, c.cursorColumn) << refused;
    }
}

TEST_P(AmountPrompt, TheStreetActsOnAKeyTypedDuringTheClosingPause) {
    const PromptCase& c = GetParam();
    TestGame t;
    t.StartingPlayer();
    t.player().gold = c.gold;
    t.player().health = c.health;
    // The key comes 500 ms after Enter, inside both closing pauses (2000 and 1000). A case with a
    // closing pause of 500 or less would no longer test this.
    t.terminal.Type(std::string(c.accepted) + "\r").Type(screens::kStreetToBloodBank, 500);
    const RunEnd end = t.PlayFrom(c.prompt.scene);
    ASSERT_FALSE(end.exited);
    // The blood bank's key at the street: its reception.
    EXPECT_EQ(t.Row(1), kStreetRow);
    EXPECT_EQ(t.Row(23), StatusRow(c.goldAfter, c.healthAfter));
    // The pause ended at the key; had it run its full length the clock would read 1000 or more.
    EXPECT_EQ(t.clock.Now(), 500);
}

TEST_P(AmountPrompt, AKeyDuringARefusalPauseStartsTheNextAmount) {
    const PromptCase& c = GetParam();
    TestGame t;
    t.StartingPlayer();
    t.player().gold = c.gold;
    t.player().health = c.health;
    const std::string accepted(c.accepted);
    // The first digit ends the refusal's pause and stays queued for the next prompt.
    t.terminal.Type(std::string(c.refused.front()) + "\r")
        .Type(accepted.substr(0, 1), 300)
        .Type(accepted.substr(1) + "\r");
    Scene first{}, second{};
    // Two direct calls stand in for the scene loop. Through the loop the street would follow the
    // accepted amount and replace the rows checked below.
    t.Run([&] {
        first = c.prompt.function(t.game);
        second = c.prompt.function(t.game);
    });
    EXPECT_EQ(first, c.prompt.scene);
    EXPECT_EQ(second, Scene::Street);
    // The complete amount on the row shows that the digit which ended the pause was neither lost
    // nor entered twice.
    EXPECT_EQ(t.Row(1), c.prompt.text + " " + accepted);
    EXPECT_EQ(t.Row(2), c.acceptedLine);
    EXPECT_EQ(t.player().gold, c.goldAfter);
    EXPECT_EQ(t.player().health, c.healthAfter);
    // The refusal's pause is cut from 1000 to 300 and the closing pause then runs in full: 2300
    // for the donation, 1300 for healing.
    EXPECT_EQ(t.clock.Now(), 300 + c.closingPause);
}

// The prompt's name alone is unique only while each prompt has one case in the table.
INSTANTIATE_TEST_SUITE_P(Prompts, AmountPrompt, ::testing::ValuesIn(kPrompts),
                         [](const auto& info) { return std::string(info.param.prompt.name); });

}  // namespace
}  // namespace arenatown::testing
