#pragma once
// The main window's menu tree as data: every top menu, submenu, separator and item in bar
// order, with its caption, shortcut key, company test, the hand-over values it writes and the
// window it opens. The main window builds its menus from this table and runs every item
// through one function.
#include <QString>

#include <vector>

namespace melvork {

// Values an item writes into the program-wide state before it shows its window; a field
// left at its "none" value is not written.
struct MenuHandOver
{
    int formMode = -1;         // FormMode
    char chequeOutMode = 0;    // ChequeOutMode ("1", "2")
    int pickerCaller = -1;     // PickerCaller (report kind of the stock movement report)
    int companySelectMode = -1; // CompanySelectMode: 1 True, 0 False
};

struct MenuEntry
{
    enum class Kind {
        Top,       // a menu of the bar (the quick menu `gunluk` too, never shown in the bar)
        Submenu,   // a submenu below a top menu
        Separator, // a separator line
        Item,      // shows a window
        Exit,      // ends the program
        NoAction,  // chosen, does nothing
    };
    Kind kind;
    QString name;    // control name; empty for a separator
    QString caption; // as shown, "&" before the access key of a top menu
    QString parent;  // the top menu or submenu it stands under; empty for a top menu
    QString key;     // shortcut in QKeySequence's portable form ("Ctrl+F2"), empty for none
    bool company = false; // needs an open company
    QString window;  // the window it opens (Item)
    MenuHandOver handOver;
};

// The whole tree: the quick menu first, then the bar left to right; below each menu its
// entries in order.
const std::vector<MenuEntry> &menuTree();
// The entry of that control name (case-sensitive), or nullptr.
const MenuEntry *menuEntry(const QString &name);

// The lock set: the controls menukapat and menuac visit, in their order.
const std::vector<QString> &lockSet();

} // namespace melvork
