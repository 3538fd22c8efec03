#pragma once

namespace arenatown {

// Gives the kernel back the stack pages well below the caller's frame. The
// terminal database's loader runs once, tens of kilobytes deep, and the game
// never goes that deep again: without this those pages stay with every
// running game for its whole life. What is given back reads as zeros if
// ever used again, as a fresh stack page does.
void ReleaseStackBelow();

}  // namespace arenatown
