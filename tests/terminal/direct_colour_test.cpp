#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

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

struct Case {
    const char* name;
    const char* term;
    std::optional<std::string> colorterm;
    Shade background;
    Shade foreground;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class TownColours : public ::testing::TestWithParam<Case> {};

// The town's light grey on blue, in the PC's shades where the terminal says
// it takes any colour, and in the 256-colour palette's nearest elsewhere.
TEST_P(TownColours, AreThePcsWhereTheTerminalTakesDirectColour) {
    const Case& c = GetParam();
    Options options = GameOptions({}, c.term);
    if (c.colorterm) options.environment.emplace_back("COLORTERM", *c.colorterm);
    auto game = StartGame(options);
    ASSERT_TRUE(ToTown(*game, "y"));
    ASSERT_TRUE(game->WaitUntil([&] { return !game->At(25, 80).background.isDefault; })) << game->Dump();
    const Cell corner = game->At(25, 80);
    const Cell text = game->At(1, 2);
    EXPECT_TRUE(Shows(corner.background, c.background));
    EXPECT_TRUE(Shows(text.background, c.background));
    EXPECT_TRUE(Shows(text.foreground, c.foreground));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TownColours,
                         ::testing::Values(
                             // An entry whose setaf takes 0xRRGGBB, and one with setrgbf and setrgbb.
                             Case{"EntryWithRgb", "xterm-direct", std::nullopt, kPcBlue, kPcLightGrey},
                             Case{"EntryWithSetrgb", "xterm-kitty", std::nullopt, kPcBlue, kPcLightGrey},
                             Case{"SaidByColorterm", "xterm-256color", "truecolor", kPcBlue, kPcLightGrey},
                             Case{"SaidByColortermOnEight", "xterm", "24bit", kPcBlue, kPcLightGrey},
                             Case{"Palette", "xterm-256color", std::nullopt, kPaletteBlue, kPaletteGrey},
                             Case{"ColortermNamingNoDepth", "rxvt-unicode-256color", "rxvt-xpm", kPaletteBlue,
                                  kPaletteGrey}),
                         [](const auto& info) { return std::string(info.param.name); });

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
