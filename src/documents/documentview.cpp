/*
 * Turns a movement row's type and number into a document kind and bare number, then stores that
 * view in g().
 */
#include "documents/documentview.h"

#include "core/state.h"

namespace melvork {

std::optional<DocumentView> documentViewOf(int openedFrom, const QString &tip, const QString &eno)
{
    const DocumentKind kinds[] = {DocumentKind::SalesInvoice, DocumentKind::PurchaseInvoice, DocumentKind::SalesWaybill,
                                  DocumentKind::PurchaseWaybill};
    for (DocumentKind kind : kinds) {
        const DocumentKindInfo &k = documentKindInfo(kind);
        const bool waybill = k.headerLayout == HeaderLayout::Waybill;
        // Source 2 tries all four kinds, source 1 only the non-waybill layouts, and other values
        // match nothing.
        if (openedFrom != 2 && (waybill || openedFrom != 1))
            continue;
        const QString prefix = k.stockEnoPrefix.toString(); // the same letters as its account movement
        // The type is trimmed before comparing, but eno must begin with the exact prefix, case
        // included.
        if (tip.trimmed() == k.stockMovementType && eno.startsWith(prefix))
            return DocumentView{kind, eno.mid(prefix.size()).trimmed()};
    }
    return std::nullopt;
}

void handOverDocumentView(const DocumentView &view, int openedFrom, const QString &stockCode)
{
    g().formMode = quint8(documentKindInfo(view.kind).formMode);
    g().openedFrom = quint8(openedFrom);
    g().pickerCode = view.number;
    // For other sources pickedStockCode keeps its earlier value.
    if (openedFrom == 2)
        g().pickedStockCode = stockCode.trimmed();
}

} // namespace melvork
