#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arena/adversary_table.h"
#include "arena/arena_gate.h"
#include "arena/fight.h"
#include "arena/run.h"
#include "test_game.h"

namespace arenatown::testing {

// What stood on the screen during one pause, and how long the pause was.
struct PauseShown {
    Screen screen;
    Millis length;
};

// The exchange's lines are cleared away before the fight menu waits, but each
// of them stood on the screen through a pause: this terminal keeps those.
class RecordingTerminal : public ScriptedTerminal {
public:
    explicit RecordingTerminal(VirtualClock& clock) : ScriptedTerminal(clock), clock_(clock) {}

    void WaitForInput(std::optional<Millis> deadline) override {
        // A pause presents once and may wait more than once.
        if (deadline && Presents() != recordedPresent_) {
            recordedPresent_ = Presents();
            pauses_.push_back(PauseShown{Presented(), *deadline - clock_.Now()});
        }
        ScriptedTerminal::WaitForInput(deadline);
    }

    const std::vector<PauseShown>& Pauses() const { return pauses_; }

private:
    VirtualClock& clock_;
    std::vector<PauseShown> pauses_;
    int recordedPresent_ = -1;
};

// A game placed in the arena, on the virtual clock with scripted rolls.
struct ArenaGame : TestGameWith<RecordingTerminal> {
    ArenaGame() { StartingPlayer(); }

    // How a run through the arena's stages ended.
    struct End {
        RunEnd run;
        // The scene outside the arena it moved to, if it left.
        std::optional<Scene> left;
    };

    // Stands before a fresh adversary of `kind`, as the fight's entry leaves it.
    void Face(AdversaryKind kind) {
        game.adversary.kind = static_cast<float>(kind);
        game.adversary.health = AdversaryRowOf(game.adversary.kind).startingHealth;
    }

    // Plays the arena's scenes from `first`, through the game's own scene
    // table, until the game leaves the arena, ends, or waits with the script
    // used up. The scenes outside are not entered, so the result does not
    // depend on them.
    End Play(Scene first) {
        End end;
        end.run = Run([&] {
            Scene scene = first;
            while (InTheArena(scene)) scene = SceneFunctionOf(scene)(game);
            end.left = scene;
        });
        return end;
    }

    static bool InTheArena(Scene scene) {
        switch (scene) {
            case Scene::ArenaGate:
            case Scene::Fight:
            case Scene::FightMenu:
            case Scene::PlayerAttack:
            case Scene::CounterAttack:
            case Scene::Run:
                return true;
            default:
                return false;
        }
    }

    // One scene or stage: the scene it names next, if it got that far.
    std::optional<Scene> Stage(Scene (*stage)(Game&), RunEnd* how = nullptr) {
        std::optional<Scene> next;
        const RunEnd run = Run([&] { next = stage(game); });
        if (how) *how = run;
        return next;
    }

    // Rows `first` to `last` of the screen, trimmed.
    std::vector<std::string> Rows(int first, int last) const { return RowsOf(console.screen(), first, last); }
    std::vector<std::string> PauseRows(std::size_t pause, int first, int last) const {
        return RowsOf(terminal.Pauses().at(pause).screen, first, last);
    }
    std::vector<Millis> PauseLengths() const {
        std::vector<Millis> lengths;
        for (const PauseShown& pause : terminal.Pauses()) lengths.push_back(pause.length);
        return lengths;
    }

    static std::vector<std::string> RowsOf(const Screen& screen, int first, int last) {
        std::vector<std::string> rows;
        for (int row = first; row <= last; ++row) rows.push_back(screen.TrimmedRow(row));
        return rows;
    }
};

inline constexpr const char* kMenuQuestion = " What do you want to do?";
inline constexpr const char* kMenuChoices = " 1) Attack  2) Equip  3) Run";

}  // namespace arenatown::testing
