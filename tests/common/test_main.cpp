// Test entry point: every test executable runs GoogleTest inside an offscreen QApplication,
// so window tests can drive widgets with QTest key events. "--child=<name>" runs a helper
// process of a test instead (see child.h), under a QCoreApplication when it needs no windows.
#include "common/child.h"
#include "platform/numericlocale.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (melvork::test::childWithoutWidgetsAsked(argc, argv)) {
        QCoreApplication app(argc, argv);
        melvork::keepNumericLocaleC();
        return melvork::test::runChildIfAsked(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int child = melvork::test::runChildIfAsked(argc, argv);
    if (child >= 0)
        return child;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
