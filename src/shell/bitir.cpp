/*
 * Shows a closing window for three seconds and then ends the program through a replaceable end
 * step. showExit opens the window; its single-shot timer closes it and calls endProgram, which
 * runs the function stored by setProgramEnd or, when that is empty, realEnd.
 */
#include "shell/bitir.h"

#include "data/company.h"
#include "shell/flow.h"
#include "core/state.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace melvork {

namespace {

std::function<void()> &programEnd()
{
    static std::function<void()> f;
    return f;
}

void realEnd()
{
    g().dataFolder.clear();
    dropCompanyMark();
    // QCoreApplication::exit has no effect while no event loop runs. In that case the call is
    // queued on qApp, so that the first loop to start delivers it and leaves at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    else
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace

void endProgram()
{
    if (programEnd())
        programEnd()();
    else
        realEnd();
}

void setProgramEnd(std::function<void()> end)
{
    programEnd() = std::move(end);
}

Bitir::Bitir(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bitir"));
    setWindowTitle(QStringLiteral("M e l v o r k"));
    QPalette p = palette();
    p.setColor(QPalette::Window, vbColor(0xC0C0C0));
    setPalette(p);
    setAutoFillBackground(true);
    // Set before the move below, which centres by this size: rect().center() is (159, 89) for 320
    // by 180.
    setFixedSize(320, 180);

    auto *label1 = new QLabel(QStringLiteral(" M E L V O R K "), this);
    label1->setObjectName(QStringLiteral("Label1_1"));
    label1->setFont(windowFont(12, true));
    label1->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(label1);
    layout->addStretch();

    // Load: the background picture; a missing one leaves the window without it.
    loadBackgroundPicture(this, QStringLiteral("bitir"));

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    timer1_.setSingleShot(true);
    timer1_.setInterval(3000);
    connect(&timer1_, &QTimer::timeout, this, &Bitir::timer1Fired);
    timer1_.start();
}

void Bitir::timer1Fired()
{
    timer1_.stop();
    close();
    endProgram();
}

void showExit()
{
    showWindow<Bitir>();
}

} // namespace melvork
