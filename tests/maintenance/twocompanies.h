#pragma once
// The open company F01 (the target) and the company ESK of the same data root (the source,
// empty until a test fills it); and a window test over such a fixture: scripted messages, a
// main window stand-in, the menu unlocks counted, and the window closed after each test.
#include "common/mainwindowstandin.h"
#include "common/tempcompany.h"
#include "company/companies.h"
#include "core/state.h"
#include "data/company.h"
#include "platform/messages.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace melvork::test {

struct TwoCompaniesFixture : ::testing::Test
{
    TempCompany company;
    std::shared_ptr<Database> sourceDb;

    void SetUp() override
    {
        const QString folder = companyFolder(g().dataRoot, QStringLiteral("ESK"));
        QDir().mkpath(folder);
        copyEmptyCompanyDatabase(folder);
        sourceDb = openCompanyDatabase(folder);
    }
    Database &target() { return *company.db; }
};

// Window `W` over fixture `Base`; the company code is typed into its first box.
template <class Base, class W>
struct CompanyCodeWindowFixture : Base
{
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    MainWindowStandIn main;
    int unlocks = 0;

    void SetUp() override
    {
        Base::SetUp();
        g().messageTitle = QStringLiteral("M E L V O R K");
        setMenuUnlock([this] { ++unlocks; });
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<W *>(w))
                w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMenuUnlock({});
    }
    // The window in `mode` with `typed` entered as the company code.
    QPointer<W> enter(quint8 mode, const QString &typed)
    {
        QPointer<W> w = showWindow<W>(mode);
        w->text1()->setText(typed);
        QTest::keyClick(w->text1(), Qt::Key_Return);
        return w;
    }
};

} // namespace melvork::test
