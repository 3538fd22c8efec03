#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "corpus_file.h"
#include "whole_game_target.h"

namespace arenatown::fuzz {
namespace {

// What a seed of the whole game is kept for: if the game changes under it, the
// seed no longer leads the fuzzer where its name says.
struct SeedCase {
    std::string name;
    bool exited;
    bool died;
    std::optional<Scene> reaches;
    int gold;
    int health;
    friend void PrintTo(const SeedCase& seed, std::ostream* out) { *out << seed.name; }
};

class WholeGameSeed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(WholeGameSeed, EndsAsItsNameSays) {
    const SeedCase& seed = GetParam();
    const GameOutcome outcome =
        PlayWholeGame(ReadBytes(std::string(ARENATOWN_FUZZ_DIR) + "/corpus/whole_game/" + seed.name));
    EXPECT_FALSE(outcome.breach.has_value()) << outcome.breach.value_or("");
    EXPECT_EQ(outcome.exited, seed.exited);
    EXPECT_EQ(outcome.died, seed.died);
    if (seed.reaches) {
        EXPECT_TRUE(outcome.Visited(*seed.reaches));
    }
    EXPECT_EQ(outcome.player.gold, seed.gold);
    EXPECT_EQ(outcome.player.health, seed.health);
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, WholeGameSeed,
    ::testing::Values(
        // buy a long sword, win a fight against the chimaera, heal, leave
        SeedCase{"typical_pass", true, false, Scene::HealingPrompt, 45, 100},
        // three blows of the dragon
        SeedCase{"death", true, true, Scene::CounterAttack, 100, -17},
        // every refusal of the blood bank, the hospital and the armory
        SeedCase{"refusals", true, false, Scene::ArmoryConfirm, 44, 51},
        // chain armour and the spiked shield: a blow deflected and blocked, a kill by the spikes
        SeedCase{"spiked_shield_fight", true, false, Scene::CounterAttack, 25, 32},
        // a failed escape, then a good one
        SeedCase{"running_away", true, false, Scene::Run, 100, 95},
        SeedCase{"hotkeys", true, false, Scene::ArenaGate, 100, 100},
        // every key but y and n at the colour question; Escape at the instructions
        SeedCase{"colour_question_junk", true, false, std::nullopt, 0, 0},
        // the typical pass with every key typed ahead
        SeedCase{"typed_ahead", false, false, Scene::HealingPrompt, 45, 100},
        SeedCase{"break_while_typing", true, false, Scene::DonationPrompt, 100, 100}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace arenatown::fuzz
