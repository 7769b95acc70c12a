// Every window the menu reaches, and the cards, row dialogs, pickers and panels they open, on a
// filled company at the size it opens with, driven to show data and measured as a user sees it
// (look/lookcheck.h). A picture of each is saved under the build tree at every run; a fault
// names the window and the widget. One test per window: --gtest_filter='*/carhar' runs one.
#include "look/lookcheck.h"
#include "look/lookcompany.h"

#include "account_movements/accountmovements.h"
#include "cash/kasagir.h"
#include "cheques/bordro.h"
#include "common/shownwhole.h"
#include "common/workstations.h"
#include "company/companies.h"
#include "company/companyhooks.h"
#include "company/firmalar.h"
#include "core/genel.h"
#include "data/company.h"
#include "documents/satis.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/recordset.h"
#include "core/state.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/printrecorder.h"
#include "platform/printsurface.h"
#include "shell/ana.h"
#include "shell/flow.h"
#include "shell/menutree.h"
#include "shell/shellwiring.h"
#include "ui/boxarray.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/movementlist.h"
#include "ui/reportwindow.h"
#include "ui/screenfit.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

using namespace melvork;
using namespace melvork::test;
using namespace melvork::test::look;

namespace {

// The windows are measured on a screen of 1280 x 1024 at 96 dots an inch, the room they may
// grow into; set before the application starts.
const bool kScreen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MELVORK_LOOK_SCREEN);
    return true;
}();

// ---- Driving -------------------------------------------------------------------------------

bool screenHoldsShownWindows();
bool windowManagerRunning();
std::string windowsNotHeld();
std::string framesNotSettled();
bool heldAtSize(const QSize &held, const QSize &size, qreal scale);

void settle()
{
    const auto rounds = [] {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    rounds();
    // On an X11 screen the window manager applies a window's size after the program asks for
    // it, and reports of an older size may come in later: the windows are measured once the
    // server holds them as the program sized them, and their frames as the window manager put
    // them around them: read while it frames or sizes a window, a frame comes out with a side
    // less than nothing (beside busy loops, a frame 14 px narrower than nothing failed a check),
    // or the server's frame is not yet as large as the window in it.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        (!screenHoldsShownWindows() || !framesNotSettled().empty())) {
        if (!QTest::qWaitFor(screenHoldsShownWindows, kShowingBound))
            std::fprintf(stderr, "The X server holds a window at another size than the program gave it: %s\n",
                         windowsNotHeld().c_str());
        if (!QTest::qWaitFor([] { return framesNotSettled().empty(); }, kShowingBound))
            std::fprintf(stderr, "A window's frame is not the one the window manager put around it: %s\n",
                         framesNotSettled().c_str());
        rounds();
    }
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != Ana::instance() && !qobject_cast<QMenu *>(w))
            out.append(w);
    return out;
}

QWidget *activeSubWindow()
{
    Ana *a = Ana::instance();
    if (!a)
        return nullptr;
    QMdiSubWindow *sub = a->workArea()->currentSubWindow();
    if (!sub)
        sub = a->workArea()->subWindowList().value(0);
    return sub ? sub->widget() : nullptr;
}

// The shape each window had when it first showed, before it was driven to show data.
std::map<QWidget *, WindowShape> &firstShapes()
{
    static std::map<QWidget *, WindowShape> shapes;
    return shapes;
}

// The shape of each window as it maps (the size a window manager places it by), taken as its
// showing ends, before any event that follows.
class MappedShapes : public QObject
{
public:
    static std::map<QWidget *, WindowShape> &shapes()
    {
        static auto *watch = [] {
            auto *w = new MappedShapes;
            qApp->installEventFilter(w);
            return w;
        }();
        return watch->shapes_;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent && watched->isWidgetType())
            if (auto *w = static_cast<QWidget *>(watched); w->isWindow())
                shapes_.try_emplace(w, shapeOf(w));
        return false;
    }

private:
    std::map<QWidget *, WindowShape> shapes_;
};

QWidget *newWindow(const QList<QWidget *> &before, QWidget *subBefore)
{
    QWidget *front = windows::frontWindow();
    if (front && !before.contains(front))
        return front;
    for (QWidget *w : shownWindows())
        if (!before.contains(w))
            return w;
    QWidget *sub = activeSubWindow();
    return sub && sub != subBefore ? sub : nullptr;
}

// The window `act` shows: the front working window if it is new, else any new one, else the
// company list inside the main window. Its shape is kept as it first shows.
QWidget *after(const std::function<void()> &act)
{
    const QList<QWidget *> before = shownWindows();
    QWidget *subBefore = activeSubWindow();
    MappedShapes::shapes().clear();
    act();
    settle();
    QWidget *w = newWindow(before, subBefore);
    if (w) {
        const auto mapped = MappedShapes::shapes().find(w);
        firstShapes()[w] = mapped != MappedShapes::shapes().end() ? mapped->second : shapeOf(w);
    }
    // Under a window manager a window is fitted again once it is framed: measured from then
    // on, the shape of one that scrolls taken there (the first of its kind comes to scroll only
    // then).
    if (w && w->isWindow() && QGuiApplication::platformName() == QLatin1String("xcb") && windowManagerRunning()) {
        if (QTest::qWaitFor([w] { return w->frameGeometry().size() != w->size() && windows::placedOnScreen(w); },
                            kShowingBound))
            settle();
        if (windows::fitScrollOf(w))
            firstShapes()[w] = shapeOf(w);
    }
    return w;
}

void activate(QWidget *w)
{
    QWidget *top = w->window();
    QApplication::setActiveWindow(top);
    QApplication::processEvents();
}

// A key to the widget with the focus in `w`'s window.
void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    activate(w);
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != w->window())
        target = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(target, key, mods);
    settle();
}

// Types `text` into `box` and presses Enter there.
void enter(QLineEdit *box, const QString &text)
{
    activate(box);
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
    settle();
}

QLineEdit *box(QWidget *w, const char *name)
{
    return w ? w->findChild<QLineEdit *>(QString::fromLatin1(name)) : nullptr;
}

// Drives a window to show data as a user would right after it opens: a report runs (F5 in
// its criteria), a movement list looks up its first card.
void showData(QWidget *w, const QString &window)
{
    if (!w)
        return;
    if (auto *r = qobject_cast<ReportWindow *>(w)) {
        if (r->criteriaFace()->isVisible())
            press(w, Qt::Key_F5);
        return;
    }
    if (qobject_cast<MovementListWindow *>(w)) {
        const QString code = window == QLatin1String("shargir") ? stockCode(0)
                             : window == QLatin1String("pergir") ? personnelCode(0)
                                                                  : accountCode(0);
        if (QLineEdit *b = box(w, "Text1_0"))
            enter(b, code);
    }
}

// Types into the box with the focus in `w` and presses Enter there.
void enterFocused(QWidget *w, const QString &text)
{
    activate(w);
    if (auto *b = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        enter(b, text);
}

// The cash entry window with one of its panels open, an account or cheque looked up.
void openCashPanel(QWidget *w, const QString &box, const char *kind)
{
    auto *k = qobject_cast<cash::Kasagir *>(w);
    if (!k)
        return;
    enter(k->text1(0), box);
    // Enter through the header as proposed; the side and kind lists get their choice.
    for (int step = 0; step < 8; ++step) {
        QWidget *f = QApplication::focusWidget();
        if (f == k->tur() || (f && f->parentWidget() == k->tur())) {
            k->tur()->setCurrentText(QString::fromUtf8(kind));
            press(w, Qt::Key_Return);
            break;
        }
        if (f == k->tip() || (f && f->parentWidget() == k->tip()))
            k->tip()->setCurrentText(QStringLiteral("Gelir"));
        press(w, Qt::Key_Return);
    }
    if (QString::fromUtf8(kind) == QLatin1String("Cari"))
        enter(k->cari1(0), accountCode(0));
    else if (QString::fromUtf8(kind) == QStringLiteral("Çek"))
        enter(k->cek1(0), chequeNumber(0));
}

// What a window of the menu is driven to after it opens, by its name.
void drive(QWidget *w, const std::string &name)
{
    if (!w)
        return;
    const auto is = [&](const char *prefix) { return name.rfind(prefix, 0) == 0; };
    if (is("satis_")) {
        enter(box(w, "Text1_0"), documentNumber(DocumentKind(std::stoi(name.substr(6))), 0));
    } else if (name == "cekgir") {
        enter(box(w, "Text1_0"), chequeBordroNumber(QStringLiteral("cekbor"), 0));
    } else if (name == "cekcik_1") {
        enter(box(w, "Text1_0"), chequeBordroNumber(QStringLiteral("cekcik"), 0));
    } else if (name == "cekcik_2") {
        enter(box(w, "Text1_0"), chequeBordroNumber(QStringLiteral("cekban"), 0));
    } else if (name == "taksat" || name == "senduz" || name == "sentah") {
        enter(box(w, "Text1_0"), saleNumber(0));
    } else if (name == "senett") {
        enter(box(w, "Text1_0"), box(w, "Text1_0")->text());
        enter(box(w, "Text1_1"), accountCode(0));
    } else if (name == "kasaiz_1" || name == "kasaiz_2") {
        enter(box(w, "Text1_0"), name == "kasaiz_1" ? cashBoxCode(0) : bankCode(0));
        press(w, Qt::Key_Return); // the movements up to today
    } else if (is("recetekal_")) {
        enter(box(w, "Text1_0"), recipeCode(0));
    } else if (name == "cekdur_1") {
        enter(box(w, "cek1_0"), chequeNumber(2));
    } else if (name == "cekdur_2") {
        enter(box(w, "cek1_0"), chequeNumber(0));
    } else if (name == "cgenrap_3" || name == "cgenrap_4" || name == "cgenrap_5") {
        enterFocused(w, accountCode(0));
        press(w, Qt::Key_F5);
    } else if (name == "CariDetay") {
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("R A P O R"))
                b->click();
        settle();
    } else if (name == "ExCariAl" || name == "ExStokAl") {
        // The workbook's rows listed.
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text().startsWith(QStringLiteral("L")))
                b->click();
        settle();
    } else if (name == "listkdv") {
        if (auto *month = w->findChild<QComboBox *>(QStringLiteral("kdv"))) {
            month->setCurrentIndex(2); // March: invoices, and the books' invoice incomes
            month->setFocus();
            press(w, Qt::Key_Return);
        }
    } else if (is("prjgenrap_")) {
        auto *month = w->findChild<QComboBox *>(QStringLiteral("AyName"));
        auto *project = w->findChild<QComboBox *>(QStringLiteral("ProjeName"));
        if (month && project && month->count() > 0 && project->count() > 0) {
            month->setCurrentIndex(0); // the whole year
            project->setCurrentIndex(0);
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->isEnabled())
                    b->click();
            settle();
        }
    } else {
        showData(w, QString::fromStdString(name.substr(0, name.find('_'))));
    }
}

// ---- The windows -------------------------------------------------------------------------

struct LookWindow
{
    std::string name;
    std::function<QWidget *()> open;
};

void PrintTo(const LookWindow &w, std::ostream *os)
{
    *os << w.name;
}

std::string menuName(const MenuEntry &e)
{
    std::string n = e.window.toStdString();
    const MenuHandOver &h = e.handOver;
    if (h.formMode >= 0)
        n += "_" + std::to_string(h.formMode);
    if (h.chequeOutMode)
        n += std::string("_") + h.chequeOutMode;
    if (h.pickerCaller >= 0)
        n += "_" + std::to_string(h.pickerCaller);
    if (h.companySelectMode >= 0)
        n += h.companySelectMode ? "_secim" : "_giris";
    return n;
}

// Whether the X server gives the keys to `w`'s own window (false off X11).
bool xFocusOn(const QWidget *w)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle())
        return false;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> focus(
        xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr), &free);
    return focus && focus->focus == xcb_window_t(w->winId());
}

// The window of a menu item, driven to show data.
QWidget *fromMenu(const char *item)
{
    const MenuEntry *e = menuEntry(QString::fromLatin1(item));
    // The item is chosen in the main window, which has the focus then. Under a window manager
    // the window the test closed last may leave the main window with the X server's focus and
    // Qt without an active window (the keys already go to it, so no focus event comes): Qt is
    // told what the server holds.
    Ana *main = Ana::instance();
    const auto active = [main] { return main->isActiveWindow(); };
    if (!active()) {
        main->activateWindow();
        if (!QTest::qWaitFor(active, 500) && xFocusOn(main))
            activate(main);
    }
    QWidget *w = after([&] { main->runItem(QString::fromLatin1(item)); });
    if (e)
        drive(w, menuName(*e));
    return w;
}

// A dialog `act` opens from `w`.
QWidget *dialog(QWidget *w, const std::function<void(QWidget *)> &act)
{
    if (!w)
        return nullptr;
    activate(w);
    return after([&] { act(w); });
}

std::vector<LookWindow> lookWindows()
{
    std::vector<LookWindow> out;
    // Every window of the menu, once for each hand-over that changes it.
    std::set<std::string> seen;
    // The backup and the alignment template run as soon as their window shows and close it:
    // they show only messages.
    seen = {"devir_3", "devir_4"};
    for (const MenuEntry &e : menuTree()) {
        if (e.kind != MenuEntry::Kind::Item || e.window.isEmpty())
            continue;
        const std::string name = menuName(e);
        if (!seen.insert(name).second)
            continue;
        const QString item = e.name;
        out.push_back({name, [item] { return fromMenu(item.toLatin1().constData()); }});
    }
    // The criteria of the reports, one of each kind of window, a code looked up where the
    // criteria name an account.
    const struct
    {
        const char *name, *item;
        bool code;
    } criteria[] = {{"carhar_kriter", "char", false},        {"CariDetay_kriter", "DetayR", false},
                    {"mgenrap_1_kriter", "cargen1", false},  {"sgenrap_kriter", "stgen", false},
                    {"stokhar_4_kriter", "shar", false},     {"stokhar_21_kriter", "schar", false},
                    {"listfat_1_kriter", "satlist", true},   {"listnak_1_kriter", "naklist", true},
                    {"cgenrap_1_kriter", "gencek1", false},  {"cgenrap_3_kriter", "almus", true},
                    {"listcek_1_kriter", "cekgirrap", true}, {"listtsat_kriter", "taklist", true},
                    {"listtak_1_kriter", "taksitlist", true}};
    for (const auto &c : criteria) {
        const QString item = QString::fromLatin1(c.item);
        const bool code = c.code;
        out.push_back({c.name, [item, code] {
                           QWidget *w = after([&] { Ana::instance()->runItem(item); });
                           if (w && code)
                               enterFocused(w, accountCode(0));
                           return w;
                       }});
    }
    // What the menu's windows open.
    const auto gridKey = [](Qt::Key k) {
        return [k](QWidget *w) {
            if (auto *g = w->findChild<QTableView *>())
                g->setFocus();
            press(w, k);
        };
    };
    out.push_back({"carikayit", [=] { return dialog(fromMenu("cargir"), gridKey(Qt::Key_Return)); }});
    out.push_back({"stokkayit", [=] { return dialog(fromMenu("stokgir"), gridKey(Qt::Key_Return)); }});
    out.push_back({"perkayit", [=] { return dialog(fromMenu("personkart"), gridKey(Qt::Key_Return)); }});
    // The cards opened new, for a card the list does not hold.
    out.push_back({"carikayit_yeni", [=] { return dialog(fromMenu("cargir"), gridKey(Qt::Key_Insert)); }});
    out.push_back({"stokkayit_yeni", [=] { return dialog(fromMenu("stokgir"), gridKey(Qt::Key_Insert)); }});
    out.push_back({"perkayit_yeni", [=] { return dialog(fromMenu("personkart"), gridKey(Qt::Key_Insert)); }});
    out.push_back({"kasatan_1", [=] { return dialog(fromMenu("kastan"), gridKey(Qt::Key_Return)); }});
    out.push_back({"kasatan_2", [=] { return dialog(fromMenu("banka05"), gridKey(Qt::Key_Return)); }});
    out.push_back({"firma", [=] { return dialog(fromMenu("firgir"), gridKey(Qt::Key_Return)); }});
    out.push_back({"hargirkay", [=] { return dialog(fromMenu("chhargir"), gridKey(Qt::Key_Insert)); }});
    out.push_back({"sharkay", [=] { return dialog(fromMenu("sthrgir"), gridKey(Qt::Key_Insert)); }});
    out.push_back({"pergirkay", [=] { return dialog(fromMenu("personmaas"), gridKey(Qt::Key_Insert)); }});
    const auto picker = [](const char *item, const char *boxName) {
        return [=] {
            QWidget *list = after([&] { Ana::instance()->runItem(QString::fromLatin1(item)); });
            return dialog(list, [=](QWidget *w) {
                QLineEdit *b = box(w, boxName);
                if (!b)
                    return;
                b->setFocus();
                press(b, Qt::Key_F9);
            });
        };
    };
    out.push_back({"carikart_picker", picker("chhargir", "Text1_0")});
    out.push_back({"stokkart_picker", picker("sthrgir", "Text1_0")});
    out.push_back({"perkart_picker", picker("personmaas", "Text1_0")});
    // The four panels of the cash and bank entry.
    for (const char *kind : {"Cari", "Çek", "Fatura", "Diğer"}) {
        const std::string suffix = kind[0] == 'C' ? "cari" : kind[0] == 'F' ? "fatura" : kind[0] == 'D' ? "diger" : "cek";
        out.push_back({"kasagir_1_" + suffix, [=] {
                           QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("kasis")); });
                           openCashPanel(w, cashBoxCode(0), kind);
                           return w;
                       }});
    }
    out.push_back({"kasagir_2_cari", [=] {
                       QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("banka01")); });
                       openCashPanel(w, bankCode(0), "Cari");
                       return w;
                   }});
    // Pickers of the cheque windows and the cash entry.
    out.push_back({"cekbak_cekdur", [=] { return dialog(fromMenu("taktah"), [](QWidget *w) {
                                               if (QLineEdit *b = box(w, "cek1_0"))
                                                   b->setFocus();
                                               press(w, Qt::Key_F9);
                                           }); }});
    out.push_back({"cekbak_kasagir", [=] {
                       QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("kasis")); });
                       openCashPanel(w, cashBoxCode(0), "Çek");
                       press(w, Qt::Key_Escape);
                       return dialog(w, [](QWidget *k) {
                           if (auto *c = qobject_cast<cash::Kasagir *>(k))
                               c->cek1(0)->setFocus();
                           press(k, Qt::Key_F9);
                       });
                   }});
    // A new cheque-out bordro walked to its grid: the picker (F9) and the own cheque (Insert).
    const auto newChequeOut = [](Qt::Key key) {
        return [=] {
            QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("cikcek1")); });
            if (!w)
                return w;
            for (int i = 0; i < 8 && !qobject_cast<QTableView *>(QApplication::focusWidget()); ++i) {
                auto *b = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                if (b && b->objectName() == QLatin1String("Text1_3") && b->text().isEmpty())
                    b->setText(accountCode(0));
                press(w, Qt::Key_Return);
            }
            QWidget *d = dialog(w, [=](QWidget *k) { press(k, key); });
            // In the picker: two cheques marked, so that their totals show.
            if (d && key == Qt::Key_F9)
                for (int i = 0; i < 2; ++i) {
                    press(d, Qt::Key_Plus, Qt::KeypadModifier);
                    press(d, Qt::Key_Down);
                }
            return d;
        };
    };
    out.push_back({"cekbak_cekcik", newChequeOut(Qt::Key_F9)});
    out.push_back({"cekborc", newChequeOut(Qt::Key_Insert)});
    // Row dialogs of the bordros and the note correction.
    out.push_back({"cekkayit", [=] {
                       QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("cekbor")); });
                       if (w)
                           enter(box(w, "Text1_0"), chequeBordroNumber(QStringLiteral("cekbor"), 3));
                       // Enter through the header boxes to the grid, then on the first cheque.
                       return dialog(w, [](QWidget *k) {
                           for (int i = 0; i < 6 && !qobject_cast<QTableView *>(QApplication::focusWidget()); ++i)
                               press(k, Qt::Key_Return);
                           press(k, Qt::Key_Return);
                       });
                   }});
    out.push_back({"sduzkay", [=] { return dialog(fromMenu("senetduz"), gridKey(Qt::Key_Return)); }});
    // Panels a window opens inside itself: the edit panels of the group and code tables, a
    // line of the instalment sale.
    const auto inPlace = [](const char *item, const std::function<void(QWidget *)> &act) {
        return [=] {
            QWidget *w = fromMenu(item);
            if (w) {
                activate(w);
                act(w);
            }
            return w;
        };
    };
    out.push_back({"grup_1_duzelt", inPlace("mgrup1", gridKey(Qt::Key_Return))});
    out.push_back({"grup_1_yeni", inPlace("mgrup1", gridKey(Qt::Key_Insert))});
    out.push_back({"proje_duzelt", inPlace("PrjKay", gridKey(Qt::Key_Return))});
    out.push_back({"tevkifat_duzelt", inPlace("TevOr", gridKey(Qt::Key_Return))});
    out.push_back({"recetekay_duzelt", inPlace("recete", gridKey(Qt::Key_Return))});
    out.push_back({"yardim", [=] { return dialog(fromMenu("cargir"), gridKey(Qt::Key_F1)); }});
    // The detailed movement report with the invoices' descriptions and lines: the two more
    // columns keep to the window's width.
    out.push_back({"CariDetay_detay", [=] {
                       QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("DetayR")); });
                       if (!w)
                           return w;
                       for (QCheckBox *c : w->findChildren<QCheckBox *>())
                           if (c->text().startsWith(QStringLiteral("Fatura")))
                               c->setChecked(true);
                       drive(w, "CariDetay");
                       // Through an invoice line, whose stock name shows whole under the grid, to
                       // an invoice's movement, whose description does.
                       if (auto *grid = w->findChild<QTableView *>()) {
                           const auto cell = [grid](int r, int c) { return grid->model()->index(r, c).data().toString(); };
                           const auto onFirst = [&](const std::function<bool(int)> &is) {
                               for (int r = 0; r < grid->model()->rowCount(); ++r)
                                   if (is(r)) {
                                       grid->setCurrentIndex(grid->model()->index(r, 0));
                                       settle();
                                       return;
                                   }
                           };
                           onFirst([&](int r) {
                               return cell(r, 0).trimmed().isEmpty() && !cell(r, 2).isEmpty() &&
                                      cell(r, 1) != QStringLiteral("Stok Kodu");
                           });
                           onFirst([&](int r) { return !cell(r, 8).isEmpty(); });
                       }
                       return w;
                   }});
    // The workbook import listed and Tab on to "K A Y D E T": the button with the focus.
    out.push_back({"ExCariAl_kaydet", [=] {
                       QWidget *w = fromMenu("ExCari");
                       if (w) {
                           activate(w);
                           press(w, Qt::Key_Tab);
                       }
                       return w;
                   }});
    // The document window's frame of a miscellaneous customer.
    out.push_back({"satis_50_muhtelif", [=] {
                       QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
                       if (!w)
                           return w;
                       for (int i = 0; i < 3; ++i)
                           press(w, Qt::Key_Return);
                       enterFocused(w, QStringLiteral("MUHTELİF"));
                       return w;
                   }});
    return out;
}

// The window of the look test named `name`, opened as the test opens it; nullptr where none is.
QWidget *openLookWindow(const std::string &name)
{
    for (const LookWindow &lw : lookWindows())
        if (lw.name == name)
            return lw.open();
    return nullptr;
}

// ---- The company and the main window -----------------------------------------------------

// The message boxes the windows showed, for a test that does not open its window.
ScriptedMessages *messagesShown = nullptr;

class LookEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // MELVORK_LOOK_KEEP names a folder that keeps the filled company after the run, to be
        // opened by the program itself (MELVORK_HOME=<folder>).
        const QString keep = qEnvironmentVariable("MELVORK_LOOK_KEEP");
        if (!keep.isEmpty())
            QDir().mkpath(keep);
        home_ = keep.isEmpty() ? std::make_unique<QTemporaryDir>() : std::make_unique<QTemporaryDir>(keep + QStringLiteral("/root-XXXXXX"));
        ASSERT_TRUE(home_->isValid());
        if (!keep.isEmpty()) {
            home_->setAutoRemove(false);
            std::printf("The filled company stays in %s\n", qPrintable(home_->path()));
        }
        qputenv("MELVORK_HOME", QFile::encodeName(home_->path()));
        g().reset();
        msgs_ = std::make_unique<ScriptedMessages>();
        messagesShown = msgs_.get();
        guard_ = std::make_unique<MessageServiceGuard>(msgs_.get());
        recorder_ = std::make_unique<PrintRecorder>();
        installPrintSurface(recorder_.get());
        createProgramTree();
        paryolu();
        ASSERT_EQ(firmadosyaolustur(paramFolder()), QString());
        const SaveResult saved = saveNewCompany(*openFirmaDb(paramFolder()), paramFolder(), companyCard(QStringLiteral("LOOK1")));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        {
            auto db = openCompanyDatabase(joinPath(paramFolder(), QStringLiteral("LOOK1")));
            const QString notFilled = fillCompany(*db);
            ASSERT_TRUE(notFilled.isEmpty()) << notFilled.toStdString();
        }
        resetMenuTargets();
        wireWindows();
        setHelpOpener([](QWidget *from) { showHelp(from); });
        showMainWindow();
        settle();
        auto *list = openWindow<Firmalar>();
        ASSERT_NE(list, nullptr);
        activate(list);
        QTest::keyClick(list->grid(), Qt::Key_Return);
        settle();
        ASSERT_FALSE(g().dataFolder.isEmpty()) << "the company did not open";
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            open.append(w);
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        settle();
        setCompanyHooks({});
        setHelpOpener({});
        resetMenuTargets();
        installPrintSurface(nullptr);
        guard_.reset();
        g().reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ScriptedMessages> msgs_;
    std::unique_ptr<MessageServiceGuard> guard_;
    std::unique_ptr<PrintRecorder> recorder_;
};

// The pictures of a run on an X11 screen (ctest look_window_manager) stand apart from the
// offscreen ones, and those of a screen other than 1280 x 1024 at 100 % in a folder named after
// it ("1366x768", "1920x1080-150"): ctest runs them all at once.
QString pictureFolder()
{
    QString folder = QStringLiteral(MELVORK_LOOK_PICTURES);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        folder += QStringLiteral("/xcb");
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const qreal scale = screen->devicePixelRatio();
        const QSize pixels = screen->geometry().size() * scale;
        if (pixels != kDrawnForScreen || scale != 1)
            folder += QStringLiteral("/%1x%2").arg(pixels.width()).arg(pixels.height()) +
                      (scale != 1 ? QStringLiteral("-%1").arg(qRound(scale * 100)) : QString());
    }
    return folder;
}

// How many pictures the run took, and in how many the focus mark was looked for.
struct FocusTally
{
    int pictured = 0;
    int checked = 0;
};

FocusTally &focusTally()
{
    static FocusTally tally;
    return tally;
}

// Every picture of the run: taken once the window is active and painted, the focus measured on
// the picture saved (takePicture), its line naming whose focus was checked; its faults.
QList<LookFault> picture(QWidget *w, const QString &name)
{
    const WindowPicture p = takePicture(w, pictureFolder(), name);
    ++focusTally().pictured;
    if (p.checked)
        ++focusTally().checked;
    return p.faults;
}

class LookTest : public ::testing::TestWithParam<LookWindow>
{
protected:
    void TearDown() override
    {
        firstShapes().clear();
        // Every working window closed, the company list too, the menu open again.
        for (int round = 0; round < 4; ++round) {
            const QList<QWidget *> open = shownWindows();
            if (open.isEmpty())
                break;
            for (QWidget *w : open)
                w->close();
            settle();
        }
        for (QWidget *w : shownWindows())
            delete w;
        if (Ana *a = Ana::instance())
            for (QMdiSubWindow *sub : a->workArea()->subWindowList())
                sub->close();
        settle();
        g().pickerMode = false;
        if (menuLocked())
            menuac();
    }
};

TEST_P(LookTest, ShowsWhole)
{
    const LookWindow &lw = GetParam();
    if (messagesShown)
        messagesShown->clear();
    takeCutTexts();
    QWidget *w = lw.open();
    if (!w && messagesShown && messagesShown->count() > 0)
        ADD_FAILURE() << "last message: " << messagesShown->last().text.toStdString();
    ASSERT_NE(w, nullptr) << lw.name << ": the window did not open";
    settle();
    const QString name = QString::fromStdString(lw.name);
    // Measured once the window is active and painted; one that does not get there within the
    // bound is its picture's fault.
    awaitShown(w);
    QList<LookFault> faults = lookFaults(w) + fontFaults(w) + takeCutTexts();
    if (auto first = firstShapes().find(w); first != firstShapes().end())
        faults += shapeFaults(w, first->second);
    firstShapes().clear();
    faults += picture(w, name);
    EXPECT_TRUE(faults.isEmpty()) << faultText(name, faults).toStdString();
}

std::string testName(const ::testing::TestParamInfo<LookWindow> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, LookTest, ::testing::ValuesIn(lookWindows()), testName);

// The fonts the windows are measured with are those of the screen: the kit's window font and
// the application's font resolve to the installed fonts, not to a stand-in of the offscreen
// platform.
TEST(LookFonts, AreTheFontsOfTheScreen)
{
    const QString window = QFontInfo(windowFont()).family();
    EXPECT_TRUE(window == QLatin1String("Liberation Sans") || window == QLatin1String("DejaVu Sans")) << window.toStdString();
    const QString app = QFontInfo(QApplication::font()).family();
    EXPECT_TRUE(app == QLatin1String("DejaVu Sans") || app == QLatin1String("Liberation Sans")) << app.toStdString();
}

// The filled company is what the program's postings make of it, so that the pictures judge the
// program: every card's totals are the sums of its movements (a cash box's money in and out
// those of its movements by their types' flow), every document's stored totals those of its
// lines (the total of the line amounts, less the line and footer discounts, with the VAT), and
// every bordro's total that of its cheques.
TEST(LookCompany, EveryCardAndDocumentAddsUp)
{
    auto db = openCompanyDatabase(joinPath(paramFolder(), QStringLiteral("LOOK1")));
    EXPECT_EQ(accountCardsOffTheirMovements(*db), "");
    EXPECT_EQ(stockCardsOffTheirMovements(*db), "");
    EXPECT_EQ(cardsOffTheirMovements(*db, QStringLiteral("personel"), QStringLiteral("perhar"), QStringLiteral("ckod")), "");
    for (const CashBookInfo &book : cashBooks()) {
        std::map<QString, std::pair<double, double>> sums;
        auto moves = db->openTable(book.movementTable.toString());
        for (moves->moveFirst(); !moves->eof(); moves->moveNext()) {
            const CashMovementTypeInfo *type = cashMovementType(moves->text("tip"));
            ASSERT_NE(type, nullptr) << moves->text("tip").toStdString();
            auto &s = sums[moves->text(book.codeField.toString())];
            (type->flow == Flow::In ? s.first : s.second) += moves->number("tut");
        }
        auto boxes = db->openTable(book.cardTable.toString());
        for (boxes->moveFirst(); !boxes->eof(); boxes->moveNext()) {
            const auto [in, out] = sums[boxes->text("kod")];
            EXPECT_NEAR(boxes->number("gir"), in, 0.001) << boxes->text("kod").toStdString();
            EXPECT_NEAR(boxes->number("cik"), out, 0.001) << boxes->text("kod").toStdString();
        }
    }
    int documents = 0;
    for (const DocumentKindInfo &k : documentKinds()) {
        std::map<QString, double> lines;
        auto rs = db->openTable(k.lineTable.toString());
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            lines[rs->text("eno")] += rs->number("tut");
        auto headers = db->openTable(k.headerTable.toString());
        for (headers->moveFirst(); !headers->eof(); headers->moveNext(), ++documents) {
            const QString eno = headers->text("eno");
            const double top = headers->number("top");
            EXPECT_NEAR(top, lines[eno], 0.001) << eno.toStdString();
            EXPECT_NEAR(headers->number("gtop"),
                        top - headers->number("SIsk") - headers->number("AIsk") + headers->number("kdv"), 0.001)
                << eno.toStdString();
        }
    }
    EXPECT_EQ(documents, 28);
    for (const ChequeBordroInfo &bordro : chequeBordros()) {
        auto headers = db->openTable(bordro.table.toString());
        for (headers->moveFirst(); !headers->eof(); headers->moveNext()) {
            const auto stored = cheques::loadBordro(*db, bordro, headers->text("bno"));
            ASSERT_TRUE(stored.has_value());
            double cheques = 0;
            for (const cheques::ChequeLine &l : stored->grid)
                if (l.filled())
                    cheques += readAmount(l[cheques::ColAmount]);
            EXPECT_NEAR(stored->total, cheques, 0.001) << headers->text("bno").toStdString();
            EXPECT_EQ(stored->chequeCount, int(headers->number("csay"))) << headers->text("bno").toStdString();
        }
    }
}

// The windows this program covers, printed once.
class CoverageListing : public ::testing::Environment
{
public:
    void TearDown() override
    {
        QStringList names;
        for (const LookWindow &w : lookWindows())
            names << QString::fromStdString(w.name);
        std::printf("Windows covered (%d): %s\nPictures: %s\nFocus checked in %d of %d pictures\n", int(names.size()),
                    qPrintable(names.join(u' ')), qPrintable(pictureFolder()), focusTally().checked, focusTally().pictured);
    }
};

const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new LookEnvironment);
const auto *const kListing = ::testing::AddGlobalTestEnvironment(new CoverageListing);

} // namespace

namespace {

// Types into the widget with the focus of `w`'s window, Turkish letters included.
void typeText(QWidget *w, const QString &text)
{
    activate(w);
    if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        e->insert(text);
    settle();
}

// From a new invoice's first box by Enter to its customer box, and the look company's first
// customer typed there.
void typeFirstCustomer(QWidget *w)
{
    for (int i = 0; i < 3; ++i)
        press(w, Qt::Key_Return);
    typeText(w, accountCode(0));
}

// From a document's header, the customer typed, on through the term and project boxes to its
// grid; there a line of 2 of the first stock at `price` (empty: the stock's own), and on
// through the discounts and the line's project to the next line. False where the grid never
// took the focus.
bool enterALine(QWidget *w, const QString &price = QString())
{
    for (int i = 0; i < 6 && !qobject_cast<QTableView *>(QApplication::focusWidget()); ++i)
        press(w, Qt::Key_Return);
    if (!qobject_cast<QTableView *>(QApplication::focusWidget()))
        return false;
    press(w, Qt::Key_Return);
    typeText(w, stockCode(0));
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Return);
    typeText(w, QStringLiteral("2"));
    press(w, Qt::Key_Return);
    if (!price.isEmpty()) {
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            e->clear();
        typeText(w, price);
    }
    for (int i = 0; i < 6 && !qobject_cast<QTableView *>(QApplication::focusWidget()); ++i)
        press(w, Qt::Key_Return);
    return true;
}

// The document windows of the menu, one of each kind ("satis_50" ... "satis_70").
std::vector<LookWindow> documentWindows()
{
    std::vector<LookWindow> out;
    for (const LookWindow &lw : lookWindows())
        if (lw.name.rfind("satis_", 0) == 0 && lw.name.find('_', 6) == std::string::npos)
            out.push_back(lw);
    return out;
}

class DocumentLook : public LookTest
{
};

// The footer of the document window stands where it stood when the first line is entered: the
// grid takes the line without a scroll bar appearing under it.
TEST_F(DocumentLook, TheFooterStaysWhereItIsWhenTheFirstLineIsEntered)
{
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    QLineEdit *footer = box(w, "alt_0");
    ASSERT_NE(footer, nullptr);
    const auto where = [&] { return footer->mapTo(windows::contentOf(w), QPoint(0, 0)); };
    const QPoint before = where();
    const QSize size = w->size();
    typeFirstCustomer(w);
    ASSERT_TRUE(enterALine(w, QStringLiteral("118"))) << "the grid has the focus";
    ASSERT_FALSE(box(w, "Text1_10")->text().isEmpty()) << "the line was entered";
    EXPECT_EQ(where(), before);
    // An X screen scaled by a fraction gives a window moved or sized back its size in whole
    // screen pixels, to one logical pixel.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_TRUE(heldAtSize(w->size() * w->devicePixelRatio(), size, w->devicePixelRatio()))
            << w->width() << " x " << w->height() << ", was " << size.width() << " x " << size.height();
    else
        EXPECT_EQ(w->size(), size);
    QList<LookFault> faults = lookFaults(w);
    faults += shapeFaults(w, firstShapes()[w]);
    faults += picture(w, QStringLiteral("satis_50_satir"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_satir"), faults).toStdString();
}

// The footer shows totals of a hundred thousand million whole, uncut and in the places and at
// the widths the boxes had when the window first showed.
TEST_F(DocumentLook, FooterTotalsOfTenMillionAndMoreFit)
{
    takeCutTexts();
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    QStringList names;
    for (int i = 4; i <= 13; ++i)
        names << QStringLiteral("Text1_%1").arg(i);
    for (int i = 5; i <= 9; ++i)
        names << QStringLiteral("KdvBox_%1").arg(i);
    names << QStringLiteral("TevTut_0") << QStringLiteral("TevTut_1") << QStringLiteral("alt_3") << QStringLiteral("alt_4")
          << QStringLiteral("alt_5");
    for (const QString &name : names) {
        QLineEdit *b = box(w, name.toLatin1().constData());
        ASSERT_NE(b, nullptr) << name.toStdString();
        b->setText(QStringLiteral("-99,999,999,999.99"));
    }
    box(w, "Text1_18")->setText(QStringLiteral("Risk: 99,999,999,999.99 TL"));
    settle();
    QList<LookFault> faults = lookFaults(w) + takeCutTexts();
    faults += shapeFaults(w, firstShapes()[w]);
    faults += picture(w, QStringLiteral("satis_50_buyuk"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_buyuk"), faults).toStdString();
}

// The company's first VAT rate, 18, taken from its five until the guard returned goes.
auto firstRateRemoved()
{
    const auto firstRate = [](int rate) {
        auto db = openCompanyDatabase(joinPath(paramFolder(), QStringLiteral("LOOK1")));
        auto par = db->openTable(QStringLiteral("fatpar"));
        par->moveFirst();
        par->edit();
        par->setValue(QStringLiteral("Kdv1"), rate);
        par->update();
    };
    firstRate(0);
    return qScopeGuard([=] { firstRate(18); });
}

// An invoice billed at 18 %, loaded after 18 left the company's rates: the 18 % shows with its own
// VAT in a row of its own under the five rows (which stand right-aligned, as the discounts beside
// them), the footer in its place and every box at its width. The window keeps its size where it
// stands as drawn; where a short screen took the empty band its rows stand in, the row takes
// its room back below the footer: the window grows by it, or scrolls where the screen has no
// room for it.
TEST_F(DocumentLook, ABilledRateNoLongerListedShowsInARowOfItsOwn)
{
    const auto restore = firstRateRemoved();
    takeCutTexts();
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    const QPoint footer = box(w, "alt_0")->mapTo(windows::contentOf(w), QPoint(0, 0));
    const QSize size = w->size();
    enter(box(w, "Text1_0"), documentNumber(0));
    QLineEdit *rate = box(w, "KdvEkOran_0");
    QLineEdit *vat = box(w, "KdvEkTutar_0");
    ASSERT_TRUE(rate && vat);
    EXPECT_TRUE(rate->isVisible() && vat->isVisible());
    EXPECT_EQ(rate->text(), "18");
    EXPECT_EQ(vat->text(), box(w, "TevTut_0")->text()) << "the document's one rate";
    EXPECT_EQ(box(w, "KdvBox_0")->text(), "0");
    for (const char *name : {"KdvBox_0", "KdvBox_5", "KdvEkOran_0", "KdvEkTutar_0"})
        EXPECT_TRUE(box(w, name)->alignment() & Qt::AlignRight) << name;
    EXPECT_EQ(box(w, "alt_0")->mapTo(windows::contentOf(w), QPoint(0, 0)), footer);
    QList<LookFault> faults = lookFaults(w) + takeCutTexts();
    if (size.height() == windows::drawnSizeOf(w).height()) {
        EXPECT_EQ(w->size(), size);
    } else if (!windows::fitScrollOf(w)) {
        EXPECT_EQ(w->width(), size.width());
        EXPECT_GT(w->height(), size.height()) << "the row took its room back";
    }
    // A window that came to scroll stands beside its scroll bar, its boxes where they were.
    if (!windows::fitScrollOf(w))
        faults += shapeFaults(w, firstShapes()[w]);
    faults += picture(w, QStringLiteral("satis_50_eski_oran"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_eski_oran"), faults).toStdString();
}

// An invoice billed at a removed rate grew the window for its row where a short screen took the
// band the row stands in (699 -> 727 at 1366 x 768), and every document loaded or begun after
// it kept that room: the grid taller, the footer lower than in the window as it opened. The
// document after it stands as in a window just opened, on every screen.
TEST_F(DocumentLook, TheRoomARemovedRatesRowTookWasKeptForEveryDocumentAfterIt)
{
    const auto restore = firstRateRemoved();
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    const auto footerAt = [w] { return box(w, "alt_0")->mapTo(windows::contentOf(w), QPoint(0, 0)); };
    QWidget *grid = w->findChild<QTableView *>(QStringLiteral("flex"));
    ASSERT_NE(grid, nullptr);
    const QPoint footer = footerAt();
    const QSize size = w->size();
    const QSize gridSize = grid->size();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        enter(box(w, "Text1_0"), documentNumber(0));
        ASSERT_TRUE(box(w, "KdvEkOran_0")->isVisible()) << "the removed rate's row";
        // A number no document has: a new document under it.
        enter(box(w, "Text1_0"), documentNumber(90));
        ASSERT_FALSE(box(w, "KdvEkOran_0")->isVisible());
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(grid->size(), gridSize);
        EXPECT_EQ(footerAt(), footer);
    }
}

// The numbers and dates of ten taken-over waybills, longer than their boxes: each box shows its
// list from the first entry, never its tail from inside a date.
TEST_F(DocumentLook, TheTakenOverWaybillListsShowTheirTailFromInsideADate)
{
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    auto *satis = qobject_cast<Satis *>(w);
    ASSERT_NE(satis, nullptr);
    enter(box(w, "Text1_0"), documentNumber(0));
    QString numbers, dates;
    for (int i = 1; i <= 10; ++i) {
        numbers += QStringLiteral("2%1-").arg(i, 7, 10, QLatin1Char('0'));
        dates += QStringLiteral("%1.01.2026-").arg(i + 10);
    }
    // As a take-over leaves them, shown the way the window shows its document.
    satis->document().Irsaliye = numbers;
    satis->document().IrsaliyeTarih = dates;
    static_cast<DocumentForm *>(satis)->push(satis->document());
    settle();
    for (const char *name : {"Irsaliye", "IrsaliyeTarih"}) {
        QLineEdit *b = box(w, name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromLatin1(name) == QLatin1String("Irsaliye") ? numbers : dates) << name;
        EXPECT_EQ(b->cursorPosition(), 0) << name;
    }
    const QList<LookFault> faults = picture(w, QStringLiteral("satis_50_irsaliyeler"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_irsaliyeler"), faults).toStdString();
}

// At 1280 x 1024, the screen the windows are drawn for, the document windows lost their
// margins to a scroll bar at 150 %: "Fatura No" stood 1 px from the window's left edge (11 px
// before), the right-hand boxes 1 px from its right edge, "BAKİYE", "Kart İskonto" and "Proje
// Kodu" 3 px after the box before them (6 before), and the line grid's columns ended 31 px
// short of its scroll bar. Every document window keeps its margins as drawn, its grid's
// columns reaching the scroll bar.
TEST_F(DocumentLook, TheDocumentWindowsLostTheirMarginsToAScrollBar)
{
    // The widgets 11 px inside the window's edges, as drawn; a caption 6 px after a box it does
    // not name.
    constexpr int kEdge = 11;
    constexpr int kMargin = 6;
    int opened = 0;
    for (const LookWindow &lw : documentWindows()) {
        SCOPED_TRACE(lw.name);
        QWidget *w = lw.open();
        ASSERT_NE(w, nullptr) << lw.name << ": the window did not open";
        ++opened;
        settle();
        QWidget *page = windows::contentOf(w);
        // On a screen too narrow for the window as drawn beside its scroll bar (1280 x 720 at
        // 150 %) its gaps give way before a sideways scroll bar; elsewhere it stands as drawn.
        const QScrollArea *scroll = windows::fitScrollOf(w);
        const int kept = !scroll || scroll->widget()->minimumWidth() >= windows::drawnSizeOf(w).width() ? kEdge : 1;
        for (QObject *o : page->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || c->isWindow() || !c->isVisibleTo(page) || c->property(kOverlayProperty).toBool() ||
                c->objectName() == QLatin1String("backgroundPicture") || c == windows::fitScrollOf(w))
                continue;
            EXPECT_GE(c->x(), kept) << lw.name << ": " << c->objectName().toStdString() << " at " << c->x();
            EXPECT_LE(c->geometry().right() + 1, page->width() - kept)
                << lw.name << ": " << c->objectName().toStdString() << " ends at " << c->geometry().right() + 1
                << " of " << page->width();
        }
        // The captions after a box begin their text clear of it.
        for (QLabel *l : page->findChildren<QLabel *>()) {
            const QString text = l->text().trimmed();
            if (!l->isVisibleTo(page) ||
                (text != QStringLiteral("BAKİYE") && text != QStringLiteral("Kart İskonto") && text != QStringLiteral("Proje Kodu")))
                continue;
            const QRect at(l->mapTo(page, l->contentsRect().topLeft()), l->contentsRect().size());
            int before = -1;
            for (QWidget *b : page->findChildren<QWidget *>()) {
                if (!b->isVisibleTo(page) || !(qobject_cast<QLineEdit *>(b) || qobject_cast<QComboBox *>(b)) ||
                    qobject_cast<QComboBox *>(b->parentWidget()))
                    continue;
                const QRect r(b->mapTo(page, QPoint(0, 0)), b->size());
                if (r.right() < at.left() && r.bottom() >= at.top() && r.top() <= at.bottom())
                    before = std::max(before, r.right() + 1);
            }
            if (before >= 0 && kept == kEdge) {
                EXPECT_GE(at.left() - before, kMargin) << lw.name << ": \"" << text.toStdString() << "\" "
                                                       << at.left() - before << " px after the box before it";
            }
        }
        auto *grid = w->findChild<QTableView *>(QStringLiteral("flex"));
        ASSERT_NE(grid, nullptr);
        int columns = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                columns += grid->columnWidth(c);
        EXPECT_GE(columns, grid->viewport()->width() - 1)
            << lw.name << ": the columns end " << grid->viewport()->width() - columns << " px short of the scroll bar";
        TearDown();
    }
    EXPECT_GE(opened, 7);
}

// Whether the text a widget draws while disabled reads apart from its background.
bool readableWhenDisabled(const QWidget *w)
{
    const QPalette &p = w->palette();
    return std::abs(qGray(p.color(QPalette::Disabled, QPalette::Text).rgb()) -
                    qGray(p.color(QPalette::Disabled, QPalette::Base).rgb())) >= 128;
}

// A loaded document's lines and the customer's balances are drawn readable, not as the pale
// text of a disabled box, though the grid and the boxes take no input.
TEST_F(DocumentLook, ALoadedDocumentsLinesAndBalancesAreReadable)
{
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    enter(box(w, "Text1_0"), documentNumber(0));
    auto *grid = w->findChild<QTableView *>(QStringLiteral("flex"));
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->isEnabled());
    ASSERT_FALSE(grid->model()->index(0, 0).data().toString().isEmpty()) << "the lines are loaded";
    EXPECT_TRUE(readableWhenDisabled(grid));
    for (const char *name : {"Text1_11", "Text1_12", "Text1_13", "Text1_10", "fadi", "KdvBox_5", "TevTut_0", "AckText"}) {
        QLineEdit *b = box(w, name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
        EXPECT_TRUE(readableWhenDisabled(b)) << name;
    }
}

} // namespace

namespace {

// The document windows on a screen smaller than they are (ctest look_1366, look_150 and
// look_window_manager_1366): they fit the screen and scroll what does not fit into view.
class ScreenFit : public LookTest
{
protected:
    // The scroll bar of `w` that shows its lower part, or nullptr where the window fits.
    static QScrollBar *downwards(QWidget *w)
    {
        QScrollArea *scroll = windows::fitScrollOf(w);
        return scroll ? scroll->verticalScrollBar() : nullptr;
    }
    // The window's frame lies inside the screen's available area, once a window manager has
    // framed and placed it.
    static void expectFrameOnScreen(QWidget *w)
    {
        const QRect area = w->screen()->availableGeometry();
        EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(w->frameGeometry()); }, kShowingBound))
            << "frame " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width()
            << " x " << w->frameGeometry().height() << " outside " << area.width() << " x " << area.height();
    }
};

// On a screen of 1366 x 768 the invoice ran 12 px past the screen's bottom, at 150 % of
// 1920 x 1080 77 px: the footer's last discount rate, where the focus goes after the lines,
// stood below the edge. The window fits the screen and shows the box that has the focus.
TEST_F(ScreenFit, TheInvoicesLastBoxWasBelowTheScreensEdge)
{
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    expectFrameOnScreen(w);
    typeFirstCustomer(w);
    ASSERT_TRUE(enterALine(w)) << "the grid has the focus";
    ASSERT_TRUE(qobject_cast<QTableView *>(QApplication::focusWidget())) << "the line was entered";
    // The footer's discount rates (F4), walked to the last.
    press(w, Qt::Key_F4);
    ASSERT_EQ(QApplication::focusWidget(), box(w, "alt_0"));
    for (const char *next : {"alt_1", "alt_2"}) {
        press(w, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), box(w, next)) << next;
        EXPECT_TRUE(test::shownWhole(box(w, next))) << next << " has the focus and is not seen whole";
    }
    EXPECT_TRUE(test::shownWhole(box(w, "Text1_10"))) << "the grand total beside the footer";
    const QList<LookFault> faults = picture(w, QStringLiteral("satis_50_son_kutu"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_son_kutu"), faults).toStdString();
}

// An invoice billed at a rate since removed from the company's five has its VAT row under the
// five: at 150 % of 1920 x 1080 "18 / 41,382.66" stood wholly below the screen's edge while
// "Toplam KDV" showed it added in. Every VAT row and the totals are reached by scrolling the
// window to its end.
TEST_F(ScreenFit, TheVatRowsOfAnInvoiceWereCutByTheScreensEdge)
{
    const auto restore = firstRateRemoved();
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    enter(box(w, "Text1_0"), documentNumber(0));
    ASSERT_TRUE(box(w, "KdvEkTutar_0")->isVisible()) << "the rate no longer listed has its row";
    expectFrameOnScreen(w);
    if (QScrollBar *down = downwards(w)) {
        down->setValue(down->maximum());
        settle();
    }
    QStringList names = {QStringLiteral("KdvEkOran_0"), QStringLiteral("KdvEkTutar_0"), QStringLiteral("Text1_10"),
                         QStringLiteral("TevTut_0")};
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("KdvBox_%1").arg(i);
    for (const QString &name : names) {
        QLineEdit *b = box(w, name.toLatin1().constData());
        if (b && b->isVisibleTo(w)) {
            EXPECT_TRUE(test::shownWhole(b)) << name.toStdString() << " \"" << b->text().toStdString() << "\" is cut";
        }
    }
    // The window as scrolled to its end, the VAT rows and the grand total in view.
    const QString saved = QDir(pictureFolder()).filePath(QStringLiteral("satis_50_kdv_satirlari.png"));
    QDir().mkpath(pictureFolder());
    EXPECT_TRUE(w->grab().save(saved)) << saved.toStdString();
    std::printf("satis_50_kdv_satirlari: %s\n", qPrintable(saved));
}

// An invoice billed at a rate since removed from the company's five, walked by keys to its last
// box: at 150 % under openbox F4 to the footer and Enter to its last discount rate left the
// fifth rate row cut by the window's edge and the billed 18 % row wholly below it. The last box
// brings the VAT rows and the totals under it into view with it.
TEST_F(ScreenFit, TheVatRowsStayedOutOfViewWithTheFocusOnTheInvoicesLastBox)
{
    const auto restore = firstRateRemoved();
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    enter(box(w, "Text1_0"), documentNumber(0));
    ASSERT_TRUE(box(w, "KdvEkTutar_0")->isVisible()) << "the rate no longer listed has its row";
    expectFrameOnScreen(w);
    // On through the header to the lines, then F4 to the footer.
    for (int i = 0; i < 8 && !qobject_cast<QTableView *>(QApplication::focusWidget()); ++i)
        press(w, Qt::Key_Return);
    ASSERT_TRUE(qobject_cast<QTableView *>(QApplication::focusWidget())) << "the grid has the focus";
    press(w, Qt::Key_F4);
    ASSERT_EQ(QApplication::focusWidget(), box(w, "alt_0"));
    for (const char *next : {"alt_1", "alt_2"}) {
        press(w, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), box(w, next)) << next;
    }
    QStringList names = {QStringLiteral("alt_2"), QStringLiteral("KdvEkOran_0"), QStringLiteral("KdvEkTutar_0"),
                         QStringLiteral("Text1_10"), QStringLiteral("TevTut_0")};
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("KdvBox_%1").arg(i);
    for (const QString &name : names) {
        QLineEdit *b = box(w, name.toLatin1().constData());
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_TRUE(test::shownWhole(b)) << name.toStdString() << " \"" << b->text().toStdString() << "\" is cut";
    }
    const QList<LookFault> faults = picture(w, QStringLiteral("satis_50_kdv_tuslarla"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_kdv_tuslarla"), faults).toStdString();
}

// The document windows kept an empty band of about 67 px below their last VAT row, room for
// the rows of rates no longer listed, and scrolled for it on the most common office screens:
// at 1366 x 768 under openbox (743 px for the window) and at 150 % of 1920 x 1080 (700 px) a
// scroll bar took 14 px of the width, and with the focus on the last box "Fatura No" scrolled
// out of view. The band gives way first: every document window opens without a scroll bar,
// and the sales invoice and the sales return, walked by keys to their last box, show it with
// "Fatura No" and "GENEL TOPLAM".
TEST_F(ScreenFit, TheDocumentWindowsScrolledForAnEmptyBandBelowTheirVatRows)
{
    const std::vector<LookWindow> documents = documentWindows();
    ASSERT_EQ(documents.size(), 7u) << "the invoices, waybills, returns and the order";
    for (const LookWindow &lw : documents) {
        SCOPED_TRACE(lw.name);
        QWidget *w = lw.open();
        ASSERT_NE(w, nullptr) << lw.name << ": the window did not open";
        expectFrameOnScreen(w);
        settle();
        EXPECT_EQ(windows::fitScrollOf(w), nullptr) << lw.name << " scrolls, " << w->width() << " x " << w->height()
                                                    << " px, drawn " << windows::drawnSizeOf(w).height() << " px tall";
        TearDown();
    }
    const struct
    {
        const char *item;
        DocumentKind kind;
    } walked[] = {{"satfat", DocumentKind::SalesInvoice}, {"siade", DocumentKind::SalesReturn}};
    for (const auto &[item, kind] : walked) {
        SCOPED_TRACE(item);
        QWidget *w = after([item = item] { Ana::instance()->runItem(QString::fromLatin1(item)); });
        ASSERT_NE(w, nullptr);
        expectFrameOnScreen(w);
        // A stored document loaded, then on through the header to the lines and F4 to the footer.
        enter(box(w, "Text1_0"), documentNumber(kind, 0));
        for (int i = 0; i < 8 && !qobject_cast<QTableView *>(QApplication::focusWidget()); ++i)
            press(w, Qt::Key_Return);
        ASSERT_TRUE(qobject_cast<QTableView *>(QApplication::focusWidget())) << "the grid has the focus";
        press(w, Qt::Key_F4);
        ASSERT_EQ(QApplication::focusWidget(), box(w, "alt_0"));
        for (int i = 0; i < 2; ++i)
            press(w, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), box(w, "alt_2")) << "the last box has the focus";
        EXPECT_EQ(windows::fitScrollOf(w), nullptr) << "a scroll bar, the window " << w->height() << " px tall";
        QList<QWidget *> seen = {box(w, "Text1_0"), box(w, "alt_2"), box(w, "Text1_10")};
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Fatura No ") || l->text() == QStringLiteral("GENEL TOPLAM "))
                seen << l;
        EXPECT_EQ(seen.size(), 5);
        for (const QWidget *s : seen) {
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(test::shownWhole(s)) << s->objectName().toStdString() << " is out of view";
        }
        const QString name = QStringLiteral("satis_%1_bantsiz").arg(int(kind));
        const QList<LookFault> faults = picture(w, name);
        EXPECT_TRUE(faults.isEmpty()) << faultText(name, faults).toStdString();
        TearDown();
    }
}

// The debit and credit totals and the balance of the look company's first customer's card.
struct CardTotals
{
    double brc = 0, alc = 0, bak = 0;
};

// The totals of the card `code` of `table` ("cari", "stok"), given `set` where one is.
CardTotals cardTotals(const char *table, const QString &code, const std::optional<CardTotals> &set = std::nullopt)
{
    auto db = openCompanyDatabase(joinPath(paramFolder(), QStringLiteral("LOOK1")));
    auto card = db->openTable(QString::fromLatin1(table));
    for (card->moveFirst(); !card->eof(); card->moveNext())
        if (card->text("kod") == code) {
            const CardTotals was{card->number("brc"), card->number("alc"), card->number("bak")};
            if (set) {
                card->edit();
                card->setValue(QStringLiteral("brc"), set->brc);
                card->setValue(QStringLiteral("alc"), set->alc);
                card->setValue(QStringLiteral("bak"), set->bak);
                card->update();
            }
            return was;
        }
    return {};
}

CardTotals firstCustomerTotals(const std::optional<CardTotals> &set = std::nullopt)
{
    return cardTotals("cari", accountCode(0), set);
}

// The card `code` of `table` given `totals` until the guard returned goes.
auto cardGiven(const char *table, const QString &code, const CardTotals &totals)
{
    const CardTotals was = cardTotals(table, code, totals);
    return qScopeGuard([=] { cardTotals(table, code, was); });
}

// The first customer's card given `totals` until the guard returned goes.
auto firstCustomerCard(const CardTotals &totals)
{
    return cardGiven("cari", accountCode(0), totals);
}

// The first customer's card with a balance past the largest amount, -1,000,000,603,257.99, its
// debit total as it is, until the guard returned goes.
auto firstCustomerOwed()
{
    const double brc = firstCustomerTotals().brc;
    return firstCustomerCard({brc, brc + 1000000603257.99, -1000000603257.99});
}

// The invoice grew wider as a customer's totals as large as a card holds were loaded
// (1267 to 1278 px at 1366 x 768): the card's three boxes take them from the start.
TEST_F(ScreenFit, TheInvoiceGrewWiderAsACardsLargestTotalsWereLoaded)
{
    const auto restore = firstCustomerCard({0.0, 70368744177663.99, -70368744177663.99});
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    settle();
    const int opened = w->width();
    typeFirstCustomer(w);
    press(w, Qt::Key_Return);
    settle();
    ASSERT_EQ(box(w, "Text1_12")->text(), QStringLiteral("70,368,744,177,663.99")) << "the card is loaded";
    ASSERT_EQ(box(w, "Text1_13")->text(), QStringLiteral("-70,368,744,177,663.99"));
    EXPECT_EQ(w->width(), opened);
    for (const char *name : {"Text1_11", "Text1_12", "Text1_13"})
        EXPECT_TRUE(test::shownWhole(box(w, name))) << name << " \"" << box(w, name)->text().toStdString() << "\" is cut";
    const QList<LookFault> faults = picture(w, QStringLiteral("satis_50_kart_toplamlari"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_kart_toplamlari"), faults).toStdString();
}

// A customer whose balance is past the largest amount, loaded into the invoice, made it wider
// than its window where it scrolls (1366 x 768): a sideways scroll bar, and "GENEL TOPLAM",
// the VAT totals, "Kart İskonto" and "Müşteri Risk" cut, out of reach of every key. Where the
// screen is wide enough, the window shows them all without a sideways scroll bar.
TEST_F(ScreenFit, ALargeBalanceLoadedPushedTheInvoicesTotalsOutOfView)
{
    const auto restore = firstCustomerOwed();
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("satfat")); });
    ASSERT_NE(w, nullptr);
    expectFrameOnScreen(w);
    typeFirstCustomer(w);
    press(w, Qt::Key_Return);
    ASSERT_EQ(box(w, "Text1_13")->text(), QStringLiteral("-1,000,000,603,257.99")) << "the balance is loaded";
    // A line entered, so that the totals show figures.
    ASSERT_TRUE(enterALine(w)) << "the grid has the focus";
    ASSERT_FALSE(box(w, "Text1_10")->text().isEmpty()) << "the line was entered";
    settle();
    const QScrollArea *scroll = windows::fitScrollOf(w);
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    const int frame = w->frameGeometry().width() - w->width();
    const bool wideEnough = windows::drawnSizeOf(w).width() + bar + frame <= w->screen()->availableGeometry().width();
    if (scroll && wideEnough) {
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
            << "a sideways scroll bar on a window of " << w->width() << " px, its page " << scroll->widget()->width() << " px";
    }
    // The totals, the card's values and "Toplam KDV": none takes the focus.
    QStringList names = {QStringLiteral("TevTut_0")};
    for (int i = 4; i <= 18; ++i)
        names << QStringLiteral("Text1_%1").arg(i);
    for (const QString &name : names) {
        QLineEdit *b = box(w, name.toLatin1().constData());
        ASSERT_NE(b, nullptr) << name.toStdString();
        if (wideEnough) {
            EXPECT_TRUE(test::shownWhole(b)) << name.toStdString() << " \"" << b->text().toStdString() << "\" is cut";
        }
    }
    const QList<LookFault> faults = picture(w, QStringLiteral("satis_50_buyuk_bakiye"));
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("satis_50_buyuk_bakiye"), faults).toStdString();
}

} // namespace

namespace {

class CardLook : public LookTest
{
};

// A card opened new is as wide as the same card opened on a stored card, each box as wide and
// where it is: the boxes are as wide as their fields from the start, whatever they hold.
TEST_F(CardLook, ANewCardIsAsWideAsAStoredOne)
{
    for (const char *item : {"cargir", "stokgir", "personkart"}) {
        QWidget *list = after([&] { Ana::instance()->runItem(QString::fromLatin1(item)); });
        ASSERT_NE(list, nullptr) << item;
        const auto open = [&](Qt::Key key) {
            return dialog(list, [key](QWidget *w) {
                if (auto *g = w->findChild<QTableView *>())
                    g->setFocus();
                press(w, key);
            });
        };
        QWidget *stored = open(Qt::Key_Return);
        ASSERT_NE(stored, nullptr) << item;
        const WindowShape shape = shapeOf(stored);
        std::map<QString, QRect> boxes;
        for (const auto &[box, at] : shape.boxes)
            boxes[box->objectName()] = at;
        press(stored, Qt::Key_Escape);
        QWidget *fresh = open(Qt::Key_Insert);
        ASSERT_NE(fresh, nullptr) << item;
        const WindowShape now = shapeOf(fresh);
        EXPECT_EQ(now.width, shape.width) << item;
        for (const auto &[box, at] : now.boxes) {
            const QString name = box->objectName();
            if (!name.isEmpty() && boxes.count(name)) {
                EXPECT_EQ(at, boxes[name]) << item << " " << name.toStdString() << " at " << at.x() << "," << at.y()
                                           << " " << at.width() << " px, stored " << boxes[name].x() << ","
                                           << boxes[name].y() << " " << boxes[name].width() << " px";
            }
        }
        press(fresh, Qt::Key_Escape);
        list->close();
        settle();
    }
}

// The boxes of the account and personnel cards stand in two columns, the left edges of a
// column's boxes in line whatever section they belong to, each caption ending before its box.
TEST_F(CardLook, TheBoxesOfACardColumnStandInLine)
{
    for (const char *item : {"cargir", "personkart"}) {
        QWidget *list = fromMenu(item);
        QWidget *card = dialog(list, [](QWidget *w) {
            if (auto *g = w->findChild<QTableView *>())
                g->setFocus();
            press(w, Qt::Key_Return);
        });
        ASSERT_NE(card, nullptr) << item;
        std::set<int> edges;
        for (QLineEdit *e : card->findChildren<QLineEdit *>())
            if (e->isVisibleTo(card) && e->objectName().startsWith(QLatin1String("Text1_")))
                edges.insert(e->mapTo(card, QPoint(0, 0)).x());
        EXPECT_EQ(edges.size(), 2u) << item << ": the boxes stand at " << edges.size() << " left edges";
        for (QLabel *l : card->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(card) || l->text().trimmed().isEmpty() || l->autoFillBackground())
                continue;
            const QRect caption(l->mapTo(card, QPoint(0, 0)), l->size());
            for (QLineEdit *e : card->findChildren<QLineEdit *>()) {
                const QRect box(e->mapTo(card, QPoint(0, 0)), e->size());
                if (e->isVisibleTo(card) && std::abs(box.center().y() - caption.center().y()) < box.height() / 2 &&
                    box.left() > caption.left()) {
                    EXPECT_LE(caption.left() + l->sizeHint().width(), box.left() - 2)
                        << item << ": caption \"" << l->text().toStdString() << "\" runs into its box";
                }
            }
        }
        press(card, Qt::Key_Escape);
        list->close();
        settle();
    }
}

class MovementListLook : public LookTest
{
};

// A card `code` with these movements (type, amount) saved on the first day, its balance theirs;
// the card and its movements go again when the returned guard goes, whatever the test finds.
auto cardWithMovements(const std::shared_ptr<Database> &db, const QString &code,
                       const std::vector<std::pair<const char *, const char *>> &moves)
{
    {
        auto card = db->openTable(QStringLiteral("cari"));
        card->addNew();
        card->setValue("kod", code);
        card->setValue("adi", QStringLiteral("ON HANELİ TUTARLAR"));
        card->setValue("drm", QStringLiteral("1"));
        for (const char *f : {"brc", "alc", "bak"})
            card->setValue(QString::fromLatin1(f), 0.0);
        card->update();
    }
    auto cleanUp = qScopeGuard([db, code] {
        for (const auto &[table, field] : {std::pair{"carihar", "ckod"}, std::pair{"cari", "kod"}}) {
            auto rs = db->openQuery(Query(QString::fromLatin1(table)).where(F(QString::fromLatin1(field)) == code));
            std::vector<qint64> rows;
            rs->forEachRow([&](qint64 id, const std::vector<Value> &) { rows.push_back(id); });
            rs->deleteRows(rows);
        }
    });
    ScriptedMessages quiet;
    for (const auto &[type, money] : moves) {
        ManualEntry e;
        e.type = QString::fromUtf8(type);
        e.date = dateText(day(1));
        e.number = QStringLiteral("123456789");
        e.description = QStringLiteral("ON HANE");
        e.amount = QString::fromLatin1(money);
        e.account = code;
        EXPECT_TRUE(harkaydet(*db, e, quiet).saved) << (quiet.count() ? quiet.last().text.toStdString() : std::string());
    }
    return cleanUp;
}

// An account whose movements and balance run to ten digits (a credit balance, with its sign)
// listed in the account movement list: the window keeps the width it opened with and its boxes
// stay where they were, the amount and balance columns being as wide as the widest amount from
// the start. A balance past the largest amount, as large as a card holds, widened the window by
// its totals and balance column: they are as wide as the largest card total from the start.
TEST_F(MovementListLook, TheAccountMovementListGrowsWiderOnceATenDigitAmountIsListed)
{
    const struct
    {
        const char *code, *picture;
        std::vector<std::pair<const char *, const char *>> moves;
        const char *balance;
    } cases[] = {{"ONHANE01", "hargir_onhane", {{"TD-Tediye", "1234567890.12"}, {"TH-Tahsilat", "9876543210.98"}}, "-8,641,975,320.86"},
                 {"KARTSINIR", "hargir_kart_siniri", {{"TH-Tahsilat", "999999999999.99"}, {"TH-Tahsilat", "603258.00"}},
                  "-1,000,000,603,257.99"}};
    auto db = openCompanyDatabase(joinPath(paramFolder(), QStringLiteral("LOOK1")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const auto cleanUp = cardWithMovements(db, code, c.moves);

        QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("chhargir")); });
        ASSERT_NE(w, nullptr);
        const int opened = firstShapes()[w].width;
        enter(box(w, "Text1_0"), code);
        auto *grid = w->findChild<QTableView *>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->index(1, 7).data().toString(), QString::fromLatin1(c.balance));
        const int listed = shapeOf(w).width;
        std::printf("hargir: %d px wide when it opened, %d px with %s listed\n", opened, listed, c.balance);
        QList<LookFault> faults = lookFaults(w) + shapeFaults(w, firstShapes()[w]);
        faults += picture(w, QString::fromLatin1(c.picture));
        EXPECT_TRUE(faults.isEmpty()) << faultText(QString::fromLatin1(c.picture), faults).toStdString();
        w->close();
        settle();
    }
}

// The windows whose columns took their widths from their fields' widest letters, on a company
// in long use (hundreds of cheques, every instalment a customer's) and again once the widest
// codes are stored: the cheque reports laid out columns wider than their grid at 1280 x 1024, a
// sideways scroll bar hiding the last column "?"; "Müşteri Kodu ve Adı" stood over the code
// column alone. Each column stands under its heading, whole, with no sideways scroll, and the
// window opens at the width it had before the wide codes came.
TEST_F(MovementListLook, TheColumnsStoodWiderThanTheirTextsOnACompanyInLongUse)
{
    auto db = openCompanyDatabase(joinPath(paramFolder(), QStringLiteral("LOOK1")));
    const auto fields = [&db](const char *table) {
        QStringList names;
        for (const FieldDecl &f : db->table(QString::fromLatin1(table)).decl.fields)
            names << f.name;
        return names.join(u',');
    };
    // The tables as they were once the test ends, whatever it finds.
    const char *tables[] = {"cekhar", "takhar", "taksat", "carihar"};
    for (const char *t : tables)
        db->exec(QStringLiteral("CREATE TABLE kept_%1 AS SELECT rowid AS kept_row, * FROM %1").arg(QString::fromLatin1(t)));
    const auto restore = qScopeGuard([&] {
        for (const char *t : tables) {
            const QString table = QString::fromLatin1(t);
            db->exec(QStringLiteral("DELETE FROM %1").arg(table));
            db->exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT kept_row, %2 FROM kept_%1").arg(table, fields(t)));
            db->exec(QStringLiteral("DROP TABLE kept_%1").arg(table));
        }
    });
    // Every row copied again and again, each copy under a reference of its own.
    const auto copies = [&](const char *table, int times) {
        const QString t = QString::fromLatin1(table), all = fields(table);
        QString copied = all;
        copied.replace(QRegularExpression(QStringLiteral("\\bref\\b")), QStringLiteral("ref + (SELECT MAX(ref) FROM %1)").arg(t));
        for (int i = 0; i < times; ++i)
            db->exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1").arg(t, all, copied));
    };
    copies("cekhar", 7);
    copies("takhar", 5);
    const char *names[] = {"cgenrap_1", "cgenrap_3", "cgenrap_6", "listtak_1", "listtak_2",
                           "listtak_3", "listtak_4", "listtsat", "hargir", "CariDetay"};
    const auto look = [&](const char *name, const QString &picture, int *width) {
        SCOPED_TRACE(name);
        QWidget *w = openLookWindow(name);
        ASSERT_NE(w, nullptr);
        settle();
        // The faults of the columns: headings, cut cells, sideways scrolling.
        QList<LookFault> faults;
        for (const LookFault &f : lookFaults(w) + (picture.isEmpty() ? QList<LookFault>() : ::picture(w, picture)))
            if (f.what.contains(QStringLiteral("heading")) || f.what.contains(QStringLiteral("sideways")) ||
                f.what.contains(QStringLiteral(" needs ")))
                faults << f;
        EXPECT_TRUE(faults.isEmpty()) << faultText(QString::fromLatin1(name), faults).toStdString();
        for (QTableView *grid : w->findChildren<QTableView *>()) {
            if (grid->isVisibleTo(w)) {
                EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "scrolls sideways";
            }
        }
        if (*width == 0) {
            *width = w->width();
        } else {
            EXPECT_EQ(w->width(), *width) << "the window's width changed with the widest codes";
        }
        w->close();
        settle();
    };
    std::map<std::string, int> widths;
    for (const char *name : names)
        look(name, QString::fromLatin1(name) + QStringLiteral("_uzun"), &widths[name]);
    // The widest codes and numbers their fields hold, stored on every eighth row.
    const QString wide = QString(10, u'W');
    db->exec(QStringLiteral("UPDATE cekhar SET ckod = '%1', ckod1 = '%1', bno = '999999999', bnk = '%2' WHERE rowid % 8 = 0")
                 .arg(wide, QString(15, u'W')));
    db->exec(QStringLiteral("UPDATE takhar SET senn = '%1' WHERE rowid % 8 = 0").arg(wide));
    db->exec(QStringLiteral("UPDATE taksat SET eno = '%1' WHERE rowid IN (SELECT rowid FROM taksat LIMIT 1)").arg(wide));
    db->exec(QStringLiteral("UPDATE carihar SET eno = '%1' WHERE rowid % 8 = 0").arg(QString(9, u'W')));
    for (const char *name : names)
        look(name, QString(), &widths[name]);
}

// An account whose balance is past the largest amount, as large as a card holds, listed in the
// account movement report and the account status report: each widened by its balance column and
// its totals once the figures came. They are as wide as the largest card total from the start,
// so that the window keeps the width it opened at.
TEST_F(MovementListLook, AnAccountReportGrowsWiderOnceABalancePastTheLargestAmountIsListed)
{
    const QString code = QStringLiteral("KARTSINIR");
    const QString balance = QStringLiteral("-1,000,000,603,257.99");
    auto db = openCompanyDatabase(joinPath(paramFolder(), QStringLiteral("LOOK1")));
    // A payment among the collections, so that the balance is not also the credit column's sum.
    const auto cleanUp = cardWithMovements(db, code, {{"TH-Tahsilat", "999999999999.99"}, {"TH-Tahsilat", "603259.00"},
                                                      {"TD-Tediye", "1.00"}});
    const struct
    {
        const char *item, *picture;
        bool oneCard; // the criteria name the card
        int balanceColumn;
    } cases[] = {{"char", "carhar_kart_siniri", true, 7}, {"cargen2", "mgenrap_kart_siniri", false, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        QWidget *w = after([&] { Ana::instance()->runItem(QString::fromLatin1(c.item)); });
        ASSERT_NE(w, nullptr);
        const int opened = firstShapes()[w].width;
        if (c.oneCard) {
            enter(box(w, "Text1_0"), code);
            enter(box(w, "Text1_1"), code);
        }
        press(w, Qt::Key_F5);
        auto *grid = w->findChild<QTableView *>();
        ASSERT_NE(grid, nullptr);
        QStringList balances;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            balances << grid->model()->index(r, c.balanceColumn).data().toString();
        EXPECT_TRUE(balances.contains(balance)) << balances.join(QLatin1Char(' ')).toStdString();
        const int listed = shapeOf(w).width;
        std::printf("%s: %d px wide when it opened, %d px with %s listed\n", c.item, opened, listed,
                    qPrintable(balance));
        EXPECT_EQ(listed, opened);
        QList<LookFault> faults = lookFaults(w) + shapeFaults(w, firstShapes()[w]);
        faults += picture(w, QString::fromLatin1(c.picture));
        EXPECT_TRUE(faults.isEmpty()) << faultText(QString::fromLatin1(c.picture), faults).toStdString();
        w->close();
        settle();
    }
}

// `w` keeps the width it opened with, `what` (told in the run's output) since, and its picture
// `name` shows no fault of its look or of its shape since it opened.
void expectWidthKept(QWidget *w, const QString &name, const std::string &what)
{
    const int opened = firstShapes()[w].width;
    const int now = shapeOf(w).width;
    std::printf("%s: %d px wide when it opened, %d px %s\n", qPrintable(name), opened, now, what.c_str());
    EXPECT_EQ(now, opened);
    QList<LookFault> faults = lookFaults(w) + shapeFaults(w, firstShapes()[w]);
    faults += picture(w, name);
    EXPECT_TRUE(faults.isEmpty()) << faultText(name, faults).toStdString();
}

// A stock as large as a stock card holds (8,796,093,022,207.999 received) listed in the stock
// status report: the window grew from 1069 to 1097 px, its in, out and remaining columns and
// its three "Genel Toplam" boxes sized for no such figure, and the list showed the quantity
// ungrouped ("8796093022207.999") above a grouped footer. They are as wide as the largest a
// card holds from the start, the list's figures grouped as the footer's.
TEST_F(MovementListLook, TheStockStatusReportGrewWiderWithAStockCardsLargestTotal)
{
    const auto restore = cardGiven("stok", stockCode(0), {kLargestStockTotal, 0.0, kLargestStockTotal});
    QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("stgen")); });
    ASSERT_NE(w, nullptr);
    press(w, Qt::Key_F5);
    auto *grid = w->findChild<QTableView *>();
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 0);
    const QString largest = QStringLiteral("8,796,093,022,207.999");
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), largest);
    EXPECT_EQ(grid->model()->index(0, 4).data().toString(), largest);
    for (const char *name : {"Text1_0", "Text1_1", "Text1_2"}) {
        QLineEdit *total = box(w, name);
        ASSERT_NE(total, nullptr) << name;
        EXPECT_TRUE(total->text().contains(QLatin1Char(','))) << name << " \"" << total->text().toStdString() << "\"";
        EXPECT_GE(total->width(), boxWidthForWidest(total, kWidestQuantityTotal)) << name;
    }
    expectWidthKept(w, QStringLiteral("sgenrap_kart_siniri"), "with " + largest.toStdString() + " listed");
}

// "Reçete Kayıtları" grew from 655 to 685 px on its first save (F3): it keeps the width it
// opened with, before and after a recipe is saved.
TEST_F(MovementListLook, TheRecipeTableGrewWiderOnItsFirstSave)
{
    QWidget *w = fromMenu("recete");
    ASSERT_NE(w, nullptr);
    auto *grid = w->findChild<QTableView *>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    press(w, Qt::Key_Return);
    QLineEdit *description = box(w, "Text1_1");
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), description) << "the panel edits the recipe";
    press(w, Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), grid) << "the recipe was saved";
    expectWidthKept(w, QStringLiteral("recetekay_kaydedildi"), "after a save");
}

// The open list of "İşlem Tipi" in "Personel Maaş Hareket Girişi" took the box's focus colours,
// red on red: its current item could not be told from the others while the user moved through
// it by keys. The picture shows the dialog with the list open over it, moved through by keys.
TEST_F(MovementListLook, TheSalaryTypeListShowedItsCurrentItemRedOnRed)
{
    QWidget *w = openLookWindow("pergirkay");
    ASSERT_NE(w, nullptr);
    auto *types = w->findChild<QComboBox *>(QStringLiteral("tip"));
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(types->hasFocus()) << "the dialog starts in the type list";
    types->showPopup();
    settle();
    QAbstractItemView *list = types->view();
    ASSERT_TRUE(list->isVisible()) << "the list is open";
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    settle();
    ASSERT_TRUE(list->currentIndex().isValid()) << "an item is current";
    const auto apart = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 120;
    };
    const QPalette &p = list->palette();
    const QColor box = types->palette().color(QPalette::Base);
    EXPECT_TRUE(apart(p.color(QPalette::Base), box)) << "the list on its box's focus colour";
    EXPECT_TRUE(apart(p.color(QPalette::Highlight), box)) << "the current item on its box's focus colour";
    EXPECT_TRUE(apart(p.color(QPalette::Highlight), p.color(QPalette::Base))) << "the current item's ground";
    EXPECT_TRUE(apart(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight))) << "the current item's text";
    EXPECT_TRUE(apart(p.color(QPalette::Text), p.color(QPalette::Base))) << "the other items' text";
    // The dialog with its open list over it, where the list stands on the screen.
    QImage shot = w->grab().toImage();
    {
        QPainter painter(&shot);
        QWidget *popup = list->window();
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - w->mapToGlobal(QPoint(0, 0)), popup->grab());
    }
    const QString saved = QDir(pictureFolder()).filePath(QStringLiteral("pergirkay_tip_listesi.png"));
    QDir().mkpath(pictureFolder());
    EXPECT_TRUE(shot.save(saved)) << saved.toStdString();
    std::printf("pergirkay_tip_listesi: %s\n", qPrintable(saved));
    types->hidePopup();
    settle();
}

// ---- The widest texts in their boxes ------------------------------------------------------

// Where a box draws its text as the user sees it now: the leftmost and rightmost columns of its
// ink inside the box's contents, and the ink's width when the text is drawn alone (so that a
// character cut at the box's edge shows as ink missing). The caret is left out of the picture.
struct DrawnInk
{
    // In the picture's pixels (the screen's scale applied).
    int left = -1, right = -1; // in the box, -1 without ink
    int whole = 0;              // the text's ink width drawn alone
    QRect contents;             // the box's contents, inside its frame
};

// The ink columns of `image` inside `area`: pixels standing apart from the background taken at
// the area's top-left corner.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area)
{
    const QColor back = image.pixelColor(area.topLeft());
    int left = -1, right = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 120) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    return {left, right};
}

DrawnInk drawnInk(QLineEdit *e)
{
    DrawnInk ink;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    // Everything in the picture's pixels: on a scaled screen the box is drawn at its scale.
    const qreal scale = e->devicePixelRatioF();
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).adjusted(1, 1, -1, -1);
    ink.contents = QRectF(QPointF(contents.topLeft()) * scale, QSizeF(contents.size()) * scale).toAlignedRect();
    // Read-only for the picture: the box draws its text where it stands, without the caret.
    const bool readOnly = e->isReadOnly();
    e->setReadOnly(true);
    const QImage shown = e->grab().toImage();
    e->setReadOnly(readOnly);
    std::tie(ink.left, ink.right) = inkColumns(shown, ink.contents.intersected(shown.rect()));
    const QFontMetrics fm = e->fontMetrics();
    QImage alone((QSizeF(fm.horizontalAdvance(e->text()) + 40, fm.height() + 8) * scale).toSize(), QImage::Format_RGB32);
    alone.setDevicePixelRatio(scale);
    alone.fill(Qt::white);
    {
        QPainter p(&alone);
        p.setFont(e->font());
        p.setPen(Qt::black);
        p.drawText(20, 4 + fm.ascent(), e->text());
    }
    const auto [l, r] = inkColumns(alone, alone.rect());
    ink.whole = l < 0 ? 0 : r - l + 1;
    return ink;
}

// The text of `e` shows from its first to its last character, clear of the box's edges, with
// the caret at the end (as typed) and at the start (Home).
void expectBothEndsInView(QLineEdit *e, const std::string &what)
{
    for (const bool atEnd : {true, false}) {
        QTest::keyClick(e, atEnd ? Qt::Key_End : Qt::Key_Home);
        const DrawnInk ink = drawnInk(e);
        const std::string where = what + (atEnd ? ", caret at the end" : ", caret at the start") + ": ink " +
                                  std::to_string(ink.left) + ".." + std::to_string(ink.right) + " of " +
                                  std::to_string(ink.whole) + " px, the box's contents " +
                                  std::to_string(ink.contents.left()) + ".." + std::to_string(ink.contents.right());
        EXPECT_GE(ink.right - ink.left + 1, ink.whole - 1) << where << ": a character is cut";
        EXPECT_GT(ink.left, ink.contents.left()) << where << ": the first character reaches the box's edge";
        EXPECT_LT(ink.right, ink.contents.right()) << where << ": the last character reaches the box's edge";
        std::printf("%s\n", where.c_str());
    }
}

class BoxLook : public LookTest
{
};

// 999,999,999,999.99 typed into the cash entry's "Tutar" scrolled its first "9" out of view,
// and with Home its last "9" touched the box's edge: the box was as wide as
// "-99,999,999,999.99", and a "9" is wider than "-". Every amount box shows the largest amount
// whole, its first and last digits clear of its edges, the caret at its end or its start.
TEST_F(BoxLook, TheLargestAmountScrolledItsFirstDigitOutOfTheCashEntrysAmountBox)
{
    for (const char *kind : {"Diğer", "Cari"}) {
        SCOPED_TRACE(kind);
        QWidget *w = after([] { Ana::instance()->runItem(QStringLiteral("kasis")); });
        ASSERT_NE(w, nullptr);
        openCashPanel(w, cashBoxCode(0), kind);
        auto *k = qobject_cast<cash::Kasagir *>(w);
        ASSERT_NE(k, nullptr);
        QLineEdit *amount = QString::fromUtf8(kind) == QStringLiteral("Cari") ? k->cari1(3) : k->diger1(2);
        activate(amount);
        amount->setFocus();
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("999999999999.99"));
        settle();
        ASSERT_EQ(amount->text(), QStringLiteral("999,999,999,999.99"));
        expectBothEndsInView(amount, std::string("kasagir ") + kind + " Tutar");
        // The window as the user sees it, the caret back at the end.
        QTest::keyClick(amount, Qt::Key_End);
        const QString name = QStringLiteral("kasagir_1_%1_en_buyuk_tutar").arg(QString::fromUtf8(kind) == QStringLiteral("Cari") ? QStringLiteral("cari") : QStringLiteral("diger"));
        const WindowPicture p = takePicture(w, pictureFolder(), name);
        EXPECT_TRUE(p.faults.isEmpty()) << faultText(name, p.faults).toStdString();
        TearDown();
    }
}

// 40 capital "M"s, the length of its field, ran past the cheque dialog's "Ciro Eden": the box was
// 40 times one "M" wide, which is narrower than the forty drawn together. A name box shows a
// name of its field's length in its font's widest letter whole.
TEST_F(BoxLook, FortyCapitalsRanPastTheChequeDialogsEndorserBox)
{
    QWidget *w = openLookWindow("cekkayit");
    ASSERT_NE(w, nullptr);
    for (const char *name : {"Text1_1", "Text1_2"}) {
        QLineEdit *e = box(w, name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_EQ(e->maxLength(), 40);
        const QString widest = widestField(e->font(), 40, false);
        for (const QString &text : {QString(40, u'M'), widest}) {
            activate(e);
            e->setFocus();
            e->clear();
            QTest::keyClicks(e, text);
            ASSERT_EQ(e->text(), text);
            expectBothEndsInView(e, std::string("cekkayit ") + name + " \"" + text.left(3).toStdString() + "...\"");
        }
    }
}


bool mentions(const QList<LookFault> &faults, const QString &widget, const QString &what)
{
    for (const LookFault &f : faults)
        if (f.widget.contains(widget) && f.what.contains(what))
            return true;
    return false;
}

} // namespace

// The check sees what a user would see: a cut caption, a cut title, boxes over one another, a
// cut cell, a number standing left, headings drawn beside their columns.
TEST(LookCheck, SeesCutTextsOverlapsMisplacedHeadingsAndLeftNumbers)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Personel Maaş Hareket Girişi"));
    auto *caption = new QLabel(QStringLiteral("Toplam Alacak Tutarı"), &window);
    caption->setGeometry(4, 4, 40, 20);
    auto *first = new QLineEdit(&window);
    first->setObjectName(QStringLiteral("first"));
    first->setGeometry(60, 4, 80, 22);
    auto *second = new QLineEdit(&window);
    second->setObjectName(QStringLiteral("second"));
    second->setGeometry(120, 4, 80, 22);
    // Headings spread evenly over columns of other widths.
    auto *head0 = new QLabel(QStringLiteral("Kodu"), &window);
    auto *head1 = new QLabel(QStringLiteral("Tutar"), &window);
    head0->setGeometry(6, 40, 98, 16);
    head1->setGeometry(104, 40, 100, 16);
    auto *grid = new QTableView(&window);
    grid->setGeometry(4, 58, 230, 100);
    grid->horizontalHeader()->hide();
    auto *model = new QStandardItemModel(1, 2, &window);
    model->setItem(0, 0, new QStandardItem(QStringLiteral("ÇOK UZUN BİR MÜŞTERİ KODU VE ADI")));
    model->setItem(0, 1, new QStandardItem(QStringLiteral("1,234.56")));
    grid->setModel(model);
    grid->setColumnWidth(0, 180);
    grid->setColumnWidth(1, 60);
    window.resize(240, 170);
    window.show();
    QApplication::processEvents();
    const QList<LookFault> faults = lookFaults(&window);
    EXPECT_TRUE(mentions(faults, QStringLiteral("title"), QStringLiteral("window title needs")));
    EXPECT_TRUE(mentions(faults, QStringLiteral("Toplam Alacak"), QStringLiteral("text needs")));
    EXPECT_TRUE(mentions(faults, QStringLiteral("first"), QStringLiteral("lies over")));
    EXPECT_TRUE(mentions(faults, QStringLiteral("QTableView"), QStringLiteral("needs")));
    EXPECT_TRUE(mentions(faults, QStringLiteral("QTableView"), QStringLiteral("not right-aligned")));
    EXPECT_TRUE(mentions(faults, QStringLiteral("Tutar"), QStringLiteral("does not stand over its column")));
    EXPECT_FALSE(mentions(faults, QStringLiteral("Kodu"), QStringLiteral("does not stand over"))) << faultText(QStringLiteral("test"), faults).toStdString();
}

// The check sees a text the program put into a box that the box's typing limit cut: a total
// longer than the limit, a limit set under the text a box holds; a text shown whole in a box
// whose limit is shorter (showStoredText) is no cut.
TEST(LookCheck, SeesTextsCutByTheirBoxesTypingLimit)
{
    takeCutTexts();
    QWidget window;
    window.setObjectName(QStringLiteral("kasa"));
    auto *total = new QLineEdit(&window);
    total->setObjectName(QStringLiteral("total"));
    total->setMaxLength(15);
    total->setText(QStringLiteral("-99,999,999,998.99"));
    auto *name = new QLineEdit(QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA"), &window);
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLength(10);
    auto *stored = new QLineEdit(&window);
    stored->setObjectName(QStringLiteral("stored"));
    stored->setMaxLength(9);
    showStoredText(stored, QStringLiteral("1000000000"));
    showStoredText(stored, QStringLiteral("42"));
    auto *fits = new QLineEdit(&window);
    fits->setObjectName(QStringLiteral("fits"));
    fits->setMaxLength(15);
    fits->setText(QStringLiteral("-999,999,999.99"));
    const QList<LookFault> cuts = takeCutTexts();
    const QString all = faultText(QStringLiteral("test"), cuts);
    EXPECT_TRUE(mentions(cuts, QStringLiteral("total"),
                         QStringLiteral("put \"-99,999,999,998.99\" (18 characters) into a box that takes 15: it shows \"-99,999,999,998\"")))
        << all.toStdString();
    EXPECT_TRUE(mentions(cuts, QStringLiteral("of QWidget#kasa"), QStringLiteral("-99,999,999,998.99"))) << all.toStdString();
    EXPECT_TRUE(mentions(cuts, QStringLiteral("name"), QStringLiteral("takes 10: it shows \"ÖZGÜR ÇAĞD\""))) << all.toStdString();
    EXPECT_FALSE(mentions(cuts, QStringLiteral("stored"), QString())) << all.toStdString();
    EXPECT_FALSE(mentions(cuts, QStringLiteral("fits"), QString())) << all.toStdString();
    EXPECT_EQ(stored->text(), QStringLiteral("42"));
    EXPECT_EQ(stored->maxLength(), 9);
    EXPECT_TRUE(takeCutTexts().isEmpty()) << "each cut is told once";
}

// The check sees a window larger than the screen, a total standing left in its box, a list
// item wider than its box and a heading standing otherwise than its cells.
TEST(LookCheck, SeesWideWindowsLeftNumbersLongItemsAndHeadingsAgainstTheirCells)
{
    QWidget window;
    auto *total = new QLineEdit(QStringLiteral("1,234,567.89"), &window);
    total->setObjectName(QStringLiteral("total"));
    total->setGeometry(4, 4, 200, 22);
    auto *list = new QComboBox(&window);
    list->setObjectName(QStringLiteral("list"));
    list->addItems({QStringLiteral("01-Ocak"), QStringLiteral("00-Tamamı: bütün aylar ve bütün projeler")});
    list->setGeometry(4, 30, 100, 22);
    auto *grid = new QTableView(&window);
    grid->setGeometry(4, 80, 300, 100);
    auto *model = new QStandardItemModel(1, 2, &window);
    model->setItem(0, 0, new QStandardItem(QStringLiteral("Kira")));
    auto *amount = new QStandardItem(QStringLiteral("1,234.56"));
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model->setItem(0, 1, amount);
    grid->setModel(model);
    auto *heads = new ColumnHeadings(grid, &window);
    heads->add(QStringLiteral("Açıklama"), 0);
    heads->add(QStringLiteral("Tutar"), 1)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heads->setGeometry(4, 60, 300, 20);
    window.resize(1300, 200);
    window.show();
    QApplication::processEvents();
    heads->labels()[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QList<LookFault> faults = lookFaults(&window);
    const QString all = faultText(QStringLiteral("test"), faults);
    EXPECT_TRUE(mentions(faults, QStringLiteral("window"), QStringLiteral("larger than the screen"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("total"), QStringLiteral("stands left"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("list"), QStringLiteral("needs"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("Tutar"), QStringLiteral("over cells that stand right"))) << all.toStdString();
}

// "Müşteri Kodu ve Adı" stood over the code column alone once that column was wider than the
// heading's text, the name column beside it without a heading, and the check passed it: a
// heading over two columns only had to stand over the pair. It now heads each column it spans;
// the kit places such a heading across the line between them, and a grid scrolling sideways is
// its own fault.
TEST(LookCheck, AHeadingOverTwoColumnsStoodOverTheFirstAlone)
{
    QWidget window;
    auto *grid = new QTableView(&window);
    grid->setGeometry(4, 30, 400, 100);
    grid->horizontalHeader()->hide();
    auto *model = new QStandardItemModel(1, 3, &window);
    model->setItem(0, 0, new QStandardItem(QStringLiteral("WWWWWWWWWWWWWWW")));
    model->setItem(0, 1, new QStandardItem(QStringLiteral("Ad")));
    model->setItem(0, 2, new QStandardItem(QStringLiteral("Açık")));
    grid->setModel(model);
    auto *heads = new ColumnHeadings(grid, &window);
    QLabel *pair = heads->add(QStringLiteral(" Müşteri Kodu ve Adı"), 0, 2);
    heads->add(QStringLiteral(" Durum"), 2);
    heads->setGeometry(4, 10, 400, 20);
    grid->setColumnWidth(0, 200);
    grid->setColumnWidth(1, 150);
    grid->setColumnWidth(2, 40);
    window.resize(420, 140);
    window.show();
    QApplication::processEvents();
    QList<LookFault> faults = lookFaults(&window);
    EXPECT_FALSE(mentions(faults, QStringLiteral("Müşteri Kodu"), QStringLiteral("without it")))
        << faultText(QStringLiteral("placed by the kit"), faults).toStdString();
    // Placed as the build before placed it: from the code column's left edge.
    pair->setGeometry(0, 0, 350, 20);
    faults = lookFaults(&window);
    EXPECT_TRUE(mentions(faults, QStringLiteral("Müşteri Kodu"), QStringLiteral("leaves column 1 without it")))
        << faultText(QStringLiteral("test"), faults).toStdString();
    // Columns wider than the grid: it scrolls sideways.
    grid->setColumnWidth(1, 400);
    QApplication::processEvents();
    faults = lookFaults(&window);
    EXPECT_TRUE(mentions(faults, QStringLiteral("QTableView"), QStringLiteral("scrolls sideways")))
        << faultText(QStringLiteral("test"), faults).toStdString();
}

// A window 1,100 px tall passed the size check at 1280 x 1024: the check measured it once it had
// been fitted to the screen, scrolling. The check sees a window as drawn, before any fitting,
// against the screen the windows are drawn for, on whatever screen it runs; one that fits as
// drawn passes.
TEST(LookCheck, SeesAWindowTallerThanTheScreenTheWindowsAreDrawnFor)
{
    windows::keepWindowsOnScreen();
    const auto faultsOf = [](int height) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Dosya Servis İşlemleri"));
        auto *layout = new QVBoxLayout(&window);
        auto *tall = new QLabel(QStringLiteral("Servis"), &window);
        tall->setMinimumSize(400, height);
        layout->addWidget(tall);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        settle();
        return lookFaults(&window);
    };
    const QList<LookFault> tall = faultsOf(1100);
    EXPECT_TRUE(mentions(tall, QStringLiteral("window"), QStringLiteral("larger than the screen the windows are drawn for (1280x1024)")))
        << faultText(QStringLiteral("test"), tall).toStdString();
    const QList<LookFault> fits = faultsOf(500);
    EXPECT_FALSE(mentions(fits, QStringLiteral("window"), QStringLiteral("larger than the screen")))
        << faultText(QStringLiteral("test"), fits).toStdString();
}

// The check sees a box narrower than its field, a total away from the column it adds up, an
// amount column out of view beside a long name, rows higher than a list's, and a window that
// widens and moves its boxes once shown.
TEST(LookCheck, SeesNarrowFieldsTotalsAwayFromTheirColumnsFiguresOutOfViewAndWideningWindows)
{
    QWidget window;
    auto *name = new QLineEdit(&window);
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLength(30);
    name->setGeometry(4, 4, 120, 22);
    auto *date = new QLineEdit(&window);
    date->setObjectName(QStringLiteral("date"));
    date->setMaxLength(10);
    date->setGeometry(130, 4, 120, 22);
    BoxArray boxes(&window);
    boxes.add(name);
    boxes.add(date, BoxKind::Date);
    auto *grid = new QTableView(&window);
    grid->setGeometry(4, 40, 400, 120);
    auto *model = new QStandardItemModel(2, 3, &window);
    for (int r = 0; r < 2; ++r) {
        model->setItem(r, 0, new QStandardItem(QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET L%1").arg(r)));
        auto *amount = new QStandardItem(r ? QStringLiteral("2,000.00") : QStringLiteral("1,500.50"));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->setItem(r, 1, amount);
        model->setItem(r, 2, new QStandardItem(QStringLiteral("15.12.2026")));
    }
    model->setHorizontalHeaderLabels({QStringLiteral("Adı"), QStringLiteral("Tutar"), QStringLiteral("Vade")});
    grid->setModel(model);
    grid->setColumnWidth(0, 360);
    grid->setColumnWidth(1, 90);
    grid->setColumnWidth(2, 90);
    auto *total = new QLineEdit(QStringLiteral("3,500.50"), &window);
    total->setObjectName(QStringLiteral("total"));
    total->setAlignment(Qt::AlignRight);
    total->setGeometry(4, 170, 100, 22);
    window.resize(420, 200);
    window.show();
    QApplication::processEvents();
    const WindowShape first = shapeOf(&window);
    const QList<LookFault> faults = lookFaults(&window);
    const QString all = faultText(QStringLiteral("test"), faults);
    EXPECT_TRUE(mentions(faults, QStringLiteral("name"), QStringLiteral("a field of 30 characters"))) << all.toStdString();
    EXPECT_FALSE(mentions(faults, QStringLiteral("date"), QStringLiteral("a field of"))) << "ten digits fit";
    EXPECT_TRUE(mentions(faults, QStringLiteral("total"), QStringLiteral("not where the column it adds up ends"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("QTableView"), QStringLiteral("column 1 \"Tutar\" of figures is out of view")))
        << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("QTableView"), QStringLiteral("column 2 \"Vade\" of figures is out of view")))
        << all.toStdString();
    EXPECT_FALSE(mentions(faults, QStringLiteral("QTableView"), QStringLiteral("column 0"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("QTableView"), QStringLiteral("rows are"))) << "the style's default row height";
    setListRows(grid);
    EXPECT_FALSE(mentions(lookFaults(&window), QStringLiteral("QTableView"), QStringLiteral("rows are")));

    window.resize(520, 200);
    date->setGeometry(130, 4, 160, 22);
    QApplication::processEvents();
    const QList<LookFault> changed = shapeFaults(&window, first);
    const QString changes = faultText(QStringLiteral("test"), changed);
    EXPECT_TRUE(mentions(changed, QStringLiteral("window"), QStringLiteral("grew from 420 to 520"))) << changes.toStdString();
    EXPECT_TRUE(mentions(changed, QStringLiteral("date"), QStringLiteral("moved or changed width"))) << changes.toStdString();
    EXPECT_FALSE(mentions(changed, QStringLiteral("name"), QStringLiteral("moved"))) << changes.toStdString();
}

// The check sees an amount box too narrow for the largest amount (sized for an amount of
// eleven digits) and a name box too narrow for its field in the font's widest letter (forty
// times one "M"), and passes boxes the kit sizes for them.
TEST(LookCheck, SeesAmountAndNameBoxesTooNarrowForTheirWidestText)
{
    QWidget window;
    BoxArray boxes(&window);
    const auto add = [&](const char *name, BoxKind kind, int limit) {
        auto *e = new QLineEdit(&window);
        e->setObjectName(QString::fromLatin1(name));
        if (limit > 0)
            e->setMaxLength(limit);
        boxes.add(e, kind);
        return e;
    };
    QLineEdit *amount = add("amount", BoxKind::Amount, 0);
    QLineEdit *name = add("name", BoxKind::Text, 40);
    QLineEdit *wideAmount = add("wideAmount", BoxKind::Amount, 0);
    QLineEdit *wideName = add("wideName", BoxKind::Text, 40);
    amount->setGeometry(4, 4, boxWidthFor(amount, QStringLiteral("-99,999,999,999.99")), 22);
    name->setGeometry(4, 30, 40 * name->fontMetrics().horizontalAdvance(u'M') + boxWidthFor(name, QString()), 22);
    wideAmount->setGeometry(4, 56, boxWidthForWidest(wideAmount, kWidestAmount), 22);
    wideName->setGeometry(4, 82, boxWidthForField(wideName, 40, false), 22);
    window.resize(std::max(name->width(), wideName->width()) + 8, 110);
    window.show();
    QApplication::processEvents();
    const QList<LookFault> faults = lookFaults(&window);
    const QString all = faultText(QStringLiteral("test"), faults);
    EXPECT_TRUE(mentions(faults, QStringLiteral("#amount"), QStringLiteral("the largest amount needs"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("#name"), QStringLiteral("a field of 40 characters needs"))) << all.toStdString();
    EXPECT_FALSE(mentions(faults, QStringLiteral("#wide"), QStringLiteral("needs"))) << all.toStdString();
}

// The date boxes of the list windows were sized as ten of the font's widest letter (125 px for
// "01.01.2026"), those of the instalment lists as ten of its widest digit: a date box, taking
// a date (a BoxArray's) or showing one (showsDate), is as wide as the widest date and no wider
// whatever room its layout gives, and the check sees one wider.
TEST(LookCheck, TheListsDateBoxesWereAsWideAsTenOfTheWidestLetter)
{
    QWidget window;
    auto *form = new QGridLayout(&window);
    auto *typed = new QLineEdit(&window);
    typed->setObjectName(QStringLiteral("typed"));
    typed->setMaxLength(10);
    auto *shown = readOnlyBox(&window);
    shown->setObjectName(QStringLiteral("shown"));
    showsDate(shown);
    auto *name = new QLineEdit(&window);
    name->setMaxLength(40);
    BoxArray boxes(&window);
    boxes.add(typed, BoxKind::Date);
    form->addWidget(name, 0, 0);
    form->addWidget(typed, 1, 0);
    form->addWidget(shown, 2, 0);
    fitBoxesToText(&window);
    window.show();
    QApplication::processEvents();
    const int date = boxWidthForWidest(typed, kWidestDate);
    EXPECT_LT(date, boxWidthForField(typed, 10, true));
    std::printf("a date box %d px; ten of the widest digit %d px, of the widest letter %d px\n", date,
                boxWidthForField(typed, 10, true), boxWidthForField(typed, 10, false));
    for (QLineEdit *e : {typed, shown}) {
        EXPECT_EQ(e->width(), date) << e->objectName().toStdString();
        e->setText(QStringLiteral("01.01.2026"));
    }
    EXPECT_GT(name->width(), 2 * date) << "the column is wider than its dates";
    QList<LookFault> faults = lookFaults(&window);
    EXPECT_TRUE(faults.isEmpty()) << faultText(QStringLiteral("test"), faults).toStdString();

    shown->setMaximumWidth(QWIDGETSIZE_MAX);
    shown->setMinimumWidth(boxWidthForField(shown, 10, false));
    QApplication::processEvents();
    faults = lookFaults(&window);
    EXPECT_TRUE(mentions(faults, QStringLiteral("#shown"), QStringLiteral("a date box shows")))
        << faultText(QStringLiteral("test"), faults).toStdString();
}

// The check sees coloured captions of one column that do not line up, a caption touching the
// box before it, an unticked check box lost on its caption's colour, and a list standing on
// an empty row (shown selected, or current while other rows show texts).
TEST(LookCheck, SeesCaptionsOutOfLineCaptionsOnTheBoxBeforeLostCheckBoxesAndEmptyCurrentRows)
{
    QWidget window;
    // Two red captions before boxes of one left edge, each as wide as its text; two more of
    // one width before the boxes of another column.
    const auto captionedBox = [&](const QString &caption, int left, int width, int boxLeft, int top) {
        auto *l = new QLabel(caption, &window);
        setCaptionBackground(l, 0xFF, 0xFFFFFF);
        l->setGeometry(left, top, width, 20);
        auto *b = new QLineEdit(&window);
        b->setGeometry(boxLeft, top, 80, 20);
        return l;
    };
    const int ara = QLabel(QStringLiteral("Ara Toplam ")).sizeHint().width();
    const int iskonto = QLabel(QStringLiteral("İskonto Toplamı ")).sizeHint().width();
    captionedBox(QStringLiteral("Ara Toplam "), 200 - ara, ara, 206, 4);
    captionedBox(QStringLiteral("İskonto Toplamı "), 200 - iskonto, iskonto, 206, 26);
    captionedBox(QStringLiteral("Peşin "), 10, 100, 116, 60);
    captionedBox(QStringLiteral("Vade Başlangıç Tarihi"), 10, 100, 116, 82)->setObjectName(QStringLiteral("inLine"));
    // A caption right after a box, and one clear of its box.
    auto *count = new QLineEdit(QStringLiteral("1"), &window);
    count->setGeometry(300, 4, 60, 20);
    auto *touching = new QLabel(QStringLiteral("Müşteri Adı"), &window);
    touching->setGeometry(360, 4, 80, 20);
    auto *spaced = new QLineEdit(QStringLiteral("2"), &window);
    spaced->setGeometry(300, 40, 60, 20);
    auto *clear = new QLabel(QStringLiteral("Satış No"), &window);
    clear->setGeometry(368, 40, 80, 20);
    // Check boxes on dark red: one drawn by a style sheet, whose box takes the red; one by the
    // kit, whose box stays white.
    auto *lost = new QCheckBox(QStringLiteral("Alıcı"), &window);
    lost->setObjectName(QStringLiteral("lost"));
    lost->setStyleSheet(QStringLiteral("QCheckBox { background-color: #c00000; color: #ffffff; }"));
    lost->setGeometry(460, 4, 100, 20);
    auto *shown = new QCheckBox(QStringLiteral("Satıcı"), &window);
    shown->setObjectName(QStringLiteral("shown"));
    setCaptionBackground(shown, 0xC0, 0xFFFFFF);
    shown->setGeometry(460, 30, 100, 20);
    // A list whose empty first row is selected while the next shows a text.
    QTableView *grid = newListGrid(&window, QStringLiteral("list"));
    grid->setGeometry(4, 120, 400, 100);
    auto *model = new QStandardItemModel(2, 1, &window);
    model->setItem(1, 0, new QStandardItem(QStringLiteral("10.01.2026")));
    grid->setModel(model);
    grid->setColumnWidth(0, 120);
    grid->setCurrentIndex(model->index(0, 0));
    window.resize(600, 240);
    window.show();
    QApplication::processEvents();
    const QList<LookFault> faults = lookFaults(&window);
    const QString all = faultText(QStringLiteral("test"), faults);
    EXPECT_TRUE(mentions(faults, QStringLiteral("İskonto Toplamı"), QStringLiteral("captions of one column do not line up")))
        << all.toStdString();
    EXPECT_FALSE(mentions(faults, QStringLiteral("inLine"), QStringLiteral("line up"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("Müşteri Adı"), QStringLiteral("touches the box before it"))) << all.toStdString();
    EXPECT_FALSE(mentions(faults, QStringLiteral("Satış No"), QStringLiteral("touches"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("lost"), QStringLiteral("does not show"))) << all.toStdString();
    EXPECT_FALSE(mentions(faults, QStringLiteral("shown"), QStringLiteral("does not show"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("list"), QStringLiteral("an empty row, is shown selected"))) << all.toStdString();
    EXPECT_TRUE(mentions(faults, QStringLiteral("list"), QStringLiteral("current row 0 is empty"))) << all.toStdString();
    grid->setCurrentIndex(model->index(1, 0));
    EXPECT_FALSE(mentions(lookFaults(&window), QStringLiteral("list"), QStringLiteral("empty"))) << all.toStdString();
}

namespace {

// Gives the focus back to a control as soon as it loses it, by an event posted for later: as an
// activation of its window that the window system sends late.
class FocusGivenBack : public QObject
{
public:
    explicit FocusGivenBack(QWidget *w) : control_(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == control_ && e->type() == QEvent::FocusOut)
            QTimer::singleShot(0, control_, [c = control_] {
                if (c)
                    c->setFocus(Qt::ActiveWindowFocusReason);
            });
        return false;
    }

private:
    QPointer<QWidget> control_;
};

// Whether the saved picture `saved` of `window` shows a focus mark on `control`: where the
// control stands, it differs from the window drawn with the focus taken from the control.
bool showsMarkOn(const QImage &saved, QWidget *window, QWidget *control)
{
    const QImage without = [&] {
        control->clearFocus();
        return window->grab().toImage();
    }();
    // The picture is drawn at the screen's scale, the control placed in the window's coordinates.
    const qreal scale = without.devicePixelRatio();
    const QRect at = QRectF(QPointF(control->mapTo(window, QPoint(0, 0))) * scale, QSizeF(control->size()) * scale)
                         .toAlignedRect();
    control->setFocus();
    return !saved.isNull() && saved.copy(at) != without.copy(at);
}

} // namespace

// On a loaded machine the picture check told "carikart_picker: QTableView#grid1: has the focus
// and shows no mark of it" while the picture saved right after showed the mark: the window
// system's late activation gave the focus back between the picture with the focus and the one
// without it. The two are taken with no event let in between, and the mark is looked for in the
// picture saved.
TEST(LookCheck, TheFocusGivenBackWhileItsMarkWasMeasuredWasTakenForAMissingMark)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Odak"));
    auto *button = new QPushButton(QStringLiteral("K A Y D E T"), &window);
    button->setGeometry(20, 20, 140, 30);
    auto *box = new QLineEdit(&window);
    box->setGeometry(20, 70, 140, 24);
    window.resize(200, 120);
    window.show();
    window.activateWindow();
    button->setFocus();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WindowPicture p;
    {
        const FocusGivenBack back(button);
        p = takePicture(&window, folder.path(), QStringLiteral("geri"));
    }
    QApplication::processEvents(); // the focus given back once more
    EXPECT_TRUE(p.faults.isEmpty()) << faultText(QStringLiteral("geri"), p.faults).toStdString();
    EXPECT_TRUE(p.checked);
    EXPECT_TRUE(p.focus.startsWith(QStringLiteral("checked: QPushButton"))) << p.focus.toStdString();
    const QImage saved(QDir(folder.path()).filePath(QStringLiteral("geri.png")));
    // The picture holds the window's pixels at the screen's scale.
    EXPECT_EQ(saved.size(), window.size() * window.devicePixelRatio());
    EXPECT_TRUE(showsMarkOn(saved, &window, button)) << "the picture saved shows the mark";
    // A box with the focus shows it by its colours: its window's line says its focus was not
    // checked, and why.
    box->setFocus();
    const WindowPicture inBox = pictureOf(&window);
    EXPECT_FALSE(inBox.checked);
    EXPECT_EQ(inBox.focus.toStdString(), "not checked: QLineEdit has it, a box, which shows the focus by its colours");
}

// "satis_50_buyuk" was saved without the focus in 4 of 5 runs: its picture was taken before its
// window was the active one. A picture is taken once the window is active, the control it gives
// the focus to has it and the window is painted so.
TEST(LookCheck, APictureWasSavedBeforeItsWindowHadTheFocus)
{
    QWidget other;
    other.resize(120, 80);
    other.show();
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("T A M A M"), &window);
    button->setGeometry(20, 20, 140, 30);
    window.resize(200, 80);
    window.show();
    button->setFocus();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, kShowingBound));
    // The window becomes the active one some time after it shows, as under a window manager.
    QTimer::singleShot(300, &window, [&] { window.activateWindow(); });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const WindowPicture p = takePicture(&window, folder.path(), QStringLiteral("gec"));
    EXPECT_TRUE(p.faults.isEmpty()) << faultText(QStringLiteral("gec"), p.faults).toStdString();
    EXPECT_TRUE(p.checked) << p.focus.toStdString();
    EXPECT_TRUE(showsMarkOn(QImage(QDir(folder.path()).filePath(QStringLiteral("gec.png"))), &window, button))
        << "the picture saved shows the mark";
}

// ---- Under a window manager ---------------------------------------------------------------

namespace {

// The X server's own view of a window: the frame a window manager put around it (the ancestor
// of its window just below the root, borders included) and the window's size inside it.
struct ServerGeometry
{
    QRect frame;
    QSize client;
    QPoint clientAt;     // where the window itself stands on the screen, inside its frame
    bool framed = false; // a window manager took it into a frame of its own
};

// The X server holds windows in the screen's own pixels, Qt gives them in its logical ones:
// `r` (logical) in the server's pixels on a screen scaled by `scale` (QT_SCALE_FACTOR).
QRect inServerPixels(const QRect &r, qreal scale)
{
    return {(QPointF(r.topLeft()) * scale).toPoint(), r.size() * scale};
}

// Whether the server's `held` is the window's logical `size` on a screen scaled by `scale`:
// the two sides of a scaled screen round a size each their own way, within one logical pixel.
bool heldAtSize(const QSize &held, const QSize &size, qreal scale)
{
    return std::abs(held.width() - size.width() * scale) < scale && std::abs(held.height() - size.height() * scale) < scale;
}

xcb_connection_t *xConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::optional<ServerGeometry> serverGeometry(const QWidget *w)
{
    xcb_connection_t *c = xConnection();
    if (!c || !w->windowHandle())
        return std::nullopt;
    const auto window = xcb_window_t(w->winId());
    const auto geometry = [c](xcb_window_t win) -> std::optional<QRect> {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, win), nullptr), &free);
        if (!g)
            return std::nullopt;
        return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    };
    ServerGeometry out;
    xcb_window_t top = window;
    for (int depth = 0; depth < 16; ++depth) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &free);
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_NONE)
            break;
        top = tree->parent;
    }
    const auto frame = geometry(top);
    const auto client = geometry(window);
    if (!frame || !client)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr), &free);
    if (!at)
        return std::nullopt;
    out.frame = *frame;
    out.client = client->size();
    out.clientAt = QPoint(at->dst_x, at->dst_y);
    out.framed = top != window;
    return out;
}

// The shown windows the X server holds at another size than the program gave them (or below
// their least size), as "<name> <server size> for <size>"; empty when there is none.
std::string windowsNotHeld()
{
    std::string out;
    xcb_connection_t *c = xConnection();
    if (!c)
        return out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->windowHandle() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(w->winId())), nullptr), &free);
        // On a screen scaled by a fraction the size read back from the server may round to one
        // logical pixel under the least size the program asked for.
        const qreal scale = w->devicePixelRatio();
        const int rounding = scale == std::floor(scale) ? 0 : 1;
        if (!g || !heldAtSize(QSize(g->width, g->height), w->size(), scale) || w->width() + rounding < w->minimumWidth() ||
            w->height() + rounding < w->minimumHeight())
            out += (out.empty() ? "" : ", ") + w->objectName().toStdString() + " " +
                   (g ? std::to_string(g->width) + " x " + std::to_string(g->height) : std::string("unknown")) + " for " +
                   std::to_string(w->width()) + " x " + std::to_string(w->height()) + " (least " +
                   std::to_string(w->minimumWidth()) + " x " + std::to_string(w->minimumHeight()) + ")";
    }
    return out;
}

bool screenHoldsShownWindows()
{
    return windowsNotHeld().empty();
}

// The shown windows whose frame, as the program reads it (what the look checks measure), has a
// side less than nothing or, once a window manager has framed the window, is not the frame the X
// server holds around it (each side within a logical pixel's rounding), as "<name> frame <sides>
// for <sides on the server>"; empty when there is none.
std::string framesNotSettled()
{
    std::string out;
    const auto sides = [](const QMargins &m) {
        return std::to_string(m.left()) + "," + std::to_string(m.top()) + "," + std::to_string(m.right()) + "," +
               std::to_string(m.bottom());
    };
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->windowHandle() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        const QRect f = w->frameGeometry();
        const QRect g = w->geometry();
        const QMargins read(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        bool settled = read.left() >= 0 && read.top() >= 0 && read.right() >= 0 && read.bottom() >= 0;
        QMargins held;
        if (const auto s = serverGeometry(w); s && s->framed) {
            held = QMargins(s->clientAt.x() - s->frame.left(), s->clientAt.y() - s->frame.top(),
                            s->frame.right() - (s->clientAt.x() + s->client.width() - 1),
                            s->frame.bottom() - (s->clientAt.y() + s->client.height() - 1));
            const qreal scale = w->devicePixelRatio();
            const auto near = [scale](int logical, int pixels) { return std::abs(logical * scale - pixels) <= scale; };
            settled = settled && near(read.left(), held.left()) && near(read.top(), held.top()) &&
                      near(read.right(), held.right()) && near(read.bottom(), held.bottom());
        }
        if (!settled)
            out += (out.empty() ? "" : ", ") + w->objectName().toStdString() + " frame " + sides(read) + " for " +
                   sides(held) + " on the server";
    }
    return out;
}

// A window manager is running on the display: it names its check window on the root.
bool windowManagerRunning()
{
    xcb_connection_t *c = xConnection();
    if (!c)
        return false;
    const QByteArray name("_NET_SUPPORTING_WM_CHECK");
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr), &free);
    if (!atom || atom->atom == XCB_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> p(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr), &free);
    return p && xcb_get_property_value_length(p.get()) >= 4;
}

std::string rectText(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + " x " +
           std::to_string(r.height());
}

// The window manager has framed, placed and shown the window; then its frame must lie inside
// the screen's available area, the window at the size the program gave it.
void expectWholeOnTheScreen(QWidget *w, const std::string &name)
{
    std::optional<ServerGeometry> g;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            g = serverGeometry(w);
            return g && g->framed && w->windowHandle()->isExposed();
        },
        kShowingBound))
        << name << ": the window manager did not frame the window";
    // Measured in the server's pixels: the screen's scale applied to the area and the window.
    const qreal scale = w->devicePixelRatio();
    const QRect area = inServerPixels(w->screen()->availableGeometry(), scale);
    const bool whole = QTest::qWaitFor(
        [&] {
            g = serverGeometry(w);
            return g && area.contains(g->frame) && heldAtSize(g->client, w->size(), scale);
        },
        kShowingBound);
    ASSERT_TRUE(g.has_value()) << name << ": the X server no longer knows the window";
    const std::string client = std::to_string(g->client.width()) + " x " + std::to_string(g->client.height());
    EXPECT_TRUE(whole) << name << ": frame " << rectText(g->frame) << " (title bar and borders included), window "
                       << client << ", not inside the screen's available area " << rectText(area)
                       << " at the window's own size " << w->width() << " x " << w->height() << " scaled by " << scale;
    if (whole)
        std::printf("%s: frame %s, window %s, inside %s (screen pixels, scale %g)\n", name.c_str(),
                    rectText(g->frame).c_str(), client.c_str(), rectText(area).c_str(), scale);
}

// The window-manager tests run on an X11 screen under openbox (ctest look_window_manager and
// its kin, through windowmanager.sh, which sets MELVORK_WINDOW_MANAGER and starts the program
// once openbox runs). Offscreen, with no frame to measure, they are skipped; on an X11 screen, or
// whenever windowmanager.sh started them, a window manager that does not run within ten seconds
// fails them: a run that meant to measure frames never passes without measuring one.
bool meantForAWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") || qEnvironmentVariableIsSet("MELVORK_WINDOW_MANAGER");
}

bool windowManagerCame()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QTest::qWaitFor(windowManagerRunning, 10000);
}

#define REQUIRE_WINDOW_MANAGER()                                                                                  \
    do {                                                                                                          \
        if (!meantForAWindowManager())                                                                            \
            GTEST_SKIP() << "needs an X11 screen with a window manager (ctest look_window_manager)";              \
        ASSERT_TRUE(windowManagerCame()) << "Pencere yöneticisi yok: no window manager runs on this X11 screen "  \
                                            "(platform " << QGuiApplication::platformName().toStdString() << ")"; \
    } while (false)

class WindowManagerLook : public LookTest
{
};

// The wide windows of each kind, the cheque bordro first, and the tall ones: the document
// windows (invoices, waybill, order) and the file service.
std::vector<LookWindow> wideWindows()
{
    const std::set<std::string> names = {"cekgir",    "cekcik_1",      "satis_50",  "CariDetay_detay",
                                         "cgenrap_3", "stokhar_4",     "perkart",   "ExCariAl",
                                         "carikayit", "carikart_picker", "hargirkay", "satis_51",
                                         "satis_60",  "satis_70",      "servis"};
    std::vector<LookWindow> out;
    for (const LookWindow &w : lookWindows())
        if (names.count(w.name))
            out.push_back(w);
    return out;
}

} // namespace

// A window grows to show its grids after the window manager has placed it by its first size:
// on a 1280 x 1024 screen openbox put "Çek Bordrosu Girişi" (1,047 pixels wide, grown from 780)
// at x = 250, its close button and its totals cut at the screen's edge. Every window opens whole
// inside the screen's available area, loaded with a record as it is here, frame included.
TEST_P(WindowManagerLook, WindowOpensWholeNotPartlyOffTheScreen)
{
    REQUIRE_WINDOW_MANAGER();
    QWidget *w = GetParam().open();
    ASSERT_NE(w, nullptr) << GetParam().name << ": the window did not open";
    expectWholeOnTheScreen(w, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(WideWindows, WindowManagerLook, ::testing::ValuesIn(wideWindows()), testName);

class WindowManagerKit : public LookTest
{
protected:
    // The cheque bordro opened from the menu and whole on the screen.
    QWidget *openBordro()
    {
        QWidget *bordro = after([] { Ana::instance()->runItem(QStringLiteral("cekbor")); });
        if (bordro)
            expectWholeOnTheScreen(bordro, "cekgir");
        return bordro;
    }
};

// A window that grows once it is on the screen (a record loaded, a wider grid) is moved in,
// not left running past the screen's edge: the bordro, put against the right edge, grows.
TEST_F(WindowManagerKit, AWindowGrowingOnceShownStaysWholeNotPartlyOffTheScreen)
{
    REQUIRE_WINDOW_MANAGER();
    QWidget *bordro = openBordro();
    ASSERT_NE(bordro, nullptr);
    const QRect area = bordro->screen()->availableGeometry();
    const QPoint atEdge(area.right() + 1 - bordro->frameGeometry().width(), bordro->frameGeometry().top());
    bordro->move(atEdge);
    const QPoint atEdgeOnServer = inServerPixels(QRect(atEdge, QSize(1, 1)), bordro->devicePixelRatio()).topLeft();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto g = serverGeometry(bordro);
        return g && std::abs(g->frame.x() - atEdgeOnServer.x()) <= 1 && std::abs(g->frame.y() - atEdgeOnServer.y()) <= 1;
    }, kShowingBound)) << "the window manager did not move the bordro to the screen's edge";
    const QSize grown = bordro->size() + QSize(40, 0);
    bordro->resize(grown);
    expectWholeOnTheScreen(bordro, "cekgir grown");
    EXPECT_EQ(bordro->size(), grown);
}

// Before the first window was framed, its frame was guessed from the maximised main window and
// room for borders (8 x 21 at 150 % where openbox draws 2 x 16): every window 1272 px wide or
// 699 px tall scrolled, `cgenrap_1` with two scroll bars and its grid cut, as did the file
// service, by what had been opened before them. Each, opened as the first window of its kind,
// is fitted with the frame the window manager gives it and, fitting, does not scroll.
TEST_F(WindowManagerKit, AWindowThatFitsScrolledWhenItWasTheFirstOpened)
{
    REQUIRE_WINDOW_MANAGER();
    const std::set<std::string> names = {"cgenrap_1", "cgenrap_2", "perkart",  "listtak_4",   "ExCariAl",
                                         "CariDetay", "satis_61",  "satis_62", "prjgenrap_1", "servis"};
    int opened = 0;
    for (const LookWindow &lw : lookWindows()) {
        if (!names.count(lw.name))
            continue;
        SCOPED_TRACE(lw.name);
        windows::forgetFrames();
        QWidget *w = lw.open();
        ASSERT_NE(w, nullptr) << lw.name << ": the window did not open";
        ++opened;
        expectWholeOnTheScreen(w, lw.name);
        settle();
        const QSize framed = windows::drawnSizeOf(w) + (w->frameGeometry().size() - w->size());
        const QSize area = w->screen()->availableGeometry().size();
        const qreal scale = w->devicePixelRatio();
        const int rounding = scale == std::floor(scale) ? 0 : 1;
        if (framed.width() + rounding <= area.width() && framed.height() + rounding <= area.height()) {
            EXPECT_EQ(windows::fitScrollOf(w), nullptr)
                << lw.name << " scrolls, " << framed.width() << " x " << framed.height() << " px framed on "
                << area.width() << " x " << area.height();
            EXPECT_EQ(w->size(), windows::drawnSizeOf(w)) << lw.name << " gave up room it had";
        }
        const QList<LookFault> faults = picture(w, QString::fromStdString(lw.name + "_ilk"));
        EXPECT_TRUE(faults.isEmpty()) << faultText(QString::fromStdString(lw.name + "_ilk"), faults).toStdString();
        TearDown();
    }
    EXPECT_EQ(opened, int(names.size()));
}

// At 150 % a window 1254 px wide is 1881 screen pixels, an odd number, and the window manager
// sizes it by steps of two: it came back 1253 px wide, its grid a pixel past its page.
TEST_F(WindowManagerKit, AWindowOfAnOddNumberOfScreenPixelsCameBackAPixelNarrowerThanItsWidgets)
{
    REQUIRE_WINDOW_MANAGER();
    for (const int least : {1250, 1254, 998}) {
        SCOPED_TRACE(least);
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *inner = new QWidget(w);
        inner->setMinimumSize(least, 300);
        layout->addWidget(inner);
        windows::own(w);
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->frameGeometry().size() != w->size() && windows::placedOnScreen(w); },
                                    kShowingBound));
        settle();
        EXPECT_GE(w->width(), least) << "at " << w->devicePixelRatio();
        EXPECT_GE(inner->width(), least);
        EXPECT_LE(w->width(), least + 3) << "no wider than its widgets need but for the rounding";
        w->close();
        settle();
    }
}

namespace {

// How far a message box's centre may stand from its window's, in pixels along each axis.
constexpr double kCentredWithin = 3;

// Where the window manager put a message box over its window: its frame's centre less the
// window frame's, and how far its frame's top stands below the window's client area (a
// negative room covers the window's title bar).
struct BoxPlace
{
    double dx = 0, dy = 0;
    int belowTitleBar = 0;
    QRect box, over;
};

std::optional<BoxPlace> boxPlace(const QWidget *box, const QWidget *window)
{
    const auto framed = serverGeometry(box), over = serverGeometry(window);
    if (!framed || !over || !framed->framed)
        return std::nullopt;
    const auto centre = [](const QRect &r) { return QPointF(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0); };
    const QPointF offset = centre(framed->frame) - centre(over->frame);
    return BoxPlace{offset.x(), offset.y(), framed->frame.top() - over->clientAt.y(), framed->frame, over->frame};
}

// Whether a box stands where the one rule puts it over its window: centred sideways over the
// window's frame; up and down centred too where that leaves the window's title bar clear, else
// its frame's top just below that title bar. `within` is the bound in the server's pixels.
bool standsByTheRule(const BoxPlace &p, double within)
{
    if (std::abs(p.dx) > within || p.belowTitleBar < 0)
        return false;
    const double centredTop = p.over.y() + p.over.height() / 2.0 - p.box.height() / 2.0;
    const double clientTop = p.box.y() - p.belowTitleBar;
    return centredTop >= clientTop - within ? std::abs(p.dy) <= within : p.belowTitleBar <= within;
}

// Runs `showBox`, which shows a box of the Qt service (`window`'s own, or one over it), and
// checks where the window manager put it: whole on the screen, frame included, wide enough for
// its title, and placed by the one rule (standsByTheRule) over `window`, or over the window the
// box speaks for when `window` is null (`title` then names it). The place is measured once the
// server holds the box so placed, or when the showing bound runs out (a busy machine places it
// late); the box is then closed (its escape button).
void expectBoxPlaced(QWidget *window, const std::string &name, const std::function<void()> &showBox,
                     const QString &title = QString())
{
    if (window)
        activate(window);
    QtMessageService qtBoxes;
    MessageServiceGuard shown(&qtBoxes);
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || seen)
            return;
        seen = true;
        poll.stop();
        QWidget *over = window ? window : box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (!window) {
            EXPECT_TRUE(over && over->windowTitle() == title)
                << name << ": the box speaks for " << (over ? over->windowTitle().toStdString() : std::string("no window"));
        }
        expectWholeOnTheScreen(box, name + " message box");
        EXPECT_GE(box->width(), titleBarWidth(box->windowTitle()));
        // Measured in the server's pixels: the bound is logical pixels at the screen's scale.
        const double within = kCentredWithin * box->devicePixelRatio();
        const auto placed = [&] {
            const auto p = over ? boxPlace(box, over) : std::nullopt;
            return p && standsByTheRule(*p, within);
        };
        (void)QTest::qWaitFor(placed, kShowingBound);
        const auto p = over ? boxPlace(box, over) : std::nullopt;
        EXPECT_TRUE(p.has_value()) << name << ": the box or its window is not framed";
        if (p) {
            const std::string where = "message box " + rectText(p->box) + " over " + name + " " + rectText(p->over);
            EXPECT_GE(p->belowTitleBar, 0) << where << " covers the window's title bar";
            EXPECT_TRUE(standsByTheRule(*p, within))
                << where << ": centre off by " << p->dx << ", " << p->dy << " px, " << p->belowTitleBar
                << " px below the title bar (centred, or just below the title bar where centred covers it)";
            std::printf("%s: %s, centre off by %.1f, %.1f px, %d px below the title bar\n", name.c_str(),
                        where.c_str(), p->dx, p->dy, p->belowTitleBar);
        }
        // The screen as the user sees it, the box over its window.
        QDir().mkpath(pictureFolder());
        if (QScreen *s = box->screen())
            s->grabWindow(0).save(QDir(pictureFolder()).filePath(QString::fromStdString(name) + QStringLiteral("_mesaj.png")));
        box->close();
    });
    poll.start(20);
    // Closed in any case once the measure above has had all its time.
    QTimer::singleShot(3 * kShowingBound, [&] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    showBox();
    (void)QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 4 * kShowingBound);
    EXPECT_TRUE(seen) << name << ": the message box did not show";
}

// A box of `text` and `style` over `window`, placed by the one rule.
void expectBoxOver(QWidget *window, const std::string &name, const QString &text, int style)
{
    expectBoxPlaced(window, name, [&] { messages().show(text, style, kProgramName); });
}

} // namespace

// A message box over the bordro opens whole as well, centred over it.
TEST_F(WindowManagerKit, AMessageBoxOverTheBordroOpensWhole)
{
    REQUIRE_WINDOW_MANAGER();
    QWidget *bordro = openBordro();
    ASSERT_NE(bordro, nullptr);
    expectBoxOver(bordro, "cekgir",
                  QStringLiteral("K a y ı t   Y a p ı l d ı.\n\nY a z ı c ı y a   G ö n d e r i l e c e k.\n\n"
                                 "O n a y l ı y o r   m u s u n u z?."),
                  4 + 32);
}

// Over "Genel Parametreler" and the cash entry openbox put a box 22 px above the window's
// centre, its top over the window's title bar: the box was placed by its frame before it
// mapped, and the window manager took that place for its client area's. Every box stands
// centred over its window within 3 px, its frame whole on the screen and clear of the
// window's title bar; a box too tall for that stands just below the title bar, centred
// sideways (the cash entry's project question).
TEST_F(WindowManagerKit, AMessageBoxStoodATitleBarAboveItsWindowsCentre)
{
    REQUIRE_WINDOW_MANAGER();
    const QString tall = QStringLiteral("S a t ı r\n").repeated(12);
    const struct
    {
        std::string window; // as the look test names it
        QString text;
        int style;
    } cases[] = {{"param", QStringLiteral("Ş i f r e n i z   H a t a l ı ."), mb::Critical},
                 {"param", QStringLiteral("D a ta   P a t h   B o ş   G e ç i l e m e z."), mb::Critical},
                 {"param", tall, mb::Critical},
                 {"kasagir_1", QStringLiteral(" K a s a   K a y d ı   B u l u n a m a d ı "), mb::Critical},
                 {"kasagir_1", projectEmptyQuestion(), mb::YesNo | mb::Critical},
                 {"dizayn_1", QStringLiteral("Ş i f r e n i z   H a t a l ı ."), mb::Critical},
                 {"carikayit", QStringLiteral("Ş i f r e n i z   H a t a l ı ."), mb::Critical}};
    const std::vector<LookWindow> windows = lookWindows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const auto lw = std::find_if(windows.begin(), windows.end(), [&](const LookWindow &l) { return l.name == c.window; });
        ASSERT_NE(lw, windows.end());
        QWidget *w = lw->open();
        ASSERT_NE(w, nullptr) << c.window << ": the window did not open";
        expectWholeOnTheScreen(w, c.window);
        expectBoxOver(w, c.window, c.text, c.style);
        TearDown(); // the window closed before the next opens
    }
}

// The backup window asks its question as soon as it shows: the box, placed before the window
// manager had framed the window, covered 9 px of the window's title bar (163 px over a window
// 160 px high), where the cash entry's question of the same height stands just below it. The
// box over the backup window stands by the same rule.
TEST_F(WindowManagerKit, TheBackupConfirmationCoveredItsWindowsTitleBar)
{
    REQUIRE_WINDOW_MANAGER();
    expectBoxPlaced(nullptr, "yedek", [] { Ana::instance()->runItem(QStringLiteral("yedek")); },
                    QStringLiteral("Firma Bilgileri Yedekleme"));
}
