#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "real_game.h"

namespace arenatown::pty {
namespace {

// A palette entry, or (index -1) a colour by its red, green and blue.
struct Shade {
    int index;
    int red = 0, green = 0, blue = 0;
};

// The emulator's palette is its own: an entry is told by its number alone.
::testing::AssertionResult Shows(const Color& color, const Shade& shade) {
    const bool same = shade.index >= 0 ? color.index == shade.index
                                       : color.index == -1 && !color.isDefault && color.red == shade.red &&
                                             color.green == shade.green && color.blue == shade.blue;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(color);
}

// The PC's blue and light grey, exactly, and the palette's entries nearest them.
constexpr Shade kPcBlue{-1, 0, 0, 170};
constexpr Shade kPcLightGrey{-1, 170, 170, 170};
constexpr Shade kPaletteBlue{19};
constexpr Shade kPaletteGrey{248};

// A terminal entry of its own, compiled once into a scratch database that
// goes when the tests end: one that says it takes direct colour by Tc
// alone, as tmux's users write them.
std::string gTcOnlyFolder;

const std::string& TcOnlyDatabase() {
    static const bool compiled = [] {
        char name[] = "/tmp/arenatown-terminfo-XXXXXX";
        if (mkdtemp(name) == nullptr) return false;
        gTcOnlyFolder = name;
        std::atexit([] { std::filesystem::remove_all(gTcOnlyFolder); });
        const std::string source = gTcOnlyFolder + "/tc.src";
        std::ofstream(source)
            << "xterm-256color-tc|xterm-256color with Tc alone,\n\tTc, use=xterm-256color,\n";
        const std::string compile = "tic -x -o " + gTcOnlyFolder + " " + source + " 2>/dev/null";
        return std::system(compile.c_str()) == 0;
    }();
    static const std::string none;
    return compiled ? gTcOnlyFolder : none;
}

using Variables = std::vector<std::pair<std::string, std::string>>;
const std::pair<std::string, std::string> kTrueColour{"COLORTERM", "truecolor"};
const std::pair<std::string, std::string> kInScreen{"STY", "1.pts-0.host"};
const std::pair<std::string, std::string> kInTmux{"TMUX", "/tmp/tmux-0/default,1,0"};

struct Case {
    const char* name;
    const char* term;
    Variables environment;
    Shade background;
    Shade foreground;
    bool tcOnlyEntry = false;  // TERM is looked up in TcOnlyDatabase
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class TownColours : public ::testing::TestWithParam<Case> {};

// The town's light grey on blue, in the PC's shades where the terminal that
// reads the bytes takes any colour, and in the 256-colour palette's nearest elsewhere.
TEST_P(TownColours, AreThePcsWhereTheTerminalTakesDirectColour) {
    const Case& c = GetParam();
    Options options = GameOptions({}, c.term);
    for (const auto& [name, value] : c.environment) options.environment.emplace_back(name, value);
    if (c.tcOnlyEntry) {
        ASSERT_FALSE(TcOnlyDatabase().empty()) << "tic could not compile the entry";
        options.environment.emplace_back("TERMINFO", TcOnlyDatabase());
    }
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game, "y"));
    ASSERT_TRUE(game->WaitUntil([&] { return !game->At(25, 80).background.isDefault; })) << game->Dump();
    const Cell corner = game->At(25, 80);
    const Cell text = game->At(1, 2);
    EXPECT_TRUE(Shows(corner.background, c.background));
    EXPECT_TRUE(Shows(text.background, c.background));
    EXPECT_TRUE(Shows(text.foreground, c.foreground));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TownColours,
    ::testing::Values(
        // An entry whose setaf takes 0xRRGGBB, one with setrgbf and setrgbb, one with Tc alone.
        Case{"EntryWithRgb", "xterm-direct", {}, kPcBlue, kPcLightGrey},
        Case{"EntryWithSetrgb", "xterm-kitty", {}, kPcBlue, kPcLightGrey},
        Case{"EntryWithTc", "xterm-256color-tc", {}, kPcBlue, kPcLightGrey, true},
        Case{"SaidByColorterm", "xterm-256color", {kTrueColour}, kPcBlue, kPcLightGrey},
        Case{"SaidByColortermOnEight", "xterm", {{"COLORTERM", "24bit"}}, kPcBlue, kPcLightGrey},
        Case{"Palette", "xterm-256color", {}, kPaletteBlue, kPaletteGrey},
        Case{"ColortermNamingNoDepth",
             "rxvt-unicode-256color",
             {{"COLORTERM", "rxvt-xpm"}},
             kPaletteBlue,
             kPaletteGrey},
        // Inside GNU screen COLORTERM is the outer terminal's: screen drops direct colour.
        Case{"ScreenWithColorterm", "screen-256color", {kTrueColour, kInScreen}, kPaletteBlue, kPaletteGrey},
        Case{"ScreenWithoutColorterm", "screen-256color", {kInScreen}, kPaletteBlue, kPaletteGrey},
        // tmux passes direct colour on, or turns it into its palette's nearest itself.
        Case{"TmuxWithColorterm", "tmux-256color", {kTrueColour, kInTmux}, kPcBlue, kPcLightGrey},
        Case{"TmuxOfTheScreenType", "screen-256color", {kTrueColour, kInTmux}, kPcBlue, kPcLightGrey},
        // Screen inside tmux: TMUX is inherited, TERM and STY are screen's.
        Case{"ScreenInsideTmux",
             "screen-256color",
             {kTrueColour, kInTmux, kInScreen},
             kPaletteBlue,
             kPaletteGrey},
        Case{"Alacritty", "alacritty", {kTrueColour}, kPcBlue, kPcLightGrey}),
    [](const auto& info) { return std::string(info.param.name); });

// In GNU screen itself, started from a terminal that says it takes any
// colour, as kitty and alacritty say by default: the town is blue as screen
// shows it, not the black and white of direct colours that screen drops.
TEST(TownColours, AreBlueInsideGnuScreenStartedFromADirectColourTerminal) {
    constexpr const char* kScreen = "/usr/bin/screen";
    ASSERT_EQ(access(kScreen, X_OK), 0) << "GNU screen is missing: make deps installs it";
    char folder[] = "/tmp/arenatown-screen-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // No settings of the user's, and sockets of its own. A screen left
    // attached to nothing when the test's terminal closes would keep its
    // game running for good: it is told to end with its terminal instead.
    const std::string settings = std::string(folder) + "/screenrc";
    std::ofstream(settings) << "autodetach off\n";
    Options options = GameOptions({}, "xterm-256color");
    options.program = kScreen;
    options.arguments = {"-q", "-c", settings, ARENATOWN_BINARY};
    options.environment = {{"COLORTERM", "truecolor"}, {"SCREENDIR", std::string(folder)}};
    {
        auto game = StartGame(options);
        ASSERT_TRUE(ToTown(*game, "y"));
        EXPECT_TRUE(game->WaitUntil([&] { return IsBlue(game->At(25, 80).background); }))
            << Describe(game->At(25, 80).background);
        EXPECT_TRUE(IsLightGrey(game->At(1, 2).foreground)) << Describe(game->At(1, 2).foreground);
    }
    // screen takes its socket away as it ends, perhaps while the folder is
    // being emptied: that is a removal that failed only because it was done.
    std::error_code removal;
    for (int attempt = 0; attempt < 3; ++attempt)
        if (std::filesystem::remove_all(folder, removal) != static_cast<std::uintmax_t>(-1)) break;
}

// A terminal without colours gets none, whatever COLORTERM says.
TEST(TownColours, StayTheTerminalsOwnWithoutColoursInItsEntry) {
    Options options = GameOptions({}, "vt100");
    options.environment.emplace_back("COLORTERM", "truecolor");
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game, "y"));
    EXPECT_TRUE(game->At(25, 80).background.isDefault);
    EXPECT_EQ(game->Transcript().find("\x1b[48;2;"), std::string::npos);
}

}  // namespace
}  // namespace arenatown::pty
