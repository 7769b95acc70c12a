#include "shell/basla.h"

#include "platform/folders.h"
#include "platform/messages.h"
#include "shell/bitir.h"
#include "shell/flow.h"
#include "core/genel.h"
#include "shell/paramfile.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QVBoxLayout>

namespace melvork {

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, double points)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(windowFont(points, true));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

bool Basla::ilkcalistirma()
{
    prgadi();
    if (!isFirstRun())
        return true;
    // The title is the message title, still unset (so empty) at this point of the start.
    const int answer = say(QStringLiteral("Program İlk Kez Çalıştırılacak."), mb::YesNo | mb::Critical | mb::DefaultButton2);
    if (answer != mbr::Yes)
        return false;
    // A folder that cannot be made or a missing Aktar.xls is passed over: the start goes on.
    createProgramTree();
    return true;
}

Basla::Basla(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("basla"));
    setWindowTitle(QStringLiteral("M e l v  o r k"));
    QPalette p = palette();
    p.setColor(QPalette::Window, vbColor(0xC0C0C0));
    setPalette(p);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label(this, "Label1_1", QStringLiteral(" M E L V O R K "), 12));
    layout->addWidget(label(this, "Label1_10", QStringLiteral("M E L V O R K"), 18));
    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setAlignment(Qt::AlignCenter);
    loadPicture(image1, QStringLiteral("basla"));
    layout->addWidget(image1, 1);

    // The moment of the Load; the labels do not change afterwards.
    auto *row = new QHBoxLayout;
    row->addWidget(label(this, "Label1_0", QStringLiteral("version 2015.1.1"), 8.25));
    row->addWidget(label(this, "Label1_5", dateText(QDate::currentDate()), 8.25));
    row->addWidget(label(this, "Label1_8", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), 8.25));
    layout->addLayout(row);

    resize(420, 260);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    timer1_.setSingleShot(true);
    timer1_.setInterval(3000);
    connect(&timer1_, &QTimer::timeout, this, &Basla::timer1Fired);
    timer1_.start();
}

void Basla::sifreoku()
{
    paryolu();
    if (const std::optional<ParamRecord> r = readParam()) {
        if (passwordSwitchOn(r->sifrevar))
            g().passwordRequired = true;
        g().loginPassword = r->sifre;
    }
}

void Basla::timer1Fired()
{
    timer1_.stop();
    sifreoku();
    // The next window is shown before this one closes, so the program never stands without
    // a window (which would end it).
    if (g().passwordRequired)
        showLogin();
    else
        showMainWindow();
    close();
}

void showStartup()
{
    setHelpOpener([](QWidget *from) { showHelp(from); });
    windows::keepWindowsOnScreen(); // the first-run question comes before any window
    if (!Basla::ilkcalistirma()) {
        endProgram();
        return;
    }
    showWindow<Basla>();
}

} // namespace melvork
