#pragma once
// The base of the fixtures that share one temporary company per test suite, which the derived
// fixture makes and fills in its SetUpTestSuite through row(); scripted messages, a print
// recorder and the menu unlocks counted for every test, every window closed after it. Suites
// run one after another, so one company pointer serves them all.
#include "common/tempcompany.h"
#include "core/state.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/printsurface.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace melvork::test {

class SuiteCompanyTest : public ::testing::Test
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

    // The suite's empty company; a derived fixture calls it first and then writes its rows.
    static void SetUpTestSuite() { company = new TempCompany(); }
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
};

} // namespace melvork::test
