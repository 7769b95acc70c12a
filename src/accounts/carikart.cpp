/*
 * Builds the account list with its totals, and lets it serve both for card maintenance and as a
 * picker. One table of callers decides which boxes may be registered and whether a box has to be
 * enabled first. Registration and the window take their settings from the same configuration, so
 * the list name is the same in both. Showing a card and deleting one are handed on to the card
 * window and to a shared delete routine.
 */
#include "accounts/carikart.h"
#include "accounts/cardcode.h"

#include "accounts/accountcard.h"
#include "accounts/cardcodewindow.h"
#include "accounts/carikayit.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "ui/picker.h"
#include "ui/windows.h"

namespace melvork {

namespace {

// Numbers 8, 17 and 24 have no row, so registering a box under them fails. Only Hargir asks for
// its box to be enabled before it gets the focus.
constexpr PickerCallerInfo kCallers[] = {
    {accountcaller::Satis, "satis", "Text1(2)", false},
    {accountcaller::Taksat, "taksat", "Text1(2)", false},
    {accountcaller::Cekgir, "cekgir", "Text1(3)", false},
    {accountcaller::ListtsatLast, "listtsat", "Text1(2)", false},
    {accountcaller::CarharFirst, "carhar", "Text1(0)", false},
    {accountcaller::CarharLast, "carhar", "Text1(1)", false},
    {accountcaller::Senett, "senett", "Text1(1)", false},
    {accountcaller::ListfatFirst, "listfat", "Text2(0)", false},
    {accountcaller::ListfatLast, "listfat", "Text2(2)", false},
    {accountcaller::ListnakFirst, "listnak", "Text2(0)", false},
    {accountcaller::ListnakLast, "listnak", "Text2(2)", false},
    {accountcaller::ListcekFirst, "listcek", "Text2(0)", false},
    {accountcaller::ListcekLast, "listcek", "Text2(2)", false},
    {accountcaller::StokharFirst, "stokhar", "Text3(4)", false},
    {accountcaller::StokharLast, "stokhar", "Text3(5)", false},
    {accountcaller::Hargir, "hargir", "Text1(0)", true},
    {accountcaller::Kasagir, "kasagir", "cari1(0)", false},
    {accountcaller::Cekcik, "cekcik", "Text1(3)", false},
    {accountcaller::ListtakFirst, "listtak", "Text1(0)", false},
    {accountcaller::ListtakLast, "listtak", "Text1(2)", false},
    {accountcaller::ListtsatFirst, "listtsat", "Text1(0)", false},
    {accountcaller::CariDetayFirst, "CariDetay", "Text1(0)", false},
    {accountcaller::CariDetayLast, "CariDetay", "Text1(1)", false},
};

} // namespace

ListConfig cardTotalsList(const QString &name, const QString &caption, const QString &table,
                          const QString &nameHeader, const QString &debitHeader, const QString &creditHeader)
{
    // A null total shows as an empty cell, while a stored zero still goes through formatAmount and
    // shows as an amount.
    auto amountText = [](const Value &v) { return v.isNull() ? QString() : formatAmount(v.toDouble(), true); };
    ListConfig s;
    s.name = name;
    s.caption = caption;
    s.picture = QStringLiteral("cari");
    s.table = table;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    s.columns = {
        listColumn(QStringLiteral("kod"), QStringLiteral("Kodu")),
        listColumn(QStringLiteral("adi"), nameHeader),
        listColumn(QStringLiteral("tel"), QStringLiteral("Telefon")),
        listColumn(QStringLiteral("brc"), debitHeader, right, amountText),
        listColumn(QStringLiteral("alc"), creditHeader, right, amountText),
        listColumn(QStringLiteral("bak"), QStringLiteral("Bakiye"), right, amountText),
    };
    // One width for each column, in the order of the columns above: a column added or moved there
    // needs the same change here. The six add up to 14490, which leaves 495 of the grid's 14985
    // twips over.
    s.columnTwips = {1500, 4995, 2505, 1860, 1860, 1770};
    s.gridTwipsWidth = 14985;
    s.gridTwipsHeight = 8295;
    return s;
}

std::span<const PickerCallerInfo> accountPickerCallers()
{
    // The span points into the constant table, so it stays valid for the whole run of the program.
    return kCallers;
}

bool registerAccountTarget(int caller, QLineEdit *box)
{
    for (const PickerCallerInfo &c : kCallers)
        if (c.caller == caller) {
            // The flag travels with the registration, so the asking window need not pass it
            // itself.
            picker::registerTarget(carikartConfig().name, caller, box, c.enableBox);
            return true;
        }
    return false;
}

Carikart *openAccountPicker(QWidget *opener, int caller, const QString &typed)
{
    return openListAsPicker<Carikart>(opener, caller, typed.trimmed());
}

const ListConfig &carikartConfig()
{
    // Built on the first call and kept from then on, so the reference handed to each window does
    // not go stale.
    static const ListConfig s =
        cardTotalsList(QStringLiteral("carikart"), QStringLiteral("Müşteri Bilgileri Giriş ve Düzeltme"), tables::cari,
                       QStringLiteral("Müşteri Adı"), QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak"));
    return s;
}

Carikart::Carikart(QWidget *parent) : ListWindow(carikartConfig(), parent)
{
}

QWidget *Carikart::showCard()
{
    // The card window gets this list as its own, which ties the card to the list it was opened
    // from.
    return showWindow<Carikayit>(this);
}

QString Carikart::deleteQuestion() const
{
    return accountMessages().deleteQuestion;
}

bool Carikart::deleteCurrent()
{
    // The movements table and its field ckod go along with the card table, since a card that has
    // movements must not be deleted.
    return deleteListedCard(*this, tables::cari, tables::carihar, QStringLiteral("ckod"), accountMessages());
}

} // namespace melvork
