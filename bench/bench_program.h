#pragma once

// What a program must do in the benchmark.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pty_session.h"

namespace arenatown::bench {

constexpr pty::Size kSize{24, 80};

struct Program {
    std::string name;
    std::string path;
    std::function<bool(pty::Session&)> firstScreen;
    // From the first screen to the prompt where the keys are measured.
    std::function<bool(pty::Session&)> toPrompt;
    // A key that leaves the screen as it is, for the program to redraw as it
    // sees fit (ours: "x" in the town; the peer: a count digit).
    std::string unforcedKey;
    // What makes the program repaint its whole screen (ours: a SIGWINCH; the peer: Ctrl+L).
    std::function<void(pty::Session&)> forceRepaint;
    size_t forcedInput = 0;  // the bytes that gives the program to read
    // Keys that draw a new screen, used in turn, each with its screen's test.
    std::vector<std::pair<std::string, std::function<bool(pty::Session&)>>> newScreenKeys;
    // Variables set in the program's environment.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // Only its start-up is timed (the floor program).
    bool startOnly = false;
};

inline pty::Options OptionsFor(const Program& p) {
    pty::Options options;
    options.program = p.path;
    options.size = kSize;
    options.environment = p.environment;
    options.spawn = true;
    return options;
}

}  // namespace arenatown::bench
