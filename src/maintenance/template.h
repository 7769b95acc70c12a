#pragma once
// The printer alignment template without windows: 75 rows of 110 digits, each at its own spot
// of the grid the documents are printed in (column c at c × 100 twips, row r at r × 220 twips),
// in "Courier New Tur" 9 pt, as one document. The rows below the page's printable area go on
// to a further page, the grid going on from its first row's place, so every row is printed.
#include "platform/printsurface.h"

namespace melvork::maintenance {

inline constexpr int kTemplateRows = 75;
inline constexpr int kTemplateColumns = 110;
inline constexpr double kTemplateRowTwips = 220;
inline constexpr double kTemplateColumnTwips = 100;

// Prints the template on `surface`: row by row from the top, each digit on its own (the last
// digit of its column), the font set before each; a row that would end below the printable
// area starts a new page. Ok, or the printer's failure.
PrintResult printAlignmentTemplate(PrintSurface &surface);

} // namespace melvork::maintenance
