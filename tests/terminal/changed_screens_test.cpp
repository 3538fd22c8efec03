#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>

#include "real_game.h"
#include "screen_snapshot.h"

namespace arenatown::pty {
namespace {

using namespace std::chrono_literals;

// Once the game has repainted the whole terminal, from scratch, after a
// window change to the same size.
::testing::AssertionResult RepaintedWhole(Session& session) {
    const std::size_t before = session.Transcript().size();
    session.Signal(SIGWINCH);
    if (!session.WaitUntil([&] { return session.Transcript().size() > before; }))
        return ::testing::AssertionFailure() << "no repaint after a window change";
    session.WaitQuiet(30ms);
    return ::testing::AssertionSuccess();
}

// What each screen change sent to the terminal leaves it showing exactly
// what painting the whole screen afresh shows.
::testing::AssertionResult SameAsRepainted(Session& session, const char* step) {
    session.WaitQuiet(30ms);
    const Snapshot changed = Take(session);
    if (auto repainted = RepaintedWhole(session); !repainted) return repainted << " at " << step;
    const std::string difference = Difference(changed, Take(session));
    if (!difference.empty())
        return ::testing::AssertionFailure() << step << ": " << difference << "\n" << session.Dump();
    return ::testing::AssertionSuccess();
}

struct Case {
    const char* name;
    const char* term;
    Size size;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class ChangedScreens : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedScreens, ShowWhatAWholeRepaintShows) {
    const Case& c = GetParam();
    auto game = StartGame(GameOptions(c.size, c.term));
    ASSERT_TRUE(ToTown(*game, "y"));
    EXPECT_TRUE(SameAsRepainted(*game, "town"));
    game->Send(text::kTownToStreet);
    ASSERT_TRUE(ShowsRow(*game, 4, text::kStreetChoices));
    EXPECT_TRUE(SameAsRepainted(*game, "street"));
    game->Send(text::kStreetToTown);
    ASSERT_TRUE(ShowsRow(*game, 1, text::kTown));
    EXPECT_TRUE(SameAsRepainted(*game, "town again"));
    ASSERT_TRUE(TownToArmoryList(*game));
    EXPECT_TRUE(SameAsRepainted(*game, "armory list"));
    game->Send("123");
    ASSERT_TRUE(game->WaitUntil(
        [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "123"; }));
    game->Send("\x7f\x7f");
    ASSERT_TRUE(game->WaitUntil(
        [&] { return TypedAfter(*game, text::kArmoryPromptRow, text::kChooseNumber) == "1"; }));
    EXPECT_TRUE(SameAsRepainted(*game, "typed and erased"));
}

// Colours at each depth, bright ones by bold on eight, none at all; erasing
// to the line's end only where that reaches no cell beside the console.
INSTANTIATE_TEST_SUITE_P(Terminals, ChangedScreens,
                         ::testing::Values(Case{"Palette256", "xterm-256color", {24, 80}},
                                           Case{"DirectColour", "xterm-kitty", {25, 80}},
                                           Case{"EightColours", "xterm", {25, 80}},
                                           Case{"LinuxConsole", "linux", {25, 80}},
                                           Case{"NoColours", "vt100", {24, 80}},
                                           Case{"WiderAndTaller", "xterm-256color", {30, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arenatown::pty
