/*
 * Checks the donation prompt where a retyped entry moves its message down and where a key
 * interrupts its closing pause, then the reception's screen. The prompt is called directly, so its
 * screen and the queued key can be inspected before another scene uses them. The reception is
 * reached by playing from its scene.
 */
#include "town/blood_bank.h"

#include <gtest/gtest.h>

#include <string>

#include "screens.h"
#include "test_game.h"

namespace arenatown::testing {
namespace {

constexpr const char* kPrompt = " How much blood do you want to donate?";
constexpr const char* kWouldDie = " You would die.";

TEST(DonationPrompt, ItsLineFollowsARetypedEntry) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("x\r100\r");
    t.Run([&] { DonationPrompt(t.game); });
    // The "x" is no number, so the question is asked again on row 4 and the refusal moves from row
    // 2 to row 5.
    EXPECT_EQ(t.Row(3), "Redo from start");
    EXPECT_EQ(t.Row(4), std::string(kPrompt) + " 100");
    EXPECT_EQ(t.Row(5), kWouldDie);
}

TEST(DonationPrompt, AKeyDuringTheClosingPauseIsLeftForTheStreet) {
    TestGame t;
    t.StartingPlayer();
    t.terminal.Type("50\r").Type(screens::kStreetToBloodBank, 500);
    Scene next{};
    t.Run([&] { next = DonationPrompt(t.game); });
    EXPECT_EQ(next, Scene::Street);
    EXPECT_EQ(t.clock.Now(), 500);
    // The key ended the pause without being consumed, so it is still the next one to be polled.
    EXPECT_EQ(t.console.PollKey(), screens::kStreetToBloodBank);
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
