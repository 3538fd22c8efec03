#pragma once

#include <vterm.h>

#include <string>

#include "pty_session.h"

namespace arenatown::pty {

// libvterm's cells as the tests read them.

// One cell of `screen`, 1-based.
Cell ReadCell(VTermScreen* screen, int row, int column);
// The text of a line of `columns` cells, trailing blanks removed.
std::string CellsText(int columns, const VTermScreenCell* cells);

}  // namespace arenatown::pty
