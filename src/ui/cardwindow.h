#pragma once
// The card window of a card list (account card, stock card ...): one array of boxes, box 0
// the code, which takes input only on a new card.
//
// What the card windows share lives here:
//   - the boxes wrap at both ends and pass over disabled boxes, so a new card runs from the
//     code box round to it again and an edited card never stops on its disabled code box;
//   - Enter or Down in the code box runs the card's code check, which may refuse and keep
//     the focus there; Insert in it asks for the code proposal;
//   - F3 saves: an empty code closes the card without a word; on a new card the code check
//     runs first, so a code that is already used is refused as on Enter instead of failing
//     at the file's index; a save the file refuses is reported by the card and leaves it on
//     screen with what was typed; after a save the list shows the saved card and the card
//     closes;
//   - Esc closes without saving or asking;
//   - combos lying over boxes (group codes, price types) with their own keys (OverlayCombo);
//   - the list (ListWindow) is disabled while the card is open and gets the focus back when
//     it closes, whichever way.
#include "ui/listwindow.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;

namespace melvork {

class BoxArray;
class ListWindow;

// A drop-down combo lying over box `index` of a BoxArray, hidden while it has no focus. When
// the box receives the focus the combo shows the box's text and takes the focus. In the combo:
// Enter copies its text into the box and moves on to the next box; the Left arrow goes back to
// the previous box and drops what was typed; F3 copies its text and runs `save`; Esc runs
// `escape`; leaving it any other way hides it and drops its text. Up and Down choose in its
// list. With a gate set (setOpensWhen) that says no, the box keeps the focus it receives and
// the combo stays hidden.
class OverlayCombo : public QObject
{
    Q_OBJECT
public:
    OverlayCombo(BoxArray *boxes, int index, QComboBox *combo, std::function<void()> save,
                 std::function<void()> escape);
    QComboBox *combo() const { return combo_; }
    int index() const { return index_; }
    void setOpensWhen(std::function<bool()> gate) { opens_ = std::move(gate); }
    // What Enter and F3 take from the combo: by default its text as typed; a fixed list's item
    // that the text names, or a refusal where it is typed (takeListItem), the list's name
    // letter-spaced; or a code, in Turkish capitals as every code is kept.
    void setFixedList(const QString &spacedName) { listName_ = spacedName; }
    void setCodes() { codes_ = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint(bool focused);
    // The combo's text made what it takes (above); false: refused, the combo keeps the focus.
    bool take();
    BoxArray *boxes_;
    int index_;
    QComboBox *combo_;
    std::function<void()> save_;
    std::function<void()> escape_;
    std::function<bool()> opens_;
    QString listName_;
    bool codes_ = false;
};

// The boxes of a card in two columns, one grid for the whole card: each row a caption standing
// right before its box, so that the boxes of a column stand with their left edges in line
// whatever section they belong to, and their captions clear of them. A section heading spans
// its column; level() makes both columns go on from the same row, so that headings that follow
// stand level with one another.
class CardColumns
{
public:
    // The grid of `card`, its layout.
    explicit CardColumns(QWidget *card);
    QGridLayout *grid() const { return grid_; }

    // A caption and its box on the next row of column `side` (0 left, 1 right); `over` (a
    // combo lying over the box) shares its place. An empty caption leaves the row without one.
    void add(int side, const QString &caption, QWidget *box, QWidget *over = nullptr);
    // A widget across the next row of column `side`, caption and box alike.
    void addAcross(int side, QWidget *w);
    // A section heading across column `side`.
    void heading(int side, const QString &text);
    // Both columns go on from the row after the longer one.
    void level();
    // The rows below take what height the window has over.
    void finish();

private:
    QWidget *card_;
    QGridLayout *grid_;
    int next_[2] = {0, 0};
};

class CardWindow : public QWidget
{
    Q_OBJECT
public:
    // `list` is the list that opened the card (it may be nullptr: a card shown alone).
    explicit CardWindow(ListWindow *list, QWidget *parent = nullptr);
    ~CardWindow() override;

    ListWindow *list() const { return list_.data(); }
    BoxArray *boxes() const { return boxes_; }
    bool isNewCard() const { return newCard_; }

    // F3 (see above).
    void save();

protected:
    // A new card: the code box takes input; an edited card: it does not.
    void setNewCard(bool isNew);
    // Lays a new drop-down combo named `name` over box `index`, taking no more than
    // `maxLength` characters; F3 in it saves, Esc closes the card. It takes a code of its list
    // in capitals, or with `fixedListName` only an item of its list (OverlayCombo).
    QComboBox *addOverlay(int index, const QString &name, int maxLength, const QString &fixedListName = {});
    // Esc and F3 on a control outside the boxes (the check boxes of a card).
    void watchKeys(QWidget *control);

    // The code check (Enter or Down in the code box, and F3 on a new card): false refuses and
    // keeps the focus in the code box. The card shows its own messages.
    virtual bool checkCode() = 0;
    // Writes the card: the saved code, or nothing when the file refused it (the card shows
    // the message and stays open).
    virtual std::optional<QString> write() = 0;
    // Insert in the code box.
    virtual void proposeCode() {}
    // A key pressed in box `index` before the card's own keys; true when handled.
    virtual bool cardKey(int index, int key)
    {
        Q_UNUSED(index);
        Q_UNUSED(key);
        return false;
    }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ListWindow> list_;
    BoxArray *boxes_;
    bool newCard_ = true;
};

} // namespace melvork
