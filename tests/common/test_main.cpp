// Test entry point: every test executable runs GoogleTest inside an offscreen QApplication,
// so window tests can drive widgets with QTest key events. "--child=<name>" runs a helper
// process of a test instead (see child.h), under a QCoreApplication when it needs no windows.
#include "common/child.h"
#include "platform/numericlocale.h"

#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (melvork::test::childWithoutWidgetsAsked(argc, argv)) {
        QCoreApplication app(argc, argv);
        melvork::keepNumericLocaleC();
        return melvork::test::runChildIfAsked(argc, argv);
    }
    // The windows are drawn for a screen of 1280 x 1024: the offscreen platform's own 800 x 600
    // would make the wider ones scroll. A screen named in QT_QPA_PLATFORM is kept.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MELVORK_TEST_SCREEN);
    QApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int child = melvork::test::runChildIfAsked(argc, argv);
    if (child >= 0)
        return child;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
