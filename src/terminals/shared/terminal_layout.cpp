/*
 * Decides how many console rows a terminal can show, and lays out a notice for one that is too
 * small, wrapping its sentence to the width and centring the lines that fit the height.
 */
#include "terminals/shared/terminal_layout.h"

#include "console/screen.h"

namespace arenatown {

Layout ChooseLayout(int terminalRows, int terminalColumns) {
    if (terminalColumns < kColumns || terminalRows < kWindowRows) return Layout{};
    return Layout{true, terminalRows >= kRows ? kRows : kWindowRows};
}

std::vector<PlacedText> TooSmallNotice(int terminalRows, int terminalColumns) {
    std::vector<PlacedText> placed;
    // With a width of 0 the loop below would cut nothing off a word and never end.
    if (terminalRows < 1 || terminalColumns < 1) return placed;
    const std::string sentence = "Please make the terminal at least 80 columns by 24 rows (it is now " +
                                 std::to_string(terminalColumns) + " by " + std::to_string(terminalRows) +
                                 ").";
    // Break between words; a word wider than the terminal is cut.
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < sentence.size()) {
        std::size_t end = sentence.find(' ', pos);
        if (end == std::string::npos) end = sentence.size();
        std::string word = sentence.substr(pos, end - pos);
        pos = end + 1;
        // A word that does not fit flushes the line and comes round again, to start an empty one.
        while (!word.empty()) {
            const std::size_t width = static_cast<std::size_t>(terminalColumns);
            // At width 4, "Please" gives the line "Plea", and "se" is left to start the next.
            if (line.empty() && word.size() > width) {
                lines.push_back(word.substr(0, width));
                word.erase(0, width);
                continue;
            }
            if (line.empty()) {
                line = word;
            } else if (line.size() + 1 + word.size() <= width) {
                line += ' ' + word;
            } else {
                lines.push_back(line);
                line.clear();
                continue;
            }
            word.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);

    // Lines beyond the terminal's height are dropped from the end.
    const int shown =
        static_cast<int>(lines.size()) < terminalRows ? static_cast<int>(lines.size()) : terminalRows;
    // Three lines on 20 rows start at row 8, as the half is rounded down.
    const int top = (terminalRows - shown) / 2;
    for (int i = 0; i < shown; ++i) {
        const int length = static_cast<int>(lines[i].size());
        placed.push_back(PlacedText{top + i, (terminalColumns - length) / 2, lines[i]});
    }
    return placed;
}

}  // namespace arenatown
