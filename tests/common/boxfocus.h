#pragma once
// Scripted message boxes that take the focus as a shown box does: while a box is open another
// window has the keys, and the window under it gets them back only some time after the box has
// gone, as a window manager hands them back, when the program has long handled its events.
// keysBack() waits for that.
#include "platform/messages.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace melvork::test {

class FocusTakingMessages : public ScriptedMessages
{
public:
    // True once `w` has the keys again.
    static bool keysBack(QWidget *w)
    {
        return QTest::qWaitFor([w] { return w->isActiveWindow(); }, 2000);
    }

protected:
    int present(const QString &text, int style, const QString &title) override
    {
        QPointer<QWidget> under = QApplication::activeWindow();
        {
            QWidget box;
            box.setWindowTitle(title);
            box.show();
            QApplication::setActiveWindow(&box);
            (void)QTest::qWaitForWindowActive(&box);
        }
        if (under)
            QTimer::singleShot(50, under, [under] { QApplication::setActiveWindow(under); });
        return ScriptedMessages::present(text, style, title);
    }
};

} // namespace melvork::test
