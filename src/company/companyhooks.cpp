/*
 * Keeps one program-wide set of hooks, empty until setCompanyHooks replaces it; the caption and
 * work area calls test their hook before using it.
 */
#include "company/companyhooks.h"

namespace melvork {

namespace {
CompanyHooks &hooks()
{
    static CompanyHooks h;
    return h;
}
} // namespace

void setCompanyHooks(CompanyHooks h)
{
    hooks() = std::move(h);
}

const CompanyHooks &companyHooks()
{
    return hooks();
}

void setCaptionLine(const QString &text)
{
    if (hooks().setCaption)
        hooks().setCaption(text);
}

QMdiArea *mainWorkArea()
{
    return hooks().workArea ? hooks().workArea() : nullptr;
}

} // namespace melvork
