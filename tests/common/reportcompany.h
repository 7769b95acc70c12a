#pragma once
// The base of the report test fixtures: one temporary company per test suite, which the
// derived fixture makes and fills in its SetUpTestSuite through row(); scripted messages, a
// print recorder and the menu unlocks counted for every test, every window closed after it.
// Suites run one after another, so one company pointer serves them all. Header-only, for a
// test executable that links the report kit.
#include "common/qtprint.h"
#include "common/tempcompany.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/dates.h"
#include "data/query.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/printsurface.h"
#include "ui/menulock.h"
#include "ui/reportwindow.h"
#include "ui/windows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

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

class ReportCompanyTest : public ::testing::Test
{
protected:
    static inline TempCompany *company = nullptr;
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    PrintRecorder recorder;
    int unlocks = 0;

    static Database &db() { return *company->db; }

    // One row of `table` through the data layer's cursor.
    static void row(const QString &table, std::initializer_list<std::pair<const char *, Value>> values)
    {
        auto rs = company->table(table);
        rs->addNew();
        for (const auto &[f, v] : values)
            rs->setValue(QString::fromLatin1(f), v);
        rs->update();
    }

    static void TearDownTestSuite()
    {
        delete company;
        company = nullptr;
    }
    void SetUp() override
    {
        baslikyaz();
        installPrintSurface(&recorder);
        setMenuUnlock([this] { ++unlocks; });
    }
    void TearDown() override
    {
        installPrintSurface(nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMenuUnlock({});
    }

    // Window `W` shown as the menu shows it, and made the active window.
    template <class W>
    static W *showActive()
    {
        W *w = showWindow<W>();
        QApplication::setActiveWindow(w);
        return w;
    }
    // Esc in `box`: true when window `w` closed and is gone.
    static bool escCloses(QWidget *w, QWidget *box)
    {
        QPointer<QWidget> alive(w);
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return alive.isNull();
    }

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
