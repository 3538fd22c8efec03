/*
 * Pins down SeededRandom: the constructor's seed decides the rolls, while the time passed to Seed
 * does not change them. Each call to Seed still moves on to a new sequence.
 */
#include "console/seeded_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace arenatown {
namespace {

// Three seedings, each followed by four rolls, as fight stages do.
std::vector<float> Rolls(SeededRandom& random, std::uint64_t timeOfDay) {
    std::vector<float> rolls;
    for (int stage = 0; stage < 3; ++stage) {
        random.Seed(timeOfDay + static_cast<std::uint64_t>(stage) * 1'000'000);
        for (int i = 0; i < 4; ++i) rolls.push_back(random.Next());
    }
    return rolls;
}

TEST(SeededRandom, TheSameSeedGivesTheSameRollsWhateverTheTime) {
    SeededRandom first(1), second(1);
    EXPECT_EQ(Rolls(first, 5), Rolls(second, 86'000'000'000'000));
}

TEST(SeededRandom, EachSeedingAndEachSeedStartsAFreshSequence) {
    SeededRandom random(1);
    random.Seed(0);
    const float afterFirst = random.Next();
    // The same time is passed twice, so only the act of seeding again can make the next roll
    // differ.
    random.Seed(0);
    EXPECT_NE(random.Next(), afterFirst);

    SeededRandom one(1), two(2);
    EXPECT_NE(Rolls(one, 0), Rolls(two, 0));
    // The half-open range matters to callers that scale a roll: 1.0 itself must not come up.
    for (float roll : Rolls(one, 0)) {
        EXPECT_GE(roll, 0.0f);
        EXPECT_LT(roll, 1.0f);
    }
}

}  // namespace
}  // namespace arenatown
