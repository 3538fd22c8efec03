#include "town/blood_bank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "amount_case.h"
#include "console/key.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

constexpr const char* kPrompt = " How much blood do you want to donate?";
constexpr const char* kStupid = " Now that's just stupid.";
constexpr const char* kWouldDie = " You would die.";
constexpr const char* kDonated = " You feel weak. But on the other hand, you have more gold now.";

using DonationCase = AmountCase;

class Donation : public ::testing::TestWithParam<DonationCase> {};

TEST_P(Donation, AppliesTheRulesInOrder) { CheckAmount(DonationPrompt, kPrompt, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Amounts, Donation,
    ::testing::Values(
        DonationCase{"AllButOneAtFullHealth", 100, 100, "99", kDonated, 199, 1, Scene::Street, 2000},
        DonationCase{"AllAtFullHealth", 100, 100, "100", kWouldDie, 100, 100, Scene::DonationPrompt, 1000},
        DonationCase{"OneAtOneHealth", 100, 1, "1", kWouldDie, 100, 1, Scene::DonationPrompt, 1000},
        DonationCase{"TwoAtOneHealth", 100, 1, "2", kWouldDie, 100, 1, Scene::DonationPrompt, 1000},
        DonationCase{"LargestAtOneHealth", 100, 1, "32767", kWouldDie, 100, 1, Scene::DonationPrompt, 1000},
        DonationCase{"ZeroAtOneHealth", 100, 1, "0", "", 100, 1, Scene::Street, 0},
        DonationCase{"Zero", 100, 100, "0", "", 100, 100, Scene::Street, 0},
        DonationCase{"EmptyEntry", 100, 100, "", "", 100, 100, Scene::Street, 0},
        DonationCase{"Negative", 100, 100, "-5", kStupid, 100, 100, Scene::DonationPrompt, 1000},
        DonationCase{"MostNegative", 100, 100, "-32768", kStupid, 100, 100, Scene::DonationPrompt, 1000},
        DonationCase{"GoldStopsAtItsLargestValue", 32700, 100, "99", kDonated, 32767, 1, Scene::Street,
                     2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DonationPrompt, AsksOnRowOneOfAScreenThatShowsOnlyTheStatusLine) {
    // After a refusal and its pause the prompt comes back on a cleared screen.
    for (const char* refused : {"-5", "100"}) {
        TestGame t;
        t.StartingPlayer();
        t.player().gold = 40;
        t.terminal.Type(std::string(refused) + "\r");
        const RunEnd end = t.PlayFrom(Scene::DonationPrompt);
        ASSERT_FALSE(end.exited) << refused;
        EXPECT_EQ(t.Row(1), kPrompt) << refused;
        for (int row = 2; row <= 22; ++row) EXPECT_EQ(t.Row(row), "") << refused << " row " << row;
        EXPECT_EQ(t.Row(23), StatusRow(40, 100)) << refused;
        EXPECT_EQ(t.Row(24), "") << refused;
        EXPECT_EQ(t.console.cursor().row, 1) << refused;
        EXPECT_EQ(t.console.cursor().column, 40) << refused;
    }
}

TEST(DonationPrompt, ItsLineFollowsARetypedEntry) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("x\r100\r");
    t.Run([&] { DonationPrompt(t.game); });
    EXPECT_EQ(t.Row(3), "Redo from start");
    EXPECT_EQ(t.Row(4), std::string(kPrompt) + " 100");
    EXPECT_EQ(t.Row(5), kWouldDie);
}

TEST(DonationPrompt, AKeyDuringTheClosingPauseIsLeftForTheStreet) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("50\r").Type("3", 500);
    Scene next{};
    t.Run([&] { next = DonationPrompt(t.game); });
    EXPECT_EQ(next, Scene::Street);
    EXPECT_EQ(t.clock.Now(), 500);
    EXPECT_EQ(t.console.PollKey(), "3");
}

TEST(DonationPrompt, TheStreetActsOnAKeyTypedDuringTheClosingPause) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("50\r").Type("3", 500);
    const RunEnd end = t.PlayFrom(Scene::DonationPrompt);
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(t.Row(1), " You go in and walk up to the receptionist.");
    EXPECT_EQ(t.Row(23), StatusRow(150, 50));
    EXPECT_EQ(t.clock.Now(), 500);
}

TEST(DonationPrompt, AKeyDuringARefusalPauseStartsTheNextAmount) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("-5\r").Type("4", 300).Type("0\r");
    Scene first{}, second{};
    t.Run([&] {
        first = DonationPrompt(t.game);
        second = DonationPrompt(t.game);
    });
    EXPECT_EQ(first, Scene::DonationPrompt);
    EXPECT_EQ(second, Scene::Street);
    EXPECT_EQ(t.Row(1), std::string(kPrompt) + " 40");
    EXPECT_EQ(t.Row(2), kDonated);
    EXPECT_EQ(t.player().gold, 140);
    EXPECT_EQ(t.player().health, 60);
    EXPECT_EQ(t.clock.Now(), 300 + 2000);
}

TEST(BloodBank, ShowsTheReceptionAndWaits) {
    TestGame t;
    t.StartingPlayer();
    const RunEnd end = t.PlayFrom(Scene::BloodBank);
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(t.Row(1), " You go in and walk up to the receptionist.");
    EXPECT_EQ(t.Row(2), " What do you want to do?");
    EXPECT_EQ(t.Row(3), " 1) Donate Blood  2) Leave");
    EXPECT_EQ(t.Row(23), StatusRow(100, 100));
}

}  // namespace
}  // namespace arenatown::testing
