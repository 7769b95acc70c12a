#pragma once
// The base of the report test fixtures: the suite's company (suitecompany.h), the criteria
// and query helpers of the report kit, and look-ups in printed documents. Header-only, for a
// test executable that links the report kit.
#include "common/qtprint.h"
#include "common/suitecompany.h"
#include "common/widerows.h"
#include "core/genel.h"
#include "data/dates.h"
#include "data/query.h"
#include "ui/reportwindow.h"

namespace melvork::test {

inline int thisYear()
{
    return QDate::currentDate().year();
}

// The first item of a printed document whose text is `text`; null when none is.
inline const PrintedItem *printedText(const PrintedDocument &d, const QString &text)
{
    for (const auto &page : d.pages)
        for (const PrintedItem &i : page)
            if (i.text == text)
                return &i;
    return nullptr;
}

// The item whose extent covers x on line y.
inline const PrintedItem *printedAt(const PrintedDocument &d, double x, double y)
{
    for (const auto &page : d.pages)
        for (const PrintedItem &i : page)
            if (i.y == y && i.x <= x + 1 && i.x + i.width >= x - 1)
                return &i;
    return nullptr;
}

// The printout header of every code over the year 2001.
inline RangePrintHeader allCodes2001Header()
{
    return {allCodesFirst(), QStringLiteral("TAMAMI"), allCodesLast(), QStringLiteral("TAMAMI"),
            QStringLiteral("01.01.2001"), QStringLiteral("31.12.2001")};
}

class ReportCompanyTest : public SuiteCompanyTest
{
protected:
    // Codes from `first` to `last`, dates from `from` to `to`.
    static RangeCriteria range(const QString &first, const QString &last, const QDate &from, const QDate &to)
    {
        return RangeCriteria{first, last, false, from, to};
    }
    // Every code, dates from `from` to `to`.
    static RangeCriteria wholeRange(const QDate &from, const QDate &to)
    {
        RangeCriteria r;
        r.allCodes = true;
        r.firstDate = from;
        r.lastDate = to;
        return r;
    }
    // The header of a printout over this year's accounts 1 to `accounts` of the wide rows
    // (widerows.h): their codes and names at their full width.
    static RangePrintHeader widestHeader(int accounts)
    {
        return {wideAccountCode(0), wideName(40, 0), wideAccountCode(accounts - 1), wideName(40, accounts - 1),
                dateText(QDate(thisYear(), 1, 1)), dateText(QDate(thisYear(), 12, 31))};
    }
    static RangeCriteria widestYear(int accounts)
    {
        return range(wideAccountCode(0), wideAccountCode(accounts - 1), QDate(thisYear(), 1, 1),
                     QDate(thisYear(), 12, 31));
    }
    // The values of one field over the rows of a query, in its order.
    static QStringList column(const Query &q, const char *field)
    {
        QStringList out;
        auto rs = db().openQuery(q);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->text(QString::fromLatin1(field));
        return out;
    }
};

} // namespace melvork::test
