#include "ui/look.h"

#include "platform/folders.h"

#include "ui/vbcolor.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

namespace melvork {

namespace {
const char *const kBackgroundName = "backgroundPicture";
}

QFont windowFont(double points, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/melvork/melvork-%1.png").arg(size), QSize(size, size));
    return icon;
}

void setGridBackground(QAbstractItemView *grid, quint32 bbggrr)
{
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, vbColor(bbggrr));
    // Dimmed, but far from the background: the rows must not vanish.
    p.setColor(QPalette::Disabled, QPalette::Text, vbColor(0x404040));
    grid->setPalette(p);
}

QLineEdit *readOnlyBox(QWidget *parent, Qt::Alignment align)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(align);
    return e;
}

void setIdleBackground(QWidget *box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, vbColor(focuscolor::IdleBack));
    box->setPalette(p);
}

QToolButton *pickerImage(QWidget *parent, const QString &name, std::function<void()> pick)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QToolButton::clicked, parent, std::move(pick));
    return b;
}

QLabel *sectionHeading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(windowFont(8.25, true));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, vbColor(0xC0));
    p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
    l->setPalette(p);
    return l;
}

bool loadBackgroundPicture(QWidget *w, const QString &window)
{
    QPixmap pm;
    if (!w || !pm.load(windowPicturePath(window)))
        return false;
    auto *back = w->findChild<QLabel *>(QLatin1String(kBackgroundName), Qt::FindDirectChildrenOnly);
    if (!back) {
        back = new QLabel(w);
        back->setObjectName(QLatin1String(kBackgroundName));
        back->setAttribute(Qt::WA_TransparentForMouseEvents);
        back->setFocusPolicy(Qt::NoFocus);
    }
    back->setPixmap(pm);
    back->setGeometry(0, 0, pm.width(), pm.height());
    back->lower();
    back->show();
    return true;
}

bool loadPicture(QLabel *box, const QString &window)
{
    QPixmap pm;
    if (!box || !pm.load(windowPicturePath(window)))
        return false;
    box->setPixmap(pm);
    box->resize(pm.size());
    return true;
}

} // namespace melvork
