#pragma once
// The instalment windows driven by keys, offscreen, on the suite's company.
#include "instalmentfixture.h"

#include "common/keyboard.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace melvork::test {

class InstalmentWindowTest : public InstalmentTest, public KeyClicks
{
protected:
    // The focused box's text replaced, as typing over its selected text does.
    static void typeOver(const QString &text)
    {
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(box) << "no box has the focus";
        box->selectAll();
        QTest::keyClicks(box, text);
        QApplication::processEvents();
    }
    template <class W, class Open>
    W *show(Open open)
    {
        open();
        auto *w = openWindow<W>();
        EXPECT_TRUE(w);
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        return w;
    }
    static void storeHeader(const QString &eno)
    {
        auto rs = db().openTable("taksat");
        rs->addNew();
        rs->setValue("eno", eno);
        rs->setValue("ckod", "A");
        rs->update();
    }
};

} // namespace melvork::test
