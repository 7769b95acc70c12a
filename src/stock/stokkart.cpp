/*
 * Sets up the stock list as a ListWindow driven by a configuration, which also serves as a picker
 * for other windows. The configuration's name is the key under which picker targets are
 * registered, so both sides take it from stokkartConfig. The overrides supply what is particular
 * to stock: the card window, the movement table checked on deletion, label printing and the global
 * that receives a picked code.
 */
#include "stock/stokkart.h"
#include "accounts/cardcode.h"

#include "data/recordset.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "core/state.h"
#include "stock/stockcard.h"
#include "stock/stokkayit.h"
#include "accounts/cardcodewindow.h"
#include "ui/listgrid.h"
#include "ui/picker.h"
#include "ui/windows.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTableView>

namespace melvork {

namespace {

// The last value of each row goes to registerTarget as enableBox, and only the Shargir row sets
// it. A caller without a row here cannot register a target.
constexpr PickerCallerInfo kCallers[] = {
    {stockcaller::Satis, "satis", "Text2", false},
    {stockcaller::Shargir, "shargir", "Text1(0)", true},
    {stockcaller::StokharFirst, "stokhar", "Text1(0)", false},
    {stockcaller::StokharLast, "stokhar", "Text1(1)", false},
    {stockcaller::StokharCustomerFirst, "stokhar", "Text3(0)", false},
    {stockcaller::StokharCustomerLast, "stokhar", "Text3(1)", false},
    {stockcaller::Taksat, "taksat", "Text2", false},
    {stockcaller::RecipeProduced, "recetekal", "Text2(0)", false},
    {stockcaller::RecipeConsumed, "recetekal", "Text3(0)", false},
};

ListConfig makeStokkartConfig()
{
    ListConfig s;
    s.name = QStringLiteral("stokkart");
    s.caption = QStringLiteral("Stok Kartları Kayıt ve Düzeltme");
    s.picture = QStringLiteral("stok");
    s.table = tables::stok;
    // The quantities show as stored, without a number format.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    s.columns = {
        listColumn(QStringLiteral("kod"), QStringLiteral("Stok Kodu")),
        listColumn(QStringLiteral("adi"), QStringLiteral("Stok Adı")),
        listColumn(QStringLiteral("brc"), QStringLiteral("Giren"), right),
        listColumn(QStringLiteral("alc"), QStringLiteral("Çıkan"), right),
        listColumn(QStringLiteral("bak"), QStringLiteral("Kalan"), right),
    };
    // One width per column, in the order of the columns above. They add up to 11445 twips, which
    // leaves 450 of the grid's 11895.
    s.columnTwips = {2940, 4725, 1260, 1260, 1260};
    s.gridTwipsWidth = 11895;
    s.gridTwipsHeight = 8475;
    s.searchCaption = QStringLiteral("Cari Hesap Arama");
    return s;
}

} // namespace

std::span<const PickerCallerInfo> stockPickerCallers()
{
    return kCallers;
}

bool registerStockTarget(int caller, QLineEdit *box)
{
    // The first row with this caller decides. When none matches, nothing is registered and the
    // result is false.
    for (const PickerCallerInfo &c : kCallers)
        if (c.caller == caller) {
            picker::registerTarget(stokkartConfig().name, caller, box, c.enableBox);
            return true;
        }
    return false;
}

Stokkart *openStockPicker(QWidget *opener, int caller, const QString &typed)
{
    // Blanks are trimmed at both ends here, whereas searchKey keeps the leading ones.
    return openListAsPicker<Stokkart>(opener, caller, typed.trimmed());
}

const ListConfig &stokkartConfig()
{
    // Built once and kept for the life of the program, so each window and the picker registration
    // share the same object.
    static const ListConfig s = makeStokkartConfig();
    return s;
}

Stokkart::Stokkart(QWidget *parent) : ListWindow(stokkartConfig(), parent)
{
    // Two fixed captions of the window, under the out and balance columns; nothing writes
    // them.
    if (auto *column = qobject_cast<QBoxLayout *>(layout())) {
        auto *captions = new ColumnFooter(grid(), this);
        const std::pair<const char *, QString> labels[] = {{"label3_3", QStringLiteral("Çıkan ")},
                                                           {"label3_4", QStringLiteral("Kalan ")}};
        for (int c = 0; c < 2; ++c) {
            auto *l = new QLabel(labels[c].second, this);
            l->setObjectName(QString::fromLatin1(labels[c].first));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Grid columns count from 0, so c = 0 puts "Çıkan" under column 3 (alc) and c = 1 puts
            // "Kalan" under column 4 (bak).
            captions->add(l, 3 + c);
        }
        column->addWidget(captions);
    }
    resize(twipsToPixels(12120), twipsToPixels(8610));
}

QWidget *Stokkart::showCard()
{
    return showWindow<Stokkayit>(this);
}

QString Stokkart::deleteQuestion() const
{
    return stockMessages().deleteQuestion;
}

bool Stokkart::deleteCurrent()
{
    // The movements are matched by their field skod, so it must hold the same code as the card's
    // kod.
    return deleteListedCard(*this, tables::stok, tables::stokhar, QStringLiteral("skod"), stockMessages());
}

void Stokkart::print()
{
    setCurrentColumn(0);
    auto db = database();
    if (!db)
        return;
    // labels_ belongs to the window and is passed by reference, so settings read at one printing
    // remain for items that do not convert at the next. The focus goes back to the grid once the
    // call and its questions are over.
    barkodbasim(*db, labels_, currentCode());
    grid()->setFocus();
}

void Stokkart::keepPicked(const QString &code)
{
    g().pickedStockCode = code;
}

QString Stokkart::searchKey(const QString &typed) const
{
    // Only the trailing blanks are dropped: a code may begin with a blank.
    qsizetype end = typed.size();
    // " AB  " has length 5 and ends at 3, giving " AB". A text of blanks alone runs down to 0 and
    // gives an empty key; the bound on end keeps at() inside the text.
    while (end > 0 && typed.at(end - 1) == QLatin1Char(' '))
        --end;
    return typed.left(end);
}

} // namespace melvork
