/*
 * Copies the screen a session shows at one moment into plain cells, so that a later copy can be
 * held against it and the first change put into words.
 */
#include "screen_snapshot.h"

namespace arenatown::pty {

Snapshot Take(const Session& session) {
    Snapshot rows;
    // The session counts rows and columns from 1, the snapshot from 0: the cell at row 1, column 1
    // lands in `rows[0][0]`.
    for (int row = 1; row <= session.size().rows; ++row) {
        rows.emplace_back();
        for (int column = 1; column <= session.size().columns; ++column)
            rows.back().push_back(session.At(row, column));
    }
    return rows;
}

namespace {

bool SameColour(const Color& a, const Color& b) {
    return a.isDefault == b.isDefault && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

// Both loops take their bounds from `before`, so `after` must have at least as many rows and
// columns.
std::string Difference(const Snapshot& before, const Snapshot& after) {
    for (size_t row = 0; row < before.size(); ++row) {
        for (size_t column = 0; column < before[row].size(); ++column) {
            const Cell& a = before[row][column];
            const Cell& b = after[row][column];
            if (a.text != b.text || !SameColour(a.foreground, b.foreground) ||
                !SameColour(a.background, b.background) || a.bold != b.bold || a.blink != b.blink)
                return "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + ": \"" +
                       a.text + "\" " + Describe(a.foreground) + " on " + Describe(a.background) +
                       " became \"" + b.text + "\" " + Describe(b.foreground) + " on " +
                       Describe(b.background);
        }
    }
    return {};
}

}  // namespace arenatown::pty
