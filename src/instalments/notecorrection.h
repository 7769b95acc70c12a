#pragma once
// The note correction `senduz` as plain code: the window's boxes and its note grid as texts,
// the proposed number, the load of a sale's note set and notes, the total of the corrected
// notes, Delete in the grid, and the store that rewrites the sale's notes in one transaction.
#include "instalments/instalmentposting.h"

#include <QString>

#include <array>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::instalments {

inline constexpr int kNoteRows = 50;

// The boxes `Text1(0)` .. `Text1(8)`.
namespace notebox {
inline constexpr int Number = 0;
inline constexpr int Date = 1;
inline constexpr int Customer = 2;
inline constexpr int Name = 3;
inline constexpr int Description = 4;
inline constexpr int Base = 5;
inline constexpr int Count = 6;
inline constexpr int FirstDue = 7;
inline constexpr int Corrected = 8;
inline constexpr int Boxes = 9;
} // namespace notebox

// The columns of the note grid.
namespace notecol {
inline constexpr int Number = 0;
inline constexpr int Due = 1;
inline constexpr int Amount = 2;
inline constexpr int Columns = 3;
} // namespace notecol

using NoteLine = std::array<QString, notecol::Columns>;

struct NoteCorrection
{
    std::array<QString, notebox::Boxes> Text1;
    std::array<NoteLine, kNoteRows> flex;
    // The note set, the notes and the sale's header as `bordrogetir` read them; the store
    // refuses when another workstation changed them since.
    LoadedRows loaded;

    bool noteFilled(int row) const { return !flex[size_t(row)][notecol::Number].isEmpty(); }
};

// `sonnumara`: the numerically highest note-set number, "100001" when there is none.
QString sonnumara(Database &company);
// `baslikbosalt` and `gridbosalt`.
void emptyNoteHeader(NoteCorrection &form);
void emptyNoteGrid(NoteCorrection &form);
// `bordrogetir`: the note set of the number in box 0 and its notes, kept in `loaded` before
// they are read. A customer without a card shows no name; a number without a note set shows
// today's date as the first due date.
void bordrogetir(Database &company, NoteCorrection &form);
// `senetkar`: the total of the notes into box 8; returns the row the grid's cursor goes to
// (the count of notes - 1, row 49 when there is none).
int senetkar(NoteCorrection &form);
// Delete in the grid: the row emptied and the rows below moved up.
void deleteNote(NoteCorrection &form, int row);

// `duzeltmekaydet` (F3): the checks, then the sale's notes replaced by the grid's. A note row
// with an empty or invalid number, due date or amount, or a number that another sale's note
// (or another row) holds, is refused naming it. Refused, writing nothing, when the note set,
// the notes or the sale changed elsewhere since they were loaded.
PostingOutcome duzeltmekaydet(Database &company, const NoteCorrection &form, MessageService &service = messages());

} // namespace melvork::instalments
