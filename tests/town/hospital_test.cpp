#include "town/hospital.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "amount_case.h"
#include "console/key.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

constexpr const char* kPrompt = " How much do you want to get healed?";
constexpr const char* kStupid = " Now that's just stupid.";
constexpr const char* kBeyond = " You can't be healed beyond full health.";
constexpr const char* kNoGold = " You don't have enough gold.";
constexpr const char* kBetter = " You feel better.";
constexpr const char* kMuchBetter = " You feel much better.";

using HealingCase = AmountCase;

class Healing : public ::testing::TestWithParam<HealingCase> {};

TEST_P(Healing, AppliesTheRulesInOrder) { CheckAmount(HealingPrompt, kPrompt, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Amounts, Healing,
    ::testing::Values(
        HealingCase{"OneAtFullHealth", 100, 100, "1", kBeyond, 100, 100, Scene::HealingPrompt, 1000},
        HealingCase{"LargestAtFullHealth", 100, 100, "32767", kBeyond, 100, 100, Scene::HealingPrompt, 1000},
        HealingCase{"TwentyUpToFull", 50, 80, "20", kBetter, 30, 100, Scene::Street, 1000},
        HealingCase{"TwentyOnePastFull", 50, 80, "21", kBeyond, 50, 80, Scene::HealingPrompt, 1000},
        HealingCase{"TwentyOne", 50, 50, "21", kMuchBetter, 29, 71, Scene::Street, 1000},
        HealingCase{"TwentyTwo", 50, 50, "22", kMuchBetter, 28, 72, Scene::Street, 1000},
        HealingCase{"AllTheGold", 30, 40, "30", kMuchBetter, 0, 70, Scene::Street, 1000},
        HealingCase{"OneMoreThanTheGold", 30, 40, "31", kNoGold, 30, 40, Scene::HealingPrompt, 1000},
        // Full health is tested before gold.
        HealingCase{"PastFullWithNoGold", 0, 95, "6", kBeyond, 0, 95, Scene::HealingPrompt, 1000},
        HealingCase{"UpToFullWithNoGold", 0, 95, "5", kNoGold, 0, 95, Scene::HealingPrompt, 1000},
        // A 16-bit sum would wrap below 100 and let the gold pay for it.
        HealingCase{"LargestAtHalfHealth", 32767, 50, "32767", kBeyond, 32767, 50, Scene::HealingPrompt,
                    1000},
        HealingCase{"Zero", 100, 50, "0", "", 100, 50, Scene::Street, 0},
        HealingCase{"EmptyEntry", 100, 50, "", "", 100, 50, Scene::Street, 0},
        HealingCase{"Negative", 100, 50, "-5", kStupid, 100, 50, Scene::HealingPrompt, 1000},
        HealingCase{"MostNegative", 100, 50, "-32768", kStupid, 100, 50, Scene::HealingPrompt, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HealingPrompt, AsksOnRowOneOfAScreenThatShowsOnlyTheStatusLine) {
    // After each refusal and its pause the prompt comes back on a cleared screen.
    for (const char* refused : {"-5", "51", "11"}) {
        TestGame t;
        t.StartingPlayer();
        t.player().gold = 10;
        t.player().health = 50;
        t.terminal.Type(std::string(refused) + "\r");
        const RunEnd end = t.PlayFrom(Scene::HealingPrompt);
        ASSERT_FALSE(end.exited) << refused;
        EXPECT_EQ(t.Row(1), kPrompt) << refused;
        for (int row = 2; row <= 22; ++row) EXPECT_EQ(t.Row(row), "") << refused << " row " << row;
        EXPECT_EQ(t.Row(23), StatusRow(10, 50)) << refused;
        EXPECT_EQ(t.Row(24), "") << refused;
        EXPECT_EQ(t.console.cursor().row, 1) << refused;
        EXPECT_EQ(t.console.cursor().column, 38) << refused;
    }
}

TEST(HealingPrompt, TheStreetActsOnAKeyTypedDuringTheClosingPause) {
    TestGame t;
    t.StartingPlayer();
    t.player().health = 40;
    t.terminal.Type("30\r").Type("3", 500);
    const RunEnd end = t.PlayFrom(Scene::HealingPrompt);
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(t.Row(1), " You go in and walk up to the receptionist.");
    EXPECT_EQ(t.Row(23), StatusRow(70, 70));
    EXPECT_EQ(t.clock.Now(), 500);
}

TEST(HealingPrompt, AKeyDuringARefusalPauseStartsTheNextAmount) {
    TestGame t;
    t.StartingPlayer();
    t.player().health = 50;
    t.terminal.Type("99\r").Type("2", 300).Type("5\r");
    Scene first{}, second{};
    t.Run([&] {
        first = HealingPrompt(t.game);
        second = HealingPrompt(t.game);
    });
    EXPECT_EQ(first, Scene::HealingPrompt);
    EXPECT_EQ(second, Scene::Street);
    EXPECT_EQ(t.Row(1), std::string(kPrompt) + " 25");
    EXPECT_EQ(t.Row(2), kMuchBetter);
    EXPECT_EQ(t.player().gold, 75);
    EXPECT_EQ(t.player().health, 75);
    EXPECT_EQ(t.clock.Now(), 300 + 1000);
}

TEST(Hospital, ShowsTheEntranceAndWaits) {
    TestGame t;
    t.StartingPlayer();
    const RunEnd end = t.PlayFrom(Scene::Hospital);
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(t.Row(1), " You walk in and are quickly escorted by a nurse.");
    EXPECT_EQ(t.Row(2), " What do you want to do?");
    EXPECT_EQ(t.Row(3), " 1) Get Healed  2) Leave");
    EXPECT_EQ(t.Row(23), StatusRow(100, 100));
}

}  // namespace
}  // namespace arenatown::testing
