#pragma once
// The card window of a card table keyed by code (`cari`, `stok` ...): what the account and the
// stock card share on top of the card base.
//   - Load: the company database is the list's, else DataFolder's (a database that cannot be
//     opened leaves the card empty; its save is refused). On an edit the card opens the card of
//     the list's current code (loadCard: the digest of its row is read before its boxes) and
//     shows it; a card that is no longer in the file opens as a new card (AddingNew set). The
//     focus starts in the code box of a new card, in box 1 of an edited one.
//   - The code check refuses a code on file (the code box is emptied) and an empty code, with
//     the card's messages; Insert in the code box puts the proposed code there (cardcode.h).
//   - A save the card table refuses, or that finds the card deleted or changed by another
//     workstation since it was opened, shows its reason and keeps the card on screen with what
//     was typed; the focus goes to the box at fault when the card names one that can take it.
#include "accounts/cardcode.h"
#include "ui/cardwindow.h"

#include <memory>
#include <optional>

namespace melvork {

class Database;

// Delete in a card list, after its question was answered Yes: deletes the list's current card
// of `table` when no total and no row of `movements` (by `movementCode`) holds it, else shows
// the card's refusal; an engine error shows its message. True when the card is gone. `totals`:
// the card's total fields (deleteCard). The card must still be stored as the list shows it, in
// the list's columns but the postings' fields; when another workstation changed it, nothing is
// deleted, the list is read again on the card and cardChangedDeleteRefusal is shown.
bool deleteListedCard(ListWindow &list, const QString &table, const QString &movements,
                      const QString &movementCode, const CardMessages &messages,
                      const QStringList &totals = {QStringLiteral("brc"), QStringLiteral("alc")});

class CardCodeWindow : public CardWindow
{
    Q_OBJECT
public:
    std::shared_ptr<Database> database() const { return db_; }

protected:
    // Opens the company database; the card then builds its boxes and calls start().
    CardCodeWindow(ListWindow *list, const QString &table, const CardMessages &messages, QWidget *parent);

    // The Load's last step: the card to edit, or a new card (see above).
    void start();
    // Puts the codes of a group table into a combo's list.
    void listGroups(QComboBox *combo, const QString &groupTable);

    // Shows row `row` of the card table in the boxes.
    virtual void showCard(qint64 row) = 0;
    // What a new card holds besides empty boxes.
    virtual void startNewCard() {}
    // What the code check found, before any of its messages.
    virtual void codeLookedUp(CardCodeCheck check) { Q_UNUSED(check); }
    // Writes the boxes: a new card (`edited` empty) or the card opened for editing.
    virtual CardSaveResult writeCard(Database &company, const std::optional<LoadedRow> &edited) = 0;

    bool checkCode() override;
    void proposeCode() override;
    std::optional<QString> write() override;

private:
    QString table_;
    const CardMessages &messages_;
    std::shared_ptr<Database> db_;
    std::optional<LoadedRow> edited_; // the card opened for editing
};

} // namespace melvork
