#include "console/screen.h"

namespace arenatown {

std::string Screen::RowText(int row) const {
    std::string text;
    text.reserve(kColumns);
    for (const Cell& cell : cells_[row - 1]) text.push_back(cell.ch);
    return text;
}

std::string Screen::TrimmedRow(int row) const {
    std::string text = RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void Screen::FillRow(int row, Cell cell) {
    cells_[row - 1].fill(cell);
    Touch(row);
}

void Screen::ScrollWindow(Cell blank) {
    for (int row = 1; row < kWindowRows; ++row) {
        cells_[row - 1] = cells_[row];
        versions_[row - 1] = versions_[row];
    }
    FillRow(kWindowRows, blank);
    ++scrolls_;
}

std::vector<std::string> FinalLines(const Screen& screen) {
    int last = kRows;
    while (last > 0 && screen.TrimmedRow(last).empty()) --last;
    std::vector<std::string> lines;
    for (int row = 1; row <= last; ++row) lines.push_back(screen.TrimmedRow(row));
    return lines;
}

}  // namespace arenatown
