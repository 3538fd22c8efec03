#pragma once

namespace arenatown {

// The scenes of the game, and the stages of the fight, each a function that
// names the scene to go to next.
enum class Scene {
    Town,
    StoreFront,
    ArmoryList,
    ArmoryConfirm,
    Street,
    BloodBank,
    DonationPrompt,
    Hospital,
    HealingPrompt,
    ArenaGate,
    Fight,
    FightMenu,
    PlayerAttack,
    CounterAttack,
    Run,
};

inline constexpr int kSceneCount = static_cast<int>(Scene::Run) + 1;

}  // namespace arenatown
