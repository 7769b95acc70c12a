#pragma once
// The proposal of a new card's code (Insert in the code box of a card window): it continues
// the numbering of the existing codes that begin with what the user has typed.
#include <QString>

namespace melvork {

class Database;

// The code proposed for the text typed in the code box, looked up in the `kod` index of the
// card table (`cari`, `stok` ...):
//   - the prefix is the typed text trimmed and in capitals; the highest code in index order
//     that begins with it exactly (an empty prefix: with a digit) is continued: the number
//     following the prefix plus 1, filled with "0" to the width of that part (A0041 -> A0042;
//     a number outgrowing its width keeps its rightmost digits: A99 -> A00);
//   - with no such code (or a code equal to the prefix) the prefix followed by "0001", or the
//     empty text when that is longer than 10 characters.
// Only the first qualifying code from the top is read. Nothing is written or reserved.
QString proposeCardCode(Database &company, const QString &table, const QString &typed);

} // namespace melvork
