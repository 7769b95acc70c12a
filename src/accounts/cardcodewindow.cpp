/*
 * Backs a card window whose table is keyed by a code, and deletes cards from its list. The
 * constructor settles the database, start() settles whether a stored row or a new card is shown,
 * and write() hands that same outcome to the derived card's writeCard, so a save depends on what
 * was settled at load. Box 0 is the code box throughout. Refusals are shown where they arise, and
 * the caller learns only false or an empty result.
 */
#include "accounts/cardcodewindow.h"

#include "accounts/groups.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"

#include <QComboBox>
#include <QLineEdit>

namespace melvork {

bool deleteListedCard(ListWindow &list, const QString &table, const QString &movements,
                      const QString &movementCode, const CardMessages &messages, const QStringList &totals)
{
    auto db = list.database();
    if (!db)
        return false;
    // The card as the list shows it: the code and the columns the postings do not keep.
    const QString code = list.currentCode();
    const QStringList postings = postingFieldsOf(table);
    LoadedPart shown{Query(table).where(F(list.config().codeField) == code)};
    std::vector<Value> values;
    for (const ListColumn &c : list.config().columns) {
        if (postings.contains(c.field, Qt::CaseInsensitive))
            continue;
        // Fields and values grow in step, so value n belongs to field n; a skipped column must be
        // missing from both.
        shown.fields << c.field;
        values.push_back(list.currentValue(c.field));
    }
    CardDeleteOutcome outcome;
    try {
        outcome = deleteCard(*db, table, list.currentBookmark(), movements, movementCode,
                             LoadedRows::shown(std::move(shown), {values}), totals);
    } catch (const DbError &e) {
        refuse(e.message());
        return false;
    }
    switch (outcome) {
    case CardDeleteOutcome::Refused:
        refuse(messages.deleteRefusal);
        return false;
    case CardDeleteOutcome::Changed:
        refuse(cardChangedDeleteRefusal(messages));
        list.showSaved(code);
        return false;
    // A card already missing counts as success, because the caller only asks whether it is gone.
    case CardDeleteOutcome::Deleted:
    case CardDeleteOutcome::Missing:
        break;
    }
    return true;
}

CardCodeWindow::CardCodeWindow(ListWindow *list, const QString &table, const CardMessages &messages, QWidget *parent)
    : CardWindow(list, parent), table_(table), messages_(messages)
{
    try {
        db_ = list && list->database() ? list->database() : openCompanyDatabase(g().dataFolder);
    } catch (const DbError &) {
        // A null db_ is the mark of a failed opening; the methods below test it before they use
        // the database.
        db_.reset();
    }
}

void CardCodeWindow::start()
{
    if (!g().addingNew && db_ && list()) {
        try {
            edited_ = loadCard(*db_, table_, list()->currentCode());
        } catch (const DbError &) {
            // A load that fails is treated like a card no longer on file: edited_ is empty and the
            // window turns to a new card.
            edited_.reset();
        }
        if (!edited_)
            g().addingNew = true;
    }
    if (g().addingNew || !edited_) {
        edited_.reset();
        setNewCard(true);
        startNewCard();
        boxes()->focusBox(0);
    } else {
        setNewCard(false);
        showCard(edited_->row);
        boxes()->focusBox(1);
    }
}

void CardCodeWindow::listGroups(QComboBox *combo, const QString &groupTable)
{
    if (db_)
        combo->addItems(groupCodes(*db_, groupTable));
}

bool CardCodeWindow::checkCode()
{
    // Without a database nothing can be looked up, so the code passes here and write() gives the
    // refusal.
    if (!db_)
        return true;
    CardCodeCheck check = CardCodeCheck::Free;
    try {
        check = checkCardCode(*db_, table_, boxes()->text(0));
    } catch (const DbError &e) {
        refuse(e.message());
        return false;
    }
    // Runs for all three results, but not when the look-up itself threw.
    codeLookedUp(check);
    switch (check) {
    case CardCodeCheck::Used:
        refuse(messages_.codeUsed);
        if (QLineEdit *code = boxes()->edit(0))
            code->clear();
        return false;
    case CardCodeCheck::Empty:
        refuse(messages_.codeEmpty);
        return false;
    case CardCodeCheck::Free:
        break;
    }
    return true;
}

void CardCodeWindow::proposeCode()
{
    if (db_)
        boxes()->setText(0, proposeCardCode(*db_, table_, boxes()->text(0)));
}

std::optional<QString> CardCodeWindow::write()
{
    if (!db_) {
        refuse(messages_.notSaved + QStringLiteral("\n\n") + QStringLiteral("Firma veritabanı açılamadı."));
        return std::nullopt;
    }
    // The new-card state outranks edited_: a row still held there is not passed on once
    // isNewCard() is true.
    const CardSaveResult r = writeCard(*db_, isNewCard() ? std::nullopt : edited_);
    if (!r.saved) {
        refuse(r.message);
        if (QWidget *box = boxes()->box(r.box); box && box->isEnabled())
            boxes()->focusBox(r.box);
        return std::nullopt;
    }
    return r.code;
}

} // namespace melvork
