#pragma once
// The main window `Ana`: the menu bar with the whole menu tree, the company picture box with
// the caption line, and the work area in which the company list opens. It keeps the rule of
// one working window at a time: every menu item locks the menu before it shows its window,
// and the working window unlocks it (menuac) when it closes.
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;

namespace melvork {

struct MenuEntry;

// The caption line while no company is open.
inline const QString kNoCompanyCaption = QStringLiteral("Lütfen Firma Seçimi Yapınız");

// ---- What the menu items open ----------------------------------------------------------

// An item opens the target registered under its own control name, else the one registered
// under the name of its window ("satis", "listfat" ...). An item without either stays in the
// menu, disabled. The target only shows its window: the item has already made the company
// test, locked the menu and written the hand-over values. Registering an empty function
// removes the registration.
void registerMenuTarget(const QString &item, std::function<void()> open);
void registerWindowTarget(const QString &window, std::function<void()> open);
// The company list `firmalar` (a child window of the main window's work area): shown by the
// main window's start, by the refusal of a company-bound item and by the company items. It
// reads CompanySelectMode and calls menuac() when it closes.
void setCompanyListOpener(std::function<void()> open);
// Back to the targets the shell itself serves (program parameters, password change).
void resetMenuTargets();

// ---- The open main window ---------------------------------------------------------------

// Lock and unlock the menu of the open main window; without one, nothing happens.
void menukapat();
void menuac();
// True while the menu is locked; false when no main window is open.
bool menuLocked();
// The caption line `firyaz` (the open company, or kNoCompanyCaption).
void setCompanyCaption(const QString &text);
QString companyCaption();

class Ana : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window with its menus and pictures and sets the fixed values (the first
    // half of the Load); start() runs the rest once the window is shown.
    Ana();
    ~Ana() override;

    // The open main window, or nullptr.
    static Ana *instance();

    // The rest of the Load: param.db made and read, DataRoot set, caption line, menu lock,
    // company list.
    void start();

    void lockMenu();   // menukapat
    void unlockMenu(); // menuac
    bool isLocked() const;

    // What choosing a menu item does, by its control name (click, shortcut and quick menu).
    void runItem(const QString &name);

    // The double-click gestures: hide the companies whose tax office is "yok" from the
    // company list (picture box), or list them again (product-name label).
    void hideCompanies();
    void listCompanies();

    // The quick menu at a screen position; only while the menu is unlocked.
    void popupQuickMenu(const QPoint &globalPos);

    // The desktop session is ending: closing is no longer refused and no exit window shows.
    void endSession();

    // Controls, by their names.
    QMenu *menu(const QString &name) const;     // a top menu (also `gunluk`) or a submenu
    QAction *action(const QString &name) const; // an item
    QFrame *companyBox() const { return firmayaz_; }
    QLabel *productLabel() const { return label1_; }
    QLabel *captionLabel() const { return firyaz_; }
    QMdiArea *workArea() const { return area_; }

    // Enables every item that has a target (and the menu is unlocked), disables the rest.
    void refreshItems();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void setLockSet(bool enabled);
    void firmasecuyari();
    void openCompanyList();
    void changeCompanies(const QString &from, const QString &to);

    QMdiArea *area_ = nullptr;
    QFrame *firmayaz_ = nullptr;
    QLabel *label10_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *firyaz_ = nullptr;
    std::map<QString, QPointer<QMenu>> menus_;
    std::map<QString, QPointer<QAction>> actions_;
    bool sessionEnding_ = false;
};

} // namespace melvork
