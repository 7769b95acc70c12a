#pragma once
// The document window `satis` driven by keys: one company per suite (CompanySuite), messages
// answered by a script, and the keys and typing of a user.
#include "documentfixture.h"
#include "common/keyboard.h"
#include "core/genel.h"
#include "documents/documentswiring.h"
#include "documents/satis.h"
#include "parameters/companyparams.h"
#include "platform/messages.h"
#include "ui/editorgrid.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>

namespace melvork::test {

class SatisWindow : public CompanySuite, public KeyClicks
{
protected:
    std::map<QString, std::function<void()>> targets;

    void SetUp() override
    {
        CompanySuite::SetUp();
        registerDocumentWindows([this](const QString &w, std::function<void()> open) { targets[w] = std::move(open); });
        setParameters({});
    }
    void TearDown() override
    {
        CompanySuite::TearDown();
        g().pickerMode = false;
        g().openedFrom = 0;
    }

    // The parameter row: the window's default row with these fields changed.
    static void setParameters(std::initializer_list<std::pair<const char *, const char *>> fields)
    {
        clearTable(db(), QStringLiteral("fatpar"));
        ensureParameterRow(db(), ParameterWriter::DocumentWindow);
        auto rs = db().openTable(QStringLiteral("fatpar"));
        rs->moveFirst();
        rs->edit();
        rs->setValue(QStringLiteral("FatSat"), 5);
        rs->setValue(QStringLiteral("kdv2"), 8); // the rates of the suites' stocks
        for (const auto &[f, v] : fields)
            rs->setValue(QString::fromLatin1(f), QString::fromUtf8(v));
        rs->update();
    }

    // Opens the window as the menu item of `formMode` does.
    Satis *open(int formMode)
    {
        g().formMode = quint8(formMode);
        targets.at(QStringLiteral("satis"))();
        Satis *w = openWindow<Satis>();
        activate(w);
        return w;
    }
    // Types ASCII text by keys; other letters go straight into the focused box (in place of the
    // clicks' own type()).
    static void type(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(w, text);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->insert(text);
        QApplication::processEvents();
    }
    // Enter in the number box, the invoice type, then the date: the cursor in the customer box.
    static void toCustomer()
    {
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
    // On to the grid with customer C1.
    void toGrid(Satis *w)
    {
        toCustomer();
        w->text1(2)->setText(QStringLiteral("C1"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->flex());
    }
    // A click on the grid's second row, which enables "Tevkifat Uygula", then on the switch.
    static void tickWithholding(Satis *w)
    {
        QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {},
                          w->flex()->visualItemRect(w->flex()->item(1, 0)).center());
        ASSERT_TRUE(w->tevCheck()->isEnabled());
        w->tevCheck()->click();
    }
    // Footer discounts allowed, a sales invoice (numbered `number`, else under the proposed
    // number) on to its grid with C1 and a line of W18, then F4: the cursor in the first rate.
    Satis *openFooterRates(const char *quantity, const char *price, const QString &number = {})
    {
        setParameters({{"AIsk", "E"}});
        Satis *w = open(50);
        if (!number.isEmpty())
            w->text1(0)->setText(number);
        toGrid(w);
        line("W18", quantity, price);
        key(Qt::Key_F4);
        EXPECT_EQ(focus(), w->alt(0));
        return w;
    }
    // Line discounts allowed, a document of kind 60 (number A1) on to its grid with C1 and a
    // line of W18, 1 at 100: the cursor in the line's first discount rate.
    Satis *openLineDiscounts()
    {
        setParameters({{"SIsk", "E"}});
        Satis *w = open(60);
        w->text1(0)->setText(QStringLiteral("A1"));
        toGrid(w);
        line("W18", "1", "100");
        EXPECT_TRUE(w->strIsk()->isVisible());
        EXPECT_EQ(focus(), w->text3(0));
        return w;
    }
    // The first footer rate typed and the other two left empty: the cursor back in the grid.
    static void firstFooterRate(const char *rate)
    {
        type(QString::fromLatin1(rate));
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Return);
    }
    // A line typed from the grid: code, name, quantity, price, amount.
    void line(const char *code, const char *quantity, const char *price)
    {
        key(Qt::Key_Return);
        type(QString::fromLatin1(code));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type(QString::fromLatin1(quantity));
        key(Qt::Key_Return);
        static_cast<QLineEdit *>(focus())->clear(); // the proposed price
        type(QString::fromLatin1(price));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
};

} // namespace melvork::test
