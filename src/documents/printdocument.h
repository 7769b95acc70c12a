#pragma once
// The one entry of the document window's printing: the print question after a save, and F5 in
// the line grid. It asks, tests the layout of a sales invoice or waybill ("FL"/"IL" on the page
// printer, "FD"/"ID" on the text page) and prints through the text page (`dosfatura`), the
// page printer (`faturayaz`) or, for an order, the order page (`siparisyaz`). A refused print
// and a printer that fails are shown through the message service.
#include "documents/document.h"
#include "parameters/printlayout.h"

#include <QString>
#include <QTime>

namespace melvork {

class Database;
class PrintSurface;

// Where the print goes. Empty or null parts take the program's: the parameter folder of the
// text printer, the print surface, the clock.
struct PrintTargets
{
    QString paramFolder;
    PrintSurface *surface = nullptr;
    QTime now;
};

enum class PrintOutcome {
    NotAsked, // a kind that prints nothing
    Declined, // No to the question
    Refused,  // no layout, or one that cannot be used
    Printed,
    NoCopies, // a page-printer print of no copies: not asked, the notice shown
    Failed,   // the printer, the page file or the database failed; the message was shown
};

// The name of a document's print job in the printer's queue: "Fatura 100000002", "İrsaliye ...",
// "Sipariş ...".
QString printJobName(const Document &doc);

// The question before a print and the style of its box; an empty text for a kind that prints
// nothing. After a save the question begins with the saved notice.
QString printQuestion(DocumentKind kind, PrintAsker asker);
int printQuestionStyle(DocumentKind kind, PrintAsker asker);
// Shown instead of the question where the page printer is to print no copy (the parameters ask
// for none): after a save it begins with the saved notice.
QString noCopiesNotice(PrintAsker asker);

// After a save the question comes first and the layout is tested on Yes; on F5 a document whose
// paper the save's checks refuse (paperRefusal) gets their word and prints nothing, then the
// layout is tested and the question follows. An invoice or waybill whose page-printer copies are
// none asks nothing and tests nothing: it shows noCopiesNotice. Sets LayoutInvalid from the layout test; F5 leaves
// the grid on row 0, column 0.
PrintOutcome printDocument(Database &company, Document &doc, PrintAsker asker, const PrintTargets &targets = {});

} // namespace melvork
