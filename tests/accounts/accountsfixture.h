#pragma once
// Tests of the customer accounts: a temporary company, scripted message boxes, a counter in
// place of the main window's menu unlock, account cards and movements written straight into
// the company database, and keys sent to the widget with the focus.
#include "common/tempcompany.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "core/state.h"
#include "ui/listwindow.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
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

class AccountsTest : public ::testing::Test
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

    // Shows a window and waits until it is active.
    static void activate(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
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
    // A key to the widget with the focus.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w) << "no widget has the focus";
        QTest::keyClick(w, k, mods);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types text into the widget with the focus, Turkish letters included.
    static void type(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w) << "no widget has the focus";
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(w, char(ch.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::KeyAction::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::KeyAction::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        }
        QApplication::processEvents();
    }
    // True once a window closed by WA_DeleteOnClose is gone.
    static bool gone(const QPointer<QWidget> &w)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull() || !w->isVisible();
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

} // namespace melvork::test
