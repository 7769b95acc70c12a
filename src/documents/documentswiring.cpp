/*
 * Both routes to the document window store their opening values in the shared state g() before
 * calling showWindow.
 */
#include "documents/documentswiring.h"

#include "core/state.h"
#include "documents/satis.h"
#include "ui/windows.h"

namespace melvork {

void registerDocumentWindows(const WindowRegistrar &registerWindow)
{
    registerWindow(QStringLiteral("satis"), [] {
        g().openedFrom = 0;
        showWindow<Satis>();
    });
}

Satis *openDocumentView(int formMode, int openedFrom, const QString &number, const QString &stockCode, QWidget *list)
{
    // quint8 keeps only the low eight bits, so both values must stay within 0 to 255.
    g().formMode = quint8(formMode);
    g().openedFrom = quint8(openedFrom);
    g().pickerCode = number.trimmed();
    windows::OpenerScope scope(list);
    return showWindow<Satis>(DocumentOpening{formMode, openedFrom, number.trimmed(), stockCode.trimmed(), list});
}

} // namespace melvork
