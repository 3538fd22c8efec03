#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace arenatown {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// Rows 1 to kWindowRows scroll; the row below them never does.
inline constexpr int kWindowRows = 24;

// A PC text attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
using Attribute = std::uint8_t;

inline constexpr Attribute MakeAttribute(int foreground, int background, bool blink) {
    return static_cast<Attribute>((foreground & 0x0F) | ((background & 0x07) << 4) | (blink ? 0x80 : 0));
}
inline constexpr int Foreground(Attribute a) { return a & 0x0F; }
inline constexpr int Background(Attribute a) { return (a >> 4) & 0x07; }
inline constexpr bool Blinks(Attribute a) { return (a & 0x80) != 0; }

// Light grey on black, the colours the console starts with.
inline constexpr Attribute kInitialAttribute = MakeAttribute(7, 0, false);

struct Cell {
    char ch = ' ';
    Attribute attribute = kInitialAttribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};
// Cells equal as bytes are equal cells: screens compare with one memcmp.
static_assert(std::has_unique_object_representations_v<Cell> && sizeof(Cell) == 2);

// Where the cursor stands and how it shows. Column 81 is the state right
// after a character was written into column 80.
struct Cursor {
    int row = 1;
    int column = 1;
    bool visible = false;
    bool insertMode = false;  // shown as a block instead of the normal cursor
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

constexpr bool IsCell(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

// The 80x25 grid of cells, rows and columns numbered from 1.
class Screen {
public:
    // Counts as a change of the row: the cell may be written through it.
    Cell& At(int row, int column) {
        assert(IsCell(row, column));
        Touch(row);
        return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    const Cell& At(int row, int column) const {
        assert(IsCell(row, column));
        return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }

    // The characters of one row, all 80 of them.
    std::string RowText(int row) const;
    // The characters of one row without its trailing blanks.
    std::string TrimmedRow(int row) const;

    void FillRow(int row, Cell cell);
    // Writes `text` in `attribute` from (row, column) on; it must fit in the row.
    void WriteText(int row, int column, std::string_view text, Attribute attribute);
    // Moves rows 2 to 24 up by one and blanks row 24 with `blank`; row 25 stays.
    void ScrollWindow(Cell blank);
    // How often the window has scrolled since the screen was made: a front-end
    // that keeps an earlier copy can tell a row moved up from a row rewritten.
    std::uint64_t Scrolls() const { return scrolls_; }
    // Changes whenever the row may have changed, and moves with the row when
    // the window scrolls: a front-end that noted it can skip an unchanged row.
    // Never the same for two states of rows of this screen.
    std::uint64_t RowVersion(int row) const { return versions_[static_cast<std::size_t>(row - 1)]; }
    // The cell the row is known to hold in every column (a filled or cleared
    // row not written since), or none: then the row may still be one cell
    // throughout, and only its cells tell.
    const Cell* Fill(int row) const {
        const auto index = static_cast<std::size_t>(row - 1);
        return filled_[index] ? &fills_[index] : nullptr;
    }

    // Equal cells; the scroll history does not count. Every wait asks this
    // of the whole grid, so it is one memcmp rather than 2000 comparisons.
    friend bool operator==(const Screen& a, const Screen& b) {
        return std::memcmp(a.cells_.data(), b.cells_.data(), sizeof a.cells_) == 0;
    }

private:
    void Touch(int row) {
        versions_[static_cast<std::size_t>(row - 1)] = ++changes_;
        filled_[static_cast<std::size_t>(row - 1)] = false;
    }

    std::array<std::array<Cell, kColumns>, kRows> cells_{};
    std::uint64_t scrolls_ = 0;
    std::array<std::uint64_t, kRows> versions_{};
    std::uint64_t changes_ = 0;
    // Rows known to hold one cell throughout, and that cell; a new screen is blank.
    std::array<bool, kRows> filled_ = MakeFilled();
    std::array<Cell, kRows> fills_{};

    static constexpr std::array<bool, kRows> MakeFilled() {
        std::array<bool, kRows> all{};
        all.fill(true);
        return all;
    }
};

// The rows of a final screen as plain text, for the normal screen after the
// game: every row up to the last that is not blank, without trailing blanks.
std::vector<std::string> FinalLines(const Screen& screen);

}  // namespace arenatown
