/*
 * Keeps the cell grid in step with its per-row records: every write goes through Touch, which
 * gives the row a new version and forgets its fill. Scrolling moves these records along with the
 * cells.
 */
#include "console/screen.h"

namespace arenatown {

std::string Screen::RowText(int row) const {
    std::string text(kColumns, ' ');
    const auto& cells = cells_[row - 1];
    for (std::size_t column = 0; column < cells.size(); ++column) text[column] = cells[column].ch;
    return text;
}

std::string Screen::TrimmedRow(int row) const {
    std::string text = RowText(row);
    // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void Screen::FillRow(int row, Cell cell) {
    const auto index = static_cast<std::size_t>(row - 1);
    // A row already filled so keeps its version: clearing a mostly blank screen is cheap to follow.
    if (filled_[index] && fills_[index] == cell) return;
    cells_[index].fill(cell);
    Touch(row);
    // Must follow Touch, which has just cleared the flag.
    filled_[index] = true;
    fills_[index] = cell;
}

void Screen::WriteText(int row, int column, std::string_view text, Attribute attribute) {
    assert(IsCell(row, column) && text.size() <= static_cast<std::size_t>(kColumns + 1 - column));
    Touch(row);
    Cell* cell = &cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    for (char ch : text) *cell++ = Cell{ch, attribute};
}

void Screen::ScrollWindow(Cell blank) {
    // From the top down, so each row is copied before it is overwritten.
    for (int row = 1; row < kWindowRows; ++row) {
        cells_[row - 1] = cells_[row];
        versions_[row - 1] = versions_[row];
        filled_[row - 1] = filled_[row];
        fills_[row - 1] = fills_[row];
    }
    FillRow(kWindowRows, blank);
    ++scrolls_;
}

std::vector<std::string> FinalLines(const Screen& screen) {
    // An all-blank screen brings this down to 0 and gives no lines.
    int last = kRows;
    while (last > 0 && screen.TrimmedRow(last).empty()) --last;
    std::vector<std::string> lines;
    for (int row = 1; row <= last; ++row) lines.push_back(screen.TrimmedRow(row));
    return lines;
}

}  // namespace arenatown
