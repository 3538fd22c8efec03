#include "play_game.h"

#include "arena/arena_gate.h"
#include "arena/fight.h"
#include "arena/run.h"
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

// In the order of the Scene enumeration.
constexpr SceneTable kScenes = {
    Town,      StoreFront,     ArmoryList,   ArmoryConfirm, Street,
    BloodBank, DonationPrompt, Hospital,     HealingPrompt, ArenaGate,
    Fight,     FightMenu,      PlayerAttack, CounterAttack, Run,
};

}  // namespace

void PlayGame(Game& game) { PlayFrom(game, StartUp(game)); }

void PlayFrom(Game& game, Scene first) { RunScenes(game, first, kScenes); }

const SceneTable& SceneFunctions() { return kScenes; }

}  // namespace arenatown
