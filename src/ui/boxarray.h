#pragma once
// An array of boxes (text and combo boxes) with the keyboard behaviour every entry, card and
// criteria window shares: Enter and Down accept a box and move to the next, Up moves back
// (with or without wrapping at the ends, or staying in the first box), the box with the focus
// is coloured and has its whole text selected, key filters keep other characters out, and the
// live masks reformat amounts, quantities and dates as they are typed.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace melvork {

enum class BoxKind {
    Text,     // anything, a "," included
    Code,     // a code: anything (the window decides about case)
    Amount,   // digits and "." (a "," typed is the decimal point, numberKeyPress); amount mask while
              // typing, display form on leaving; a text that does not read as one amount
              // (readAmountBox), or that has more than two decimals (amountPastCents), or more
              // than three in a box that holds a price (setThousandths), is refused, kept as typed
    Price,    // digits and "." (numberKeyPress)
    Rate,     // digits and "." (numberKeyPress)
    Quantity, // digits and "." (numberKeyPress); quantity mask while typing
    Whole,    // a whole number (rates, percentages, counts, days): digits, and "." and "," kept as
              // typed, so that a fraction is refused (wholeNumberText) rather than read as another
              // number ("2.5" as 25); other keys skipped
    Digits,   // digits only, other keys skipped (numeric codes, document numbers)
    Year,     // digits only
    Date,     // digits only; date mask while typing; left empty unless a valid 10-character date
    ReportDate, // as Date, but a day and month alone (a report's default "01.01") also stay
};

// The date mask of a line edit that takes a date (the date boxes of a BoxArray, a search box
// by date): dateMaskPress before a key is typed, dateMaskRelease on its release (tarihduzen).
// A year the mask completed after a day and month is the working year only until more digits
// come: a digit typed at the end of such a date starts the year anew, so that "15012027"
// gives 15.01.2027 and not 15.01.2026. A year typed whole, or shortened by Backspace, is kept.
void dateMaskPress(QLineEdit *box, const QString &typed);
void dateMaskRelease(QLineEdit *box, int key);

// True while a box or cell holds selected text (Ctrl+A, Shift+Home, the whole text selected as
// it took the focus or after a message box): its live mask then waits for a key that types over
// the selection, so that the releases of the selecting keys keep it.
bool maskWaits(const QLineEdit *box);

// An editable combo of a fixed list of items (fixedListItem): a text that names an item, in
// small or capital letters, by its code or (a month) its name, becomes that item: true. A text
// that names none is refused where it is typed, "<spacedName>   L i s t e d e   Y o k.", and
// stays in the combo with the focus: false. An empty text is left to the window: true.
bool takeListItem(QComboBox *combo, const QString &spacedName);
// The index of the item that a combo's text names (fixedListItem), -1 for none.
int namedListItem(const QComboBox *combo);
// A drop-down list that takes no text chooses, as keys are typed, the item the typed letters
// name (fixedListItem: a month by its name or number, in small or capital letters); the typed
// letters start anew after a pause, as the list's own search does.
void chooseByTyping(QComboBox *combo);

// A key typed into a box or cell that takes a number with decimals: a digit or "." goes in
// (false); a "," is the decimal point where the text, its selection replaced, has none yet, and
// stays a "," after one, so that "1.234,56" typed the Turkish way is refused and quoted as it
// was typed rather than as "1.234.56"; any other key is skipped (true: handled).
bool numberKeyPress(QLineEdit *box, const QString &typed);
// The "," typed into a number box, put in as numberKeyPress puts it.
void typeDecimalComma(QLineEdit *box);

class BoxArray : public QObject
{
    Q_OBJECT
public:
    explicit BoxArray(QWidget *window, bool wrap = false);

    // Adds a box (QLineEdit or QComboBox); its index is its position in the array.
    int add(QWidget *box, BoxKind kind = BoxKind::Text);
    int count() const { return int(boxes_.size()); }
    QWidget *box(int i) const;
    QLineEdit *edit(int i) const; // nullptr for a combo box
    int indexOf(const QObject *box) const;
    BoxKind kind(int i) const;
    void setKind(int i, BoxKind kind);
    // What a box's text must read as before it is left: an amount box's one amount, a quantity
    // box's one number (readAmountBox), a whole-number box's whole number (wholeNumberText),
    // else anything. Set by its kind; a box of another kind that a window masks as an amount or
    // a quantity itself is given it here.
    // An amount or quantity box draws grouping commas: a typing limit its window gave it before
    // it was added (or given its reading) counts the characters its field keeps of the number
    // (numberFieldChars), not the commas (groupedTypingLimit). A digit typed or a text pasted
    // past it stays, and the box refuses it, quoted, as too long (numberTooLongMessage), the
    // focus and the text kept, as it refuses a text it does not read.
    enum class Reads { Anything, Amount, Quantity, Whole };
    void setReads(int i, Reads reads);
    // A combo box of a fixed list: Enter, Tab and the function keys take the item its text
    // names, or refuse it and keep the focus (takeListItem), its name letter-spaced.
    void setFixedList(int i, const QString &spacedName) { boxes_[i].listName = spacedName; }
    // What a whole-number box holds, letter-spaced ("K d v   O r a n ı"), for its refusal
    // (wholeNumberMessage); without it the refusal speaks of the value typed.
    void setWholeName(int i, const QString &spacedName) { boxes_[i].wholeName = spacedName; }
    // The texts the number boxes hold now are a stored row's, as a correction loaded it: each is
    // taken while it stays as loaded, though the box would refuse it typed (a figure an earlier
    // version kept past the largest the box takes today), so that the row's other fields can be
    // corrected; a text changed is read as typed.
    void takeStoredTexts();
    // Box i holding a text it does not read (above), refused as leaving it is, the focus and the
    // text kept: true. For a window whose own key (Esc) takes the box's value without leaving.
    bool refuseUnread(int i);
    // The first box of the array holding a text it does not read, refused as leaving it is, the
    // focus in it and the text kept: true. Every save asks it before it reads the boxes, so that
    // a figure left in a box by a click, whichever key or button saves next, is refused as Enter
    // refuses it and never read as another number.
    bool refuseAnyUnread();

    // Text of a box (line edit or combo box) and setting it.
    QString text(int i) const;
    void setText(int i, const QString &t);

    // Called when Enter or Down is pressed in box i: return false to keep the focus there
    // (a key box that refused its value). Without it every box is accepted.
    void setAccept(std::function<bool(int)> accept) { accept_ = std::move(accept); }
    // Called for every key pressed in a box before the array's own handling: return true
    // when the window handled the key (F-keys, Esc, Insert ...). The key is a classic key code.
    void setKeyHandler(std::function<bool(int index, int key, Qt::KeyboardModifiers)> h) { keys_ = std::move(h); }
    // Called when box i loses the focus, after the array's own leave rules.
    void setLeave(std::function<void(int)> leave) { leave_ = std::move(leave); }

    // The background of the box with the focus (focuscolor::Back or AltBack).
    void setFocusBack(quint32 bbggrr) { focusBack_ = bbggrr; }
    // Off: the boxes keep the idle colours when they take the focus (windows that change no
    // colours on focus). On by default.
    void setFocusColours(bool on) { focusColours_ = on; }
    // Off: a locked box keeps the idle colours while it has no focus, as the boxes of a window
    // that shows its data in locked boxes the focus walks through. On by default.
    void setLockedLook(bool on) { lockedLook_ = on; }
    // A box of another kind that holds a number with decimals (a unit factor): a typed "," is its
    // decimal point (typeDecimalComma), as in the decimal kinds and the boxes that read as an
    // amount or a quantity. Every other box keeps a typed "," (names, addresses, notes).
    void setCommaAsPoint(int i) { boxes_[i].commaAsPoint = true; }
    // A box that reads as an amount and holds a price, which is kept to the thousandth (a stock
    // card's prices, a manual stock movement's unit price): it takes a third decimal, where a
    // money box refuses one (amountPastCents), shows it as typed on leaving (priceBoxText), and
    // refuses a fourth in a price's words (priceUnreadableMessage). A quantity box given it (a
    // manual stock movement's quantity, a production run's count) refuses a fourth decimal in a
    // quantity's words (quantityPastThousandthsMessage), as the save it feeds refuses it.
    void setThousandths(int i) { boxes_[i].thousandths = true; }
    // Where Up in the first box goes: by default the last box of an array that wraps, and
    // nowhere in one that does not. `box` names the box to go to, or kStay: the focus stays
    // (an array whose Enter wraps while its Up stops at the first box).
    static constexpr int kStay = -1;
    void setUpFromFirst(int box) { upFromFirst_ = box; }
    // Off: Up and Down keep the focus in their box, Enter alone moves on. On by default.
    void setArrowKeys(bool on) { arrowKeys_ = on; }

    void focusBox(int i);
    // Moves the focus to the next (previous) enabled and visible box after (before) i;
    // returns false at an end of an array that does not wrap.
    bool focusNext(int i);
    bool focusPrevious(int i);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box
    {
        QPointer<QWidget> widget;
        BoxKind kind;
        Reads reads = Reads::Anything;
        QString wholeName;
        QString listName; // a combo of a fixed list: its name; empty: any text
        bool commaAsPoint = false;
        bool thousandths = false; // setThousandths
        int fieldChars = 0; // an amount or quantity box's field: the characters it keeps; 0: no limit
        QString stored; // takeStoredTexts: the text as loaded, taken unchanged
    };
    // An amount or quantity box with a typing limit: the limit counts its field's characters.
    void groupRoom(int i);
    // Room past the typing limit of an amount or quantity box i for a text about to be pasted
    // or dropped in whole; the box refuses it when it is left if it is too long.
    void roomToPaste(int i, const QString &pasted);
    // The context menu of box i at `at`, a Paste chosen in it given that room; false: the box's
    // own menu.
    bool pasteMenu(int i, const QPoint &at);
    // Box i holding a number longer than its field keeps.
    bool pastField(int i) const;
    // Box i reads as an amount and holds a decimal past what it keeps: a money box a third, a
    // price box (setThousandths) a fourth; a quantity box given setThousandths a fourth.
    bool pastDecimals(int i) const;
    void paint(int i, bool focused);
    bool keyPress(int i, QKeyEvent *e);
    void keyRelease(int i, QKeyEvent *e);
    // An editable amount, quantity or whole-number box holding a text that does not read as its
    // number, and its refusal (the focus kept in the box).
    bool unreadNumber(int i) const;
    void refuseUnreadNumber(int i);
    void leave(int i);
    bool focusable(int i) const;

    QWidget *window_;
    bool wrap_;
    QList<Box> boxes_;
    std::function<bool(int)> accept_;
    std::function<bool(int, int, Qt::KeyboardModifiers)> keys_;
    std::function<void(int)> leave_;
    quint32 focusBack_;
    bool focusColours_ = true;
    bool lockedLook_ = true;
    std::optional<int> upFromFirst_;
    bool arrowKeys_ = true;
};

} // namespace melvork
