/*
 * Connects the document window to the posting and take-over functions and opens it in two ways.
 * Registration fills the action table and registers an opener under "satis"; openDocumentView
 * instead passes a chosen document through the shared state g(), which has to be written before
 * the window is shown.
 */
#include "documents/documentwindows.h"
#include "documents/documentactions.h"
#include "documents/posting.h"
#include "documents/takeover.h"
#include "platform/messages.h"

#include "core/state.h"
#include "documents/satis.h"
#include "ui/windows.h"

namespace melvork {

void registerDocumentWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    // The window's load, save and delete are the document posting; F8 and F9 the take-overs.
    DocumentActions a = documentActions();
    // Only an empty slot is filled, so an action set earlier stays.
    if (!a.load)
        a.load = [](Database &db, Document &doc, const QString &number) { evrakgetir(db, doc, number); };
    if (!a.save)
        a.save = [](Database &db, Document &doc) {
            evrakkaydet(db, doc, messages());
            return doc.SavedOk;
        };
    if (!a.remove)
        a.remove = [](Database &db, Document &doc) { return evraksil(db, doc, messages()); };
    if (!a.takeOver)
        a.takeOver = [](Database &db, Document &doc) { irsaliyeaktar(db, doc, messages()); };
    if (!a.takeOrders)
        a.takeOrders = [](Database &db, Document &doc) { siparisaktar(db, doc, messages()); };
    if (!a.dropWaybillStock)
        a.dropWaybillStock = [](Database &db, Document &doc) { irsaliyehareketsil(db, doc, messages()); };
    // `a` is a local copy; without this call the filled slots would be lost.
    setDocumentActions(std::move(a));

    registerWindow(QStringLiteral("satis"), [] {
        // Clears the 1 or 2 a movement list left behind.
        g().openedFrom = 0;
        showWindow<Satis>();
    });
}

Satis *openDocumentView(int formMode, int openedFrom, const QString &number, const QString &stockCode, QWidget *list)
{
    g().formMode = quint8(formMode);
    g().openedFrom = quint8(openedFrom);
    g().pickerCode = number.trimmed();
    g().pickedStockCode = stockCode.trimmed();
    Satis::setReturnFocus(list);
    // Lives until the return expression is evaluated, so it covers showWindow.
    windows::OpenerScope scope(list);
    return showWindow<Satis>();
}

} // namespace melvork
