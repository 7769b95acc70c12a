#pragma once
// Tests of the customer accounts: a temporary company, scripted message boxes, a counter in
// place of the main window's menu unlock, account cards and movements written straight into
// the company database, and keys sent to the widget with the focus.
#include "common/keyboard.h"
#include "common/tempcompany.h"
#include "data/recordset.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/state.h"
#include "ui/listwindow.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/qtprint.h"

#include <ostream>

namespace melvork::test {

struct Account
{
    QString kod;
    QString adi;
    double brc = 0;
    double alc = 0;
    QString gr1 = QString();
    QString gr2 = QString();
};

class AccountsTest : public ::testing::Test, public KeyboardDriver
{
protected:
    TempCompany company;
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    int unlocks = 0;

    void SetUp() override
    {
        baslikyaz();
        setMenuUnlock([this] { ++unlocks; });
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMenuUnlock({});
    }

    void addAccount(const Account &a)
    {
        auto rs = company.table(QStringLiteral("cari"));
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), a.kod);
        rs->setValue(QStringLiteral("adi"), a.adi);
        rs->setValue(QStringLiteral("tel"), QStringLiteral("0212 000 00 00"));
        rs->setValue(QStringLiteral("gr1"), a.gr1);
        rs->setValue(QStringLiteral("gr2"), a.gr2);
        rs->setValue(QStringLiteral("brc"), a.brc);
        rs->setValue(QStringLiteral("alc"), a.alc);
        rs->setValue(QStringLiteral("bak"), a.brc - a.alc);
        rs->update();
    }
    void addAccounts(std::initializer_list<Account> list)
    {
        for (const Account &a : list)
            addAccount(a);
    }
    void addMovement(const QString &ckod)
    {
        auto rs = company.table(QStringLiteral("carihar"));
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), qint64(rs->recordCount() + 1));
        rs->setValue(QStringLiteral("ckod"), ckod);
        rs->setValue(QStringLiteral("tip"), QStringLiteral("SF"));
        rs->update();
    }
    // The stored card of a code, or an invalid recordset position.
    std::shared_ptr<Recordset> card(const QString &kod)
    {
        auto rs = company.table(QStringLiteral("cari"));
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), kod);
        return rs->noMatch() ? nullptr : rs;
    }
    qint64 accountCount() { return company.table(QStringLiteral("cari"))->recordCount(); }

    // A list window opened from the menu (not as a picker), active.
    template <class W>
    static W *openFromMenu()
    {
        g().pickerMode = false;
        W *w = showWindow<W>();
        activate(w);
        return w;
    }
    // The text of a column in the list's current row.
    static QString shown(ListWindow *w, int column)
    {
        return w->model()->data(w->model()->index(w->currentRow(), column)).toString();
    }
};

// A window that asks for codes: a box per caller number.
struct Asker : QWidget
{
    QList<QLineEdit *> boxes;
    explicit Asker(int count)
    {
        auto *l = new QVBoxLayout(this);
        for (int i = 0; i < count; ++i) {
            boxes.append(new QLineEdit(this));
            l->addWidget(boxes.last());
        }
    }
};

// Writes a workbook with xlwt: `body` is Python that fills the xlwt.Workbook `wb`. Returns
// false after a recorded failure.
inline bool writeWorkbook(const QString &path, const QString &body)
{
    const QString script = QStringLiteral("import sys, xlwt\n"
                                          "wb = xlwt.Workbook(encoding='utf-8')\n") +
                           body + QStringLiteral("\nwb.save(sys.argv[1])\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "xlwt could not write " << path.toStdString() << ": "
                      << python.readAllStandardError().toStdString() << python.errorString().toStdString();
        return false;
    }
    return true;
}

// A card import window `W` over fixture `Base`: opened active, its buttons pressed by Space,
// the workbook it reads at `path`.
template <class Base, class W>
class ImportWindowTest : public Base
{
protected:
    W *open()
    {
        W *w = showWindow<W>();
        this->activate(w);
        return w;
    }
    void press(QPushButton *b)
    {
        b->setFocus();
        this->key(Qt::Key_Space);
    }
    // Saves the listed lines, answering Yes to the question and Ok to every other box; the texts
    // of the boxes shown.
    QStringList saveTexts(W *w)
    {
        this->msgs.setDefaultAnswer(mbr::Ok);
        this->msgs.answer(mbr::Yes);
        press(w->saveButton());
        QStringList texts;
        for (const auto &box : this->msgs.boxes())
            texts << box.text;
        return texts;
    }
    const QString path = importWorkbookPath();
};

} // namespace melvork::test
