#pragma once
// The document window's keys whose work lives elsewhere: the load by number, the save, the
// delete, the take-over of orders and waybills and the printing. The program installs them at
// start-up; a hook that is not installed does nothing (an empty load starts a new document
// under the typed number; F5 prints through the document printing).
#include <QString>

#include <functional>

namespace melvork {

class Database;
struct Document;

struct DocumentActions
{
    // evrakgetir: the document with that number into `doc`; a number not found leaves a new
    // document (NewDocument) under it.
    std::function<void(Database &, Document &, const QString &number)> load;
    // evrakkaydet: true when the document was saved (SavedOk).
    std::function<bool(Database &, Document &)> save;
    // evraksil: asks its own confirmation; true when the document was deleted.
    std::function<bool(Database &, Document &)> remove;
    // siparisaktar (F8, sales invoice): orders into the lines from GridRow on.
    std::function<void(Database &, Document &)> takeOrders;
    // irsaliyeaktar (F9): waybills or orders into the lines from GridRow on.
    std::function<void(Database &, Document &)> takeOver;
    // irsaliyehareketsil (F8, a loaded invoice with waybills in `Irsaliye`): asks its own
    // confirmation and decides itself whether it runs.
    std::function<void(Database &, Document &)> dropWaybillStock;
    // F5: prints the document on screen (asks its own questions). Not installed: the
    // document printing (printdocument.h) with its F5 question.
    std::function<void(Database &, Document &)> print;
};

void setDocumentActions(DocumentActions actions);
const DocumentActions &documentActions();

} // namespace melvork
