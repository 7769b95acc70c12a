/*
 * Describes one list window for both books: configOf fills captions, headings and the card table
 * from the current book, and the list base class works from that description. As a picker it is
 * opened for a registered code box; otherwise it opens the card window or deletes a card. The book
 * is asked for anew at each call and not stored, so it has to stay the same while the list is
 * open.
 */
#include "cash/kasahepsi.h"

#include "accounts/cardcodewindow.h"
#include "cash/boxcard.h"
#include "cash/cashposting.h"
#include "cash/kasatan.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/dates.h"
#include "ui/picker.h"

namespace melvork::cash {

namespace {

ListConfig configOf(const CashBookInfo &book)
{
    const bool bank = isBankBook(book);
    // A null amount shows as an empty cell, not as a zero.
    auto amountText = [](const Value &v) { return v.isNull() ? QString() : formatAmount(v.toDouble(), true); };
    auto dateText = [](const Value &v) {
        return v.isNull() ? QString() : melvork::dateText(dateFromSerial(v.toDouble()));
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    ListConfig s;
    s.name = kBoxPickerList;
    s.caption = bank ? QStringLiteral("Banka İşlemleri") : QStringLiteral("Kasa İşlemleri");
    s.picture = QStringLiteral("kasa");
    s.table = book.cardTable.toString();
    s.columns = {
        listColumn(QStringLiteral("kod"), bank ? QStringLiteral("Banka Kodu") : QStringLiteral("Kasa Kodu")),
        listColumn(QStringLiteral("adi"), bank ? QStringLiteral("Banka Açıklama") : QStringLiteral("Kasa Açıklama")),
        listColumn(QStringLiteral("kil"), bank ? QStringLiteral("Açılış Tarihi") : QStringLiteral("Kilit Tarihi"),
                   Qt::AlignLeft | Qt::AlignVCenter, dateText),
        listColumn(QStringLiteral("gir"), QStringLiteral("Giren"), right, amountText),
        listColumn(QStringLiteral("cik"), QStringLiteral("Çıkan"), right, amountText),
    };
    // One width for each column above, in the same order; they add up to 10300, which leaves 500
    // twips of the grid's width.
    s.columnTwips = {1100, 4000, 1400, 1900, 1900};
    s.gridTwipsWidth = 10800;
    s.gridTwipsHeight = 5000;
    s.searchFrame = false;
    s.storageOrder = true;
    return s;
}

} // namespace

void registerBoxTarget(QLineEdit *box)
{
    // The list name and caller number must be the pair openBoxPicker uses, or the picked code
    // finds no box.
    picker::registerTarget(kBoxPickerList, kEntryBoxCaller, box);
}

Kasahepsi *openBoxPicker(const QString &typed)
{
    return openListAsPicker<Kasahepsi>(nullptr, kEntryBoxCaller, trUpper(typed.trimmed()));
}

Kasahepsi::Kasahepsi(QWidget *parent) : ListWindow(configOf(currentBook()), parent)
{
    setObjectName(QStringLiteral("kasahepsi"));
}

QWidget *Kasahepsi::showCard()
{
    return showWindow<Kasatan>(this);
}

QString Kasahepsi::deleteQuestion() const
{
    return boxCardMessages(currentBook()).deleteQuestion;
}

bool Kasahepsi::deleteCurrent()
{
    const CashBookInfo &book = currentBook();
    // The movement table is searched by the book's code field, and the two fields at the end are
    // the totals that must be 0.
    return deleteListedCard(*this, book.cardTable.toString(), book.movementTable.toString(), book.codeField.toString(),
                            boxCardMessages(book), {QStringLiteral("gir"), QStringLiteral("cik")});
}

} // namespace melvork::cash
