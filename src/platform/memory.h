#pragma once
// How the program takes its memory from the system.

namespace melvork {

// Large blocks (the bookkeeping of a grid of a million rows, a window's picture) are always
// taken from the system and given back to it when they are freed. Left to itself the heap takes
// every block up to the largest one freed so far from its own store and keeps it after the
// block is freed, so a large report once closed would leave the program that much larger for
// the rest of the day. Called once, as the program starts.
void returnLargeBlocksToTheSystem();

// The pictures the style draws once and keeps (a heading's or a button's face at each size and
// state met) take up to 1 MB instead of Qt's 10 MB: every window drawn adds some, and over a
// day of work the cache would grow to its limit, more than the program's whole memory once a
// company is open; a face drawn again costs next to nothing. Called once, after the
// application object is made.
void keepDrawnPicturesFew();

// Gives the heap's free memory back to the system: after a window that held much of it closes.
void giveFreeMemoryBack();

} // namespace melvork
