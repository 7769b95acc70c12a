#pragma once
// The printer alignment template without windows: 75 rows of 110 digits, each at its own spot
// of the grid the documents are printed in (column c at c × 100 twips, row r at r × 220 twips),
// in "Courier New Tur" 9 pt, as one document.
#include "platform/printsurface.h"

namespace melvork::maintenance {

inline constexpr int kTemplateRows = 75;
inline constexpr int kTemplateColumns = 110;

// Prints the template on `surface`: row by row from the top, each digit on its own (the last
// digit of its column), the font set before each. Ok, or the printer's failure.
PrintResult printAlignmentTemplate(PrintSurface &surface);

} // namespace melvork::maintenance
