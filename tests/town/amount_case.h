#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "test_game.h"

namespace arenatown::testing {

// One typed amount at the blood bank's or the hospital's prompt, and what it
// must lead to.
struct AmountCase {
    const char* name;
    std::int16_t gold, health;
    const char* typed;  // Enter follows
    const char* line;   // on row 2, "" for none
    std::int16_t goldAfter, healthAfter;
    Scene next;
    Millis paused;
};

inline void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

// Plays the case at `prompt`, a scene that asks with `promptText` on row 1.
inline void CheckAmount(Scene (*prompt)(Game&), const std::string& promptText, const AmountCase& c) {
    TestGame t;
    t.StartingPlayer();
    t.player().gold = c.gold;
    t.player().health = c.health;
    t.terminal.Type(std::string(c.typed) + "\r");
    bool returned = false;
    Scene next{};
    const RunEnd end = t.Run([&] {
        next = prompt(t.game);
        returned = true;
    });
    ASSERT_FALSE(end.exited);
    ASSERT_TRUE(returned);
    EXPECT_EQ(next, c.next);
    std::string row1 = promptText + " " + c.typed;
    while (row1.back() == ' ') row1.pop_back();
    EXPECT_EQ(t.Row(1), row1);
    EXPECT_EQ(t.Row(2), c.line);
    EXPECT_EQ(t.player().gold, c.goldAfter);
    EXPECT_EQ(t.player().health, c.healthAfter);
    EXPECT_EQ(t.clock.Now(), c.paused);
    // The prompt screen keeps the figures it was drawn with.
    EXPECT_EQ(t.Row(23), StatusRow(c.gold, c.health));
}

}  // namespace arenatown::testing
