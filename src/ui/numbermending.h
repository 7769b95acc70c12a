#pragma once
// A number box, opened again to mend a number its save refused (letters pasted in, which typing
// never puts there, or a number longer than its kind keeps): the window's document stays as
// typed, its grid idle while the box is open with its text selected. Enter takes a number the
// save would take and goes back to the lines; an empty number, one still holding anything but
// digits where the kind takes digits only, or one the window's own rule refuses, is refused there
// again with the box kept open; Esc goes back to the lines as it is (the next save refuses it
// again). Nothing is loaded over the document and nothing dropped. The document window, the
// instalment sale and the bordro windows mend their numbers through it.
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace melvork {

class NumberMending
{
public:
    struct Rules
    {
        QString emptyText;     // the refusal of an empty number
        QString notDigitsText; // the refusal of a number with anything but digits
        // A number with more than digits that the save still takes (a document an earlier build
        // saved under it); none: digits only.
        std::function<bool(const QString &number)> keeps = {};
        // The refusal of a number the save refuses for another reason (longer than its kind
        // keeps); empty: taken. None: only the rules above.
        std::function<QString(const QString &number)> refusal = {};
        // The number (trimmed) taken by Enter, for the window's document.
        std::function<void(const QString &number)> take = {};
        // Back to the lines: the grid is enabled again; the window gives it the focus.
        std::function<void()> back = {};
        // Tab in the box, where the window proposes its next number; none: Tab stays in the box.
        std::function<void()> tab = {};
    };

    NumberMending(QLineEdit *box, QWidget *grid, Rules rules);

    // Opens the box to mend it: the grid disabled, the box enabled with the focus and its text
    // selected. Again after a refusal.
    void open();
    bool active() const { return active_; }
    // The document on screen gave way to another: the box is no longer mended.
    void forget() { active_ = false; }
    // A key of the box while it is mended: true when handled (typing goes on into the box).
    bool key(int key);

private:
    void finish();

    QLineEdit *box_;
    QWidget *grid_;
    Rules rules_;
    bool active_ = false;
    bool boxWasEnabled_ = false;
};

} // namespace melvork
