#include "shell/ana.h"

#include "company/companies.h"
#include "data/company.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "shell/flow.h"
#include "shell/menutree.h"
#include "shell/paramfile.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace melvork {

namespace {

QPointer<Ana> &current()
{
    static QPointer<Ana> a;
    return a;
}

// ---- Targets ------------------------------------------------------------------------------

struct Targets
{
    std::map<QString, std::function<void()>> byItem;
    std::map<QString, std::function<void()>> byWindow;
};

Targets shellTargets()
{
    Targets t;
    t.byWindow[QStringLiteral("param")] = [] { showProgramParameters(); };
    t.byWindow[QStringLiteral("password")] = [] { showPasswordChange(); };
    return t;
}

Targets &targets()
{
    static Targets t = shellTargets();
    return t;
}

const QString kCompanyListWindow = QStringLiteral("firmalar");

std::function<void()> targetOf(const MenuEntry &e)
{
    const Targets &t = targets();
    if (auto it = t.byItem.find(e.name); it != t.byItem.end())
        return it->second;
    if (auto it = t.byWindow.find(e.window); it != t.byWindow.end())
        return it->second;
    return {};
}

void setTarget(std::map<QString, std::function<void()>> &map, const QString &name,
               std::function<void()> open)
{
    if (open)
        map[name] = std::move(open);
    else
        map.erase(name);
    if (Ana *a = current())
        a->refreshItems();
}

// Number texts: the regional settings are never changed. Every number text the program
// formats or reads goes through its own functions (genel), which always use "." as the
// decimal point and "," as the thousands separator, whatever the user's locale says. So
// there is nothing to set here.
void bolgeayar()
{
}

const QString kRefusal = QStringLiteral("F i r m a  S e ç i m i  Y a p ı l m a m ı ş.") +
                         QStringLiteral("\n\n\n") +
                         QStringLiteral("L ü t f e n  Ç a l ı ş ı l a c a k  F i r m a y ı  S e ç i n.");

} // namespace

void registerMenuTarget(const QString &item, std::function<void()> open)
{
    setTarget(targets().byItem, item, std::move(open));
}

void registerWindowTarget(const QString &window, std::function<void()> open)
{
    setTarget(targets().byWindow, window, std::move(open));
}

void setCompanyListOpener(std::function<void()> open)
{
    registerWindowTarget(kCompanyListWindow, std::move(open));
}

void resetMenuTargets()
{
    targets() = shellTargets();
    if (Ana *a = current())
        a->refreshItems();
}

void menukapat()
{
    if (Ana *a = current())
        a->lockMenu();
}

void menuac()
{
    if (Ana *a = current())
        a->unlockMenu();
}

bool menuLocked()
{
    Ana *a = current();
    return a && a->isLocked();
}

void setCompanyCaption(const QString &text)
{
    if (Ana *a = current())
        a->captionLabel()->setText(text);
}

QString companyCaption()
{
    Ana *a = current();
    return a ? a->captionLabel()->text() : QString();
}

// ---- The window ---------------------------------------------------------------------------

Ana::Ana()
{
    setObjectName(QStringLiteral("Ana"));
    setWindowTitle(QStringLiteral(" M e l v o r k"));

    bolgeayar();
    baslikyaz();
    resimyolu();
    paryolu();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The company picture box with the product name and the caption line.
    firmayaz_ = new QFrame(central);
    firmayaz_->setObjectName(QStringLiteral("firmayaz"));
    firmayaz_->setFrameShape(QFrame::Panel);
    firmayaz_->setFrameShadow(QFrame::Sunken);
    firmayaz_->setMinimumHeight(44);
    auto *row = new QHBoxLayout(firmayaz_);
    row->setContentsMargins(8, 4, 8, 4);
    label10_ = new QLabel(firmayaz_);
    label10_->setObjectName(QStringLiteral("Label10"));
    label1_ = new QLabel(QStringLiteral("M E L V O R K"), firmayaz_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(windowFont(12, true));
    firyaz_ = new QLabel(firmayaz_);
    firyaz_->setObjectName(QStringLiteral("firyaz"));
    firyaz_->setFont(windowFont(10, true));
    row->addWidget(label10_);
    row->addWidget(label1_);
    row->addSpacing(24);
    row->addWidget(firyaz_, 1);
    column->addWidget(firmayaz_);

    // The work area: the background picture, the company list as a child window.
    area_ = new QMdiArea(central);
    area_->setObjectName(QStringLiteral("workArea"));
    column->addWidget(area_, 1);
    setCentralWidget(central);

    // The two pictures; a missing one is ignored.
    loadBackgroundPicture(firmayaz_, QStringLiteral("ana2"));
    QPixmap back;
    if (back.load(joinPath(g().imageFolder, QStringLiteral("ana1"), QStringLiteral("image1.jpg"))))
        area_->setBackground(back);

    // The menus in the window font's family, which is narrower than the toolkit's: the bar's
    // items all fit a screen 1280 pixels wide.
    menuBar()->setFont(windowFont(9));
    buildMenus();

    area_->viewport()->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(firmayaz_), static_cast<QWidget *>(label10_),
                       static_cast<QWidget *>(label1_), static_cast<QWidget *>(firyaz_)})
        w->installEventFilter(this);

    // Logging out must not hang on a refused close: the session's end lets the window go.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this] { endSession(); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { endSession(); });
    }

    // The working windows below the shell unlock the menu through the window kit, and belong
    // to this window.
    setMenuUnlock([] { menuac(); });
    windows::setMainWindow(this);

    current() = this;
    resize(1024, 720);
}

Ana::~Ana()
{
    if (current() == this)
        current() = nullptr;
    if (windows::mainWindow() == this)
        windows::setMainWindow(nullptr);
}

Ana *Ana::instance()
{
    return current();
}

void Ana::buildMenus()
{
    for (const MenuEntry &e : menuTree()) {
        QMenu *parent = e.parent.isEmpty() ? nullptr : menu(e.parent);
        switch (e.kind) {
        case MenuEntry::Kind::Top: {
            QMenu *m;
            if (e.name == u"gunluk") {
                // The quick menu never shows in the bar; the right mouse button opens it.
                m = new QMenu(e.caption, this);
            } else {
                m = menuBar()->addMenu(e.caption);
            }
            m->setObjectName(e.name);
            m->setFont(menuBar()->font());
            menus_[e.name] = m;
            break;
        }
        case MenuEntry::Kind::Submenu: {
            QMenu *m = parent->addMenu(e.caption);
            m->setObjectName(e.name);
            m->setFont(menuBar()->font());
            menus_[e.name] = m;
            break;
        }
        case MenuEntry::Kind::Separator:
            parent->addSeparator();
            break;
        case MenuEntry::Kind::Item:
        case MenuEntry::Kind::Exit:
        case MenuEntry::Kind::NoAction: {
            QAction *a = parent->addAction(e.caption);
            a->setObjectName(e.name);
            if (!e.key.isEmpty()) {
                a->setShortcut(QKeySequence(e.key, QKeySequence::PortableText));
                a->setShortcutContext(Qt::WindowShortcut);
            }
            const QString name = e.name;
            connect(a, &QAction::triggered, this, [this, name] { runItem(name); });
            actions_[e.name] = a;
            break;
        }
        }
    }
    // The quick menu's items are choosable with either mouse button; shortcuts of the bar's
    // items work while the main window is active.
    refreshItems();
}

QMenu *Ana::menu(const QString &name) const
{
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second.data();
}

QAction *Ana::action(const QString &name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second.data();
}

void Ana::start()
{
    // parametreolustur: a file that cannot be made is reported; the start goes on.
    const QString problem = createParamDb();
    if (!problem.isEmpty())
        msgbox(QStringLiteral("Genel Parametre Dosyası Açılamıyor -> ") + problem, mb::OkOnly);

    // parametreoku: the default row when the file is empty, then the data root.
    try {
        openParamDb();
        if (const std::optional<ParamRecord> r = readParam())
            g().dataRoot = r->yol.trimmed();
    } catch (const DbError &) {
    }
    // Without a readable parameter row the data root is the default one, never the
    // program's current folder.
    if (g().dataRoot.isEmpty())
        g().dataRoot = g().paramFolder;

    firyaz_->setText(kNoCompanyCaption);
    lockMenu();
    g().companySelectMode = true;
    openCompanyList();
}

// ---- The lock -----------------------------------------------------------------------------

void Ana::setLockSet(bool enabled)
{
    for (const QString &name : lockSet()) {
        if (name == u"firmayaz") {
            firmayaz_->setEnabled(enabled);
        } else if (QMenu *m = menu(name)) {
            m->setEnabled(enabled);
            m->menuAction()->setEnabled(enabled);
        }
    }
    refreshItems();
}

void Ana::lockMenu()
{
    setLockSet(false);
}

void Ana::unlockMenu()
{
    setLockSet(true);
}

bool Ana::isLocked() const
{
    // The lock has no variable of its own: the state of the first top menu is the lock.
    const QMenu *firis = menu(QStringLiteral("firis"));
    return firis && !firis->menuAction()->isEnabled();
}

void Ana::refreshItems()
{
    // While the menu is locked the items are off too, so their shortcut keys reach the
    // window that has the focus instead of being swallowed by a refusing item.
    const bool unlocked = !isLocked();
    for (const MenuEntry &e : menuTree()) {
        QAction *a = action(e.name);
        if (!a)
            continue;
        const bool available = e.kind != MenuEntry::Kind::Item || bool(targetOf(e));
        a->setEnabled(unlocked && available);
    }
}

// ---- The items ----------------------------------------------------------------------------

namespace {

// Shows a target; a window whose Load fails with a database error reports it, and the menu
// is unlocked again so the program stays usable.
void openTarget(const std::function<void()> &open)
{
    try {
        open();
    } catch (const DbError &e) {
        refuse(e.message());
        menuac();
    } catch (const std::exception &) {
        menuac();
    }
}

} // namespace

void Ana::runItem(const QString &name)
{
    const MenuEntry *e = menuEntry(name);
    if (!e || isLocked())
        return;
    switch (e->kind) {
    case MenuEntry::Kind::NoAction:
        return;
    case MenuEntry::Kind::Exit:
        g().dataFolder.clear();
        dropCompanyMark();
        close();
        return;
    case MenuEntry::Kind::Item:
        break;
    default:
        return;
    }
    const std::function<void()> open = targetOf(*e);
    if (!open)
        return;
    if (e->company && g().dataFolder.isEmpty()) {
        firmasecuyari();
        return;
    }
    lockMenu();
    const MenuHandOver &h = e->handOver;
    if (h.formMode >= 0)
        g().formMode = quint8(h.formMode);
    if (h.chequeOutMode)
        g().chequeOutMode = QString(QChar::fromLatin1(h.chequeOutMode));
    if (h.pickerCaller >= 0)
        g().pickerCaller = quint8(h.pickerCaller);
    if (h.companySelectMode >= 0)
        g().companySelectMode = h.companySelectMode == 1;
    openTarget(open);
}

void Ana::firmasecuyari()
{
    refuse(kRefusal);
    lockMenu();
    g().companySelectMode = true;
    openCompanyList();
}

void Ana::openCompanyList()
{
    const auto it = targets().byWindow.find(kCompanyListWindow);
    if (it == targets().byWindow.end() || !it->second) {
        // Without a company list nothing could ever unlock the menu again.
        unlockMenu();
        return;
    }
    const std::function<void()> open = it->second;
    openTarget(open);
}

// ---- Quick menu, gestures, closing ---------------------------------------------------------

void Ana::popupQuickMenu(const QPoint &globalPos)
{
    QMenu *gunluk = menu(QStringLiteral("gunluk"));
    if (isLocked() || !gunluk)
        return;
    gunluk->popup(globalPos);
}

void Ana::hideCompanies()
{
    changeCompanies(QStringLiteral("V"), QStringLiteral("Y"));
}

void Ana::listCompanies()
{
    changeCompanies(QStringLiteral("Y"), QStringLiteral("V"));
}

void Ana::changeCompanies(const QString &from, const QString &to)
{
    if (g().dataFolder.trimmed().isEmpty())
        return;
    // A company list that cannot be opened or written changes nothing and the open company
    // stays open.
    if (changeCompanyListing(g().dataRoot, from, to)) {
        g().dataFolder.clear();
        dropCompanyMark();
        firyaz_->setText(kNoCompanyCaption);
    }
}

void Ana::endSession()
{
    sessionEnding_ = true;
}

void Ana::closeEvent(QCloseEvent *event)
{
    // While a working window or the company list is open the main window stays.
    if (isLocked() && !sessionEnding_) {
        event->ignore();
        return;
    }
    g().dataFolder.clear();
    dropCompanyMark();
    event->accept();
    // The exit window stands on its own: this window is going.
    windows::setMainWindow(nullptr);
    if (!sessionEnding_)
        showExit();
}

void Ana::changeEvent(QEvent *event)
{
    // A click or key on this window while a working window holds the menu locked: that window
    // comes back to the front with the focus, so the program never looks hung behind it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isLocked()) {
        QPointer<Ana> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isActiveWindow() && self->isLocked())
                windows::bringBackFront();
        });
    }
    QMainWindow::changeEvent(event);
}

bool Ana::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isLocked())
        windows::bringBackFront();
    if (watched == area_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::RightButton && !isLocked()) {
                popupQuickMenu(me->globalPosition().toPoint());
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The labels other than the product name take the double click and do nothing, as
        // does the whole box while the menu is locked.
        if (isLocked())
            return true;
        if (watched == firmayaz_) {
            hideCompanies();
            return true;
        }
        if (watched == label1_) {
            listCompanies();
            return true;
        }
        if (watched == label10_ || watched == firyaz_)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void showMainWindow()
{
    if (Ana *open = Ana::instance()) {
        windows::bringToFront(open);
        return;
    }
    auto *w = new Ana;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
    w->start();
}

} // namespace melvork
