#include "platform/memory.h"
#include "platform/numericlocale.h"
#include "shell/flow.h"
#include "shell/shellwiring.h"
#include "ui/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    melvork::returnLargeBlocksToTheSystem();
    QApplication app(argc, argv);
    // Figures never follow the desktop's language: the application object has just set the
    // numeric locale from it.
    melvork::keepNumericLocaleC();
    melvork::keepDrawnPicturesFew();
    QApplication::setApplicationName(QStringLiteral("Melvork"));

    // Qt's own texts (edit menus, standard dialogs) in Turkish, whatever the system language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // The control with the focus shows it, from the first window on.
    melvork::installFocusMarks();
    melvork::wireWindows();
    melvork::showStartup();
    return app.exec();
}
