#include "documents/documentwindows.h"

#include "core/state.h"
#include "documents/satis.h"
#include "ui/windows.h"

namespace melvork {

void registerDocumentWindows(const std::function<void(const QString &window, std::function<void()> open)> &registerWindow)
{
    registerWindow(QStringLiteral("satis"), [] {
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
    windows::OpenerScope scope(list);
    return showWindow<Satis>();
}

} // namespace melvork
