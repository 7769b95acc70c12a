#pragma once
// A temporary program root for the company tests: MELVORK_HOME in a temporary folder, the
// data root as the program sets it, scripted message boxes, and the main-window hooks
// recording the caption line and the menu unlocks.
#include "company/companyhooks.h"
#include "data/company.h"
#include "data/database.h"
#include "data/recordset.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/state.h"
#include "ui/menulock.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace melvork::test {

class CompanyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldHome_ = qgetenv("MELVORK_HOME");
        oldCwd_ = QDir::currentPath();
        qputenv("MELVORK_HOME", QFile::encodeName(home.path()));
        createProgramTree();
        g().reset();
        baslikyaz();
        paryolu();
        g().dataRoot = g().paramFolder;
        CompanyHooks h;
        h.setCaption = [this](const QString &t) { caption = t; };
        setCompanyHooks(h);
        setMenuUnlock([this] { ++unlocks; });
    }

    void TearDown() override
    {
        flushDeletes();
        dropCompanyMark();
        setCompanyHooks({});
        setMenuUnlock({});
        g().reset();
        QDir::setCurrent(oldCwd_);
        if (oldHome_.isNull())
            qunsetenv("MELVORK_HOME");
        else
            qputenv("MELVORK_HOME", oldHome_);
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString root() const { return g().dataRoot; }
    QString folderOf(const QString &code) const { return joinPath(root(), code); }

    // A row of firma.db written directly (the list's file must exist).
    void addRow(Database &db, const QString &kod, const QString &adi, const QString &yil,
                const QString &kont = QStringLiteral("V"))
    {
        auto rs = db.openTable(QStringLiteral("kart"));
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), kod);
        rs->setValue(QStringLiteral("adi"), adi);
        rs->setValue(QStringLiteral("yil"), yil);
        rs->setValue(QStringLiteral("kont"), kont);
        rs->update();
    }

    QTemporaryDir home;
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    QString caption;
    int unlocks = 0;

private:
    QByteArray oldHome_;
    QString oldCwd_;
};

} // namespace melvork::test
