/*
 * Plays from the hospital's scene with no keys typed, so the entrance screen stays up, and checks
 * its three rows and the status line.
 */
#include "town/hospital.h"

#include <gtest/gtest.h>

#include "test_game.h"

namespace arenatown::testing {
namespace {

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
