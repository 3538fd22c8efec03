#include "play_game.h"

#include <cstddef>

#include "arena/arena_gate.h"
#include "arena/fight.h"
#include "arena/run.h"
#include "console/program_exit.h"
#include "equipment/armory.h"
#include "game/scene_loop.h"
#include "game/start_up.h"
#include "town/blood_bank.h"
#include "town/hospital.h"
#include "town/store_front.h"
#include "town/street.h"
#include "town/town.h"

namespace arenatown {

namespace {

struct SceneEntry {
    Scene scene;
    SceneFunction function;
};

// Each entry names its scene, so the table is checked below rather than
// trusted to follow the order of the enumeration.
constexpr SceneEntry kEntries[] = {
    {Scene::Town, Town},
    {Scene::StoreFront, StoreFront},
    {Scene::ArmoryList, ArmoryList},
    {Scene::ArmoryConfirm, ArmoryConfirm},
    {Scene::Street, Street},
    {Scene::BloodBank, BloodBank},
    {Scene::DonationPrompt, DonationPrompt},
    {Scene::Hospital, Hospital},
    {Scene::HealingPrompt, HealingPrompt},
    {Scene::ArenaGate, ArenaGate},
    {Scene::Fight, Fight},
    {Scene::FightMenu, FightMenu},
    {Scene::PlayerAttack, PlayerAttack},
    {Scene::CounterAttack, CounterAttack},
    {Scene::Run, Run},
};

constexpr bool EveryEntryStandsAtItsScene() {
    if (std::size(kEntries) != static_cast<std::size_t>(kSceneCount)) return false;
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        // Only the scenes are compared: g++ with AddressSanitizer does not
        // take a function's address as a constant, and every entry names one.
        if (static_cast<std::size_t>(kEntries[i].scene) != i) return false;
    }
    return true;
}
static_assert(EveryEntryStandsAtItsScene(), "one entry per scene, in the order of the Scene enumeration");

constexpr SceneTable MakeSceneTable() {
    SceneTable table{};
    for (const SceneEntry& entry : kEntries) table[static_cast<std::size_t>(entry.scene)] = entry.function;
    return table;
}

constexpr SceneTable kScenes = MakeSceneTable();

}  // namespace

SceneFunction SceneFunctionOf(Scene scene) { return kScenes[static_cast<std::size_t>(scene)]; }

void PlayGame(Game& game) { PlayFrom(game, StartUp(game)); }

int PlayToTheEnd(Game& game) {
    auto play = [&game] { PlayGame(game); };
    const ProgramExit exit = RunUntilExit(play);
    game.console.Present(Wait::Ended(exit.reason));
    return exit.status;
}

void PlayFrom(Game& game, Scene first) { RunScenes(game, first, kScenes); }

}  // namespace arenatown
