#pragma once
// What the company windows need of the main window, which sits above them: the caption line
// and the work area the company list opens in (the menu unlock is the kit's menuUnlock). The
// main window installs the hooks at start; without them (tests, or before the main window
// exists) the caption does nothing and the list opens as a window of its own.
#include <QString>

#include <functional>

class QMdiArea;

namespace melvork {

struct CompanyHooks
{
    std::function<void(const QString &)> setCaption; // the caption line `firyaz`
    std::function<QMdiArea *()> workArea;            // where the company list opens
};

void setCompanyHooks(CompanyHooks hooks);
const CompanyHooks &companyHooks();

// The hooks, each doing nothing when it is not installed.
void setCaptionLine(const QString &text);
QMdiArea *mainWorkArea();

} // namespace melvork
