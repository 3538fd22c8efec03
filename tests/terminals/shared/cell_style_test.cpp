#include "terminals/shared/cell_style.h"

#include <gtest/gtest.h>

#include <vector>

namespace arenatown {
namespace {

TEST(DepthFor, FollowsTheColoursTheTerminalHas) {
    EXPECT_EQ(DepthFor(false, 256), ColorDepth::None);
    EXPECT_EQ(DepthFor(true, 0), ColorDepth::None);
    EXPECT_EQ(DepthFor(true, 8), ColorDepth::Eight);
    EXPECT_EQ(DepthFor(true, 16), ColorDepth::Sixteen);
    EXPECT_EQ(DepthFor(true, 88), ColorDepth::Sixteen);
    EXPECT_EQ(DepthFor(true, 256), ColorDepth::Palette256);
    EXPECT_EQ(DepthFor(true, 1 << 24), ColorDepth::Palette256);
    // Direct colour wherever the terminal says it takes it and has colours at all.
    EXPECT_EQ(DepthFor(true, 8, true), ColorDepth::Direct);
    EXPECT_EQ(DepthFor(true, 256, true), ColorDepth::Direct);
    EXPECT_EQ(DepthFor(false, 256, true), ColorDepth::None);
}

TEST(StyleFor, ShowsPcColoursWithWhatTheTerminalHas) {
    struct Case {
        Attribute attribute;
        ColorDepth depth;
        CellStyle expected;
    };
    const CellStyle plain{};
    const Case cases[] = {
        // The initial light grey on black is the terminal's own colours, at every depth.
        {0x07, ColorDepth::Palette256, plain},
        {0x07, ColorDepth::Sixteen, plain},
        {0x07, ColorDepth::Eight, plain},
        {0x87, ColorDepth::Eight, CellStyle{-1, -1, false, true}},
        // Light grey on blue.
        {0x17, ColorDepth::Palette256, CellStyle{248, 19, false, false}},
        {0x17, ColorDepth::Sixteen, CellStyle{7, 4, false, false}},
        {0x17, ColorDepth::Eight, CellStyle{7, 4, false, false}},
        // The PC counts blue-green-red, terminals red-green-blue: brown is yellow's dark half.
        {MakeAttribute(4, 6, false), ColorDepth::Eight, CellStyle{1, 3, false, false}},
        {MakeAttribute(3, 0, false), ColorDepth::Sixteen, CellStyle{6, 0, false, false}},
        // Bright foregrounds: colours 8 to 15, or bold where there are only 8.
        {MakeAttribute(15, 1, false), ColorDepth::Sixteen, CellStyle{15, 4, false, false}},
        {MakeAttribute(15, 1, false), ColorDepth::Eight, CellStyle{7, 4, true, false}},
        {MakeAttribute(14, 1, true), ColorDepth::Sixteen, CellStyle{11, 4, false, true}},
        {MakeAttribute(9, 0, false), ColorDepth::Palette256, CellStyle{63, 16, false, false}},
        // The PC's own shades, from its palette: light grey on blue, brown, light red on black.
        {0x07, ColorDepth::Direct, plain},
        {0x17, ColorDepth::Direct, CellStyle{0xAAAAAA, 0x0000AA, false, false}},
        {MakeAttribute(6, 0, true), ColorDepth::Direct, CellStyle{0xAA5500, 0x000000, false, true}},
        {MakeAttribute(12, 7, false), ColorDepth::Direct, CellStyle{0xFF5555, 0xAAAAAA, false, false}},
        // No colours: plain text, blink kept.
        {0x17, ColorDepth::None, plain},
        {MakeAttribute(14, 1, true), ColorDepth::None, CellStyle{-1, -1, false, true}},
    };
    for (const Case& c : cases) {
        const CellStyle got = StyleFor(c.attribute, c.depth);
        EXPECT_EQ(got, c.expected) << "attribute " << int{c.attribute} << " depth "
                                   << static_cast<int>(c.depth) << ": got " << got.foreground << "/"
                                   << got.background << " bold " << got.bold << " blink " << got.blink;
    }
}

TEST(NearestPaletteEntry, PicksFixedEntriesCloseToEachPcShade) {
    // Black, blue, light grey, dark grey, white: the cube and the grey ramp.
    EXPECT_EQ(NearestPaletteEntry(0), 16);
    EXPECT_EQ(NearestPaletteEntry(1), 19);
    EXPECT_EQ(NearestPaletteEntry(7), 248);
    EXPECT_EQ(NearestPaletteEntry(8), 240);
    EXPECT_EQ(NearestPaletteEntry(15), 231);
    std::vector<int> entries;
    for (int pc = 0; pc < 16; ++pc) {
        const int entry = NearestPaletteEntry(pc);
        EXPECT_GE(entry, 16) << "PC colour " << pc;
        EXPECT_LE(entry, 255) << "PC colour " << pc;
        for (int other : entries) EXPECT_NE(entry, other) << "PC colour " << pc;
        entries.push_back(entry);
    }
}

}  // namespace
}  // namespace arenatown
