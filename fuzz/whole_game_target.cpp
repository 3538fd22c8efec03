#include "whole_game_target.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

#include "game/scene_loop.h"
#include "game/start_up.h"
#include "invariants.h"
#include "play_game.h"
#include "player_input.h"
#include "test_game.h"

namespace arenatown::fuzz {

namespace {

// The scripted terminal, checking every screen it is given and bounding the
// work between screens and keys.
class WatchingTerminal : public testing::ScriptedTerminal {
public:
    using ScriptedTerminal::ScriptedTerminal;

    void Watch(const Player& player) { player_ = &player; }
    void StartUpOver() { watch_.StartUpOver(); }
    void SceneBegins(Scene scene) {
        steps_.Work("a scene began");
        visited_[static_cast<std::size_t>(scene)] = true;
    }
    const std::array<bool, kSceneCount>& Visited() const { return visited_; }

    // The checks read the screen where it is; the copy the scripted terminal
    // keeps of it is for tests that look afterwards, and costs a tenth of a run.
    void Present(const Screen& screen, const Cursor& cursor, Wait wait) override {
        steps_.Progress();
        watch_.Presented(screen, cursor, wait, *player_);
    }
    void TakeKeys(KeyQueue& keys) override {
        if (keys.Size() < queuedAfterTake_) {
            steps_.Progress();
        } else {
            steps_.Work("keys were taken");
        }
        ScriptedTerminal::TakeKeys(keys);
        queuedAfterTake_ = keys.Size();
    }
    void WaitForInput(std::optional<Millis> deadline) override {
        steps_.Work("the game waited for input");
        ScriptedTerminal::WaitForInput(deadline);
    }
    void Beep() override {
        steps_.Work("a beep");
        ScriptedTerminal::Beep();
    }

private:
    const Player* player_ = nullptr;
    GameWatch watch_;
    StepBound steps_;
    std::size_t queuedAfterTake_ = 0;
    std::array<bool, kSceneCount> visited_{};
};

using WatchedGame = testing::TestGameWith<WatchingTerminal>;

// Scene functions are plain pointers, so the game being watched is found here.
WatchedGame* watched = nullptr;

template <std::size_t I>
Scene WatchedScene(Game& game) {
    watched->terminal.SceneBegins(static_cast<Scene>(I));
    return SceneFunctionOf(static_cast<Scene>(I))(game);
}

template <std::size_t... I>
constexpr SceneTable WatchedScenes(std::index_sequence<I...>) {
    return SceneTable{&WatchedScene<I>...};
}

constexpr SceneTable kWatchedScenes = WatchedScenes(std::make_index_sequence<kSceneCount>());

// Start-up and the scenes, as the program plays them, with the moment start-up
// hands over to the scenes made known to the checks.
void Play(WatchedGame& t) {
    const Scene first = StartUp(t.game);
    t.terminal.StartUpOver();
    RunScenes(t.game, first, kWatchedScenes);
}

// Runs `body`, turning every way it can end into the outcome.
template <typename F>
void Guard(GameOutcome& outcome, F&& body) {
    try {
        body();
    } catch (const InvariantBreach& breach) {
        outcome.breach = breach.what;
    } catch (const std::exception& e) {
        outcome.breach = std::string("an exception: ") + e.what();
    } catch (...) {
        outcome.breach = "an exception other than the program's exit";
    }
}

}  // namespace

GameOutcome PlayWholeGame(std::span<const std::uint8_t> input) {
    const PlayerInput player = ReadPlayerInput(input);
    auto t = std::make_unique<WatchedGame>();
    for (const TimedKey& key : player.keys) t->terminal.Press(key.key, key.delay);
    for (float roll : player.rolls) t->rolls.Queue({roll});
    t->terminal.Watch(t->game.player);
    watched = t.get();

    GameOutcome outcome;
    Guard(outcome, [&] {
        try {
            Play(*t);
        } catch (const ProgramExit& exit) {
            outcome.exited = true;
            outcome.died = ShowsDeath(t->console.screen(), t->console.cursor());
            if (exit.status != 0) throw InvariantBreach{"the exit status is " + std::to_string(exit.status)};
            // As the program does on its way out, so that the last screen is checked too.
            t->console.Present(Wait{Wait::Kind::End});
        } catch (const testing::ScriptEnded&) {
        }
    });
    outcome.visited = t->terminal.Visited();
    outcome.player = t->game.player;
    watched = nullptr;
    return outcome;
}

}  // namespace arenatown::fuzz
