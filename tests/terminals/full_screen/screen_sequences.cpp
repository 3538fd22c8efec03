#include "screen_sequences.h"

#include <cstdint>

namespace arenatown::testing {
namespace {

// A small deterministic generator: the same screens on every run.
struct Lcg {
    std::uint32_t state;
    int Next(int bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
    }
};

int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }

// Letters, blanks and a few of the PC's upper half, never the same twice in a row.
char Glyph(int i) {
    if (i % 7 == 0) return ' ';
    if (i % 11 == 0) return static_cast<char>(0xB0 + i % 48);
    return static_cast<char>('a' + i % 26);
}

void ForEachCell(Screen& screen, void (*set)(int i, Cell& cell)) {
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) set(Index(row, column), screen.At(row, column));
}

// All 256 attributes, each beside many others, then each one step on.
void EveryAttribute(int frame, Screen& screen, Cursor&) {
    if (frame == 0)
        ForEachCell(screen, [](int i, Cell& cell) {
            cell = Cell{Glyph(i), static_cast<Attribute>(i * 97 % 256)};
        });
    else
        ForEachCell(screen, [](int, Cell& cell) { ++cell.attribute; });
}

// Bright and blinking foregrounds, then the same cells dim or plain.
void BrightToPlain(int frame, Screen& screen, Cursor&) {
    switch (frame) {
        case 0:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell = Cell{Glyph(i + 1), MakeAttribute(8 + i % 8, i / 80 % 8, i / 80 % 2 == 1)};
            });
            break;
        case 1:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell.attribute = i / 3 % 2 == 0 ? kInitialAttribute
                                                : MakeAttribute(Foreground(cell.attribute) & 7,
                                                                Background(cell.attribute), false);
            });
            break;
        default:
            ForEachCell(screen, [](int, Cell& cell) { cell.attribute = kInitialAttribute; });
            break;
    }
}

// Coloured backgrounds, then black ones under coloured text, then plain.
void ColourToBlack(int frame, Screen& screen, Cursor&) {
    switch (frame) {
        case 0:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell = Cell{Glyph(i + 2), MakeAttribute(i % 16, 1 + i / 5 % 7, false)};
            });
            break;
        case 1:
            ForEachCell(screen,
                        [](int i, Cell& cell) { cell.attribute = MakeAttribute(i / 2 % 16, 0, false); });
            break;
        default:
            ForEachCell(screen, [](int i, Cell& cell) {
                cell.attribute = i % 3 == 0 ? MakeAttribute(15, 0, false) : kInitialAttribute;
            });
            break;
    }
}

// The last cell of the terminal, which scrolls some terminals when written.
void BottomRightCell(int frame, Screen& screen, Cursor& cursor) {
    constexpr Cell kCorners[] = {{'Z', MakeAttribute(14, 4, false)},
                                 {' ', MakeAttribute(7, 1, false)},
                                 {'Q', MakeAttribute(15, 0, true)}};
    cursor.visible = false;
    if (frame == 0) {
        screen.FillRow(kRows, Cell{' ', MakeAttribute(0, 3, false)});
        return;
    }
    screen.At(kRows, kColumns) = kCorners[(frame - 1) % 3];
    screen.At(kRows - 1, kColumns) = Cell{static_cast<char>('A' + frame), MakeAttribute(frame, 0, false)};
    screen.At(kRows, kColumns - 1) = Cell{static_cast<char>('a' + frame), MakeAttribute(9, frame % 8, false)};
}

// Small changes at both ends of a row with the cursor already in it, and
// the cursor at column 1, 80 and past it.
void CursorAtTheEdges(int frame, Screen& screen, Cursor& cursor) {
    constexpr int kChanged[] = {1, 2, 3, 40, 78, 79, 80};
    constexpr int kCursorColumns[] = {1, 80, 81, 2, 1, 79};
    const int row = 1 + frame * 7 % kRows;
    for (int k = 0; k < 7; ++k) {
        const int column = kChanged[(frame + k) % 7];
        if (k < 2 + frame % 3)
            screen.At(row, column) = Cell{Glyph(frame + column), static_cast<Attribute>(frame * 29 + column)};
    }
    cursor = Cursor{row, kCursorColumns[frame % 6], true, frame % 2 == 1};
    if (frame % 5 == 4) cursor.row = kRows;
}

// Random changes: single cells, runs, rows of coloured blanks, blank
// bottoms, and a cursor anywhere.
void Scattered(int frame, Screen& screen, Cursor& cursor) {
    Lcg random{static_cast<std::uint32_t>(frame) * 2654435761u + 1};
    const Attribute few[] = {kInitialAttribute, MakeAttribute(7, 1, false), MakeAttribute(15, 1, false),
                             MakeAttribute(0, 7, false), MakeAttribute(12, 0, true)};
    const auto attribute = [&] {
        return random.Next(3) == 0 ? static_cast<Attribute>(random.Next(256)) : few[random.Next(5)];
    };
    const int changes = 1 + random.Next(30);
    for (int k = 0; k < changes; ++k) {
        const int row = 1 + random.Next(kRows);
        const int column = 1 + random.Next(kColumns);
        const int length = random.Next(4) == 0 ? 1 + random.Next(kColumns - column + 1) : 1;
        const Cell cell{random.Next(3) == 0 ? ' ' : Glyph(random.Next(1000)), attribute()};
        for (int c = column; c < column + length; ++c) screen.At(row, c) = cell;
    }
    switch (random.Next(6)) {
        case 0:
            screen.FillRow(1 + random.Next(kRows), Cell{' ', attribute()});
            break;
        case 1: {
            const Cell blank{' ', attribute()};
            for (int row = 1 + random.Next(kRows); row <= kRows; ++row) screen.FillRow(row, blank);
            break;
        }
        default:
            break;
    }
    cursor = Cursor{1 + random.Next(kRows), 1 + random.Next(kColumns + 1), random.Next(4) != 0,
                    random.Next(2) == 0};
}

constexpr Sequence kSequences[] = {
    {"EveryAttribute", 2, EveryAttribute},      {"BrightToPlain", 3, BrightToPlain},
    {"ColourToBlack", 3, ColourToBlack},        {"BottomRightCell", 7, BottomRightCell},
    {"CursorAtTheEdges", 24, CursorAtTheEdges}, {"Scattered", 60, Scattered},
};

}  // namespace

std::span<const Sequence> ScreenSequences() { return kSequences; }

}  // namespace arenatown::testing
