#pragma once
// How the program takes its memory from the system.

namespace melvork {

// Large blocks (the bookkeeping of a grid of a million rows, a window's picture) are always
// taken from the system and given back to it when they are freed. Left to itself the heap takes
// every block up to the largest one freed so far from its own store and keeps it after the
// block is freed, so a large report once closed would leave the program that much larger for
// the rest of the day. Called once, as the program starts.
void returnLargeBlocksToTheSystem();

// Gives the heap's free memory back to the system: after a window that held much of it closes.
void giveFreeMemoryBack();

} // namespace melvork
