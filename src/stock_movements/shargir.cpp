/*
 * Fits two generic windows to stock movements: the list of one stock's movements and the dialog
 * that enters or corrects a manual one. The start of a row's document number decides what can be
 * done with it: manual rows are corrected and deleted here, the others lead to their source
 * document. On saving, the dialog's boxes travel as a StockEntry to hareketkaydet(), and the list
 * is then loaded again. The windows also share global state: addingNew chooses between a new entry
 * and a correction, and a nonzero pickerCaller keeps the type list closed.
 */
#include "stock_movements/shargir.h"

#include "accounts/caribak.h"
#include "accounts/accountcard.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/codes.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "documents/documentview.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "stock/stokkart.h"
#include "stock_movements/stockmovements.h"
#include "stock_movements/stockreports.h"
#include "ui/boxarray.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

namespace {

QString numberCell(const Value &v)
{
    // A null in or out quantity stays blank, so it can be told from a stored 0.
    return v.isNull() ? QString() : decimalText(v.toDouble());
}

MovementListConfig shargirConfig()
{
    MovementListConfig c;
    c.name = QStringLiteral("shargir");
    c.caption = QStringLiteral("Stok Hareket Girişi");
    c.picture = QStringLiteral("stok");
    c.codeCaption = QStringLiteral(" Stok Kodu ve Adı");
    c.codeLength = 25;
    c.cardTable = tables::stok;
    c.movementTable = tables::stokhar;
    c.codeField = QStringLiteral("skod");
    // The indices 6 and 7 below, and totalColumn, are positions in this list; moving a column in
    // stockMovementColumns() means changing them too.
    c.columns = stockMovementColumns();
    // The amount totals stand under the in and out columns.
    c.columns[6].chars = c.columns[7].chars = -kStockAmountTotalDigits;
    // Nine widths for the first nine of the ten columns; the last one, `ref`, is hidden and has
    // none.
    c.columnTwips = {1050, 1215, 500, 1200, 3300, 1100, 1200, 1200, 1400};
    c.openedFrom = 2;
    c.totalRows = {QStringLiteral("M İ K T A R   Toplam "), QStringLiteral("Kalan "), QStringLiteral("T U T A R   Toplam ")};
    c.totalColumn = 6; // under "Giren" and "Çıkan"
    return c;
}

RowDialogConfig sharkayConfig()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    RowDialogConfig c;
    c.name = QStringLiteral("sharkay");
    c.caption = QStringLiteral(" Stok Hareket Girişi");
    c.picture = QStringLiteral("stok");
    // The order here fixes the box numbers 0 to 7 that Sharkay uses when it loads, handles keys
    // and saves; a box inserted in between shifts them all.
    c.boxes = {
        {QStringLiteral("Proje Kodu "), 15, BoxKind::Code},
        {QStringLiteral("İşlem Tipi "), 0, BoxKind::Text},
        {QStringLiteral(" Tarih "), 10, BoxKind::Date},
        {QStringLiteral("Evrak No "), kStockNumberLength, BoxKind::Text},
        {QStringLiteral("Cari Kod "), 10, BoxKind::Code},
        {QStringLiteral("Açıklama "), 30, BoxKind::Text},
        {QStringLiteral("Miktar "), 0, BoxKind::Quantity, right, true},
        {QStringLiteral("Birim Fiyat "), 0, BoxKind::Amount, right, true},
    };
    c.projectBox = 0;
    c.typeBox = 1;
    // Each entry is a type code directly followed by its label; hareketkaydet() cuts the code off
    // again.
    c.typeEntries = stockTypeEntries();
    return c;
}

} // namespace

// openSource() and deleteRow() read `eno` and `tip` back from the current row by these field
// names, so the names matter beyond the display.
QList<ListColumn> stockMovementColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        listColumn(QStringLiteral("tar"), QStringLiteral("Tarih"), Qt::AlignLeft | Qt::AlignVCenter, storedDateText),
        listColumn(QStringLiteral("eno"), QStringLiteral("Evrak No")),
        listColumn(QStringLiteral("tip"), QStringLiteral("İşlem")),
        listColumn(QStringLiteral("PrjK"), QStringLiteral("Proje")),
        listColumn(QStringLiteral("ack"), QStringLiteral("Açıklama")),
        listColumn(QStringLiteral("ckod"), QStringLiteral("Cari Kod")),
        listColumn(QStringLiteral("brc"), QStringLiteral("Giren"), right, numberCell),
        listColumn(QStringLiteral("alc"), QStringLiteral("Çıkan"), right, numberCell),
        amountColumn(QStringLiteral("bfiy"), QStringLiteral("Birim Fiyat")),
        listColumn(QStringLiteral("ref"), QStringLiteral("ref")),
    };
}

// ---- Shargir -------------------------------------------------------------------------------

Shargir::Shargir(QWidget *parent) : MovementListWindow(shargirConfig(), parent)
{
    registerStockTarget(stockcaller::Shargir, codeBox());
    // The project switch.
    onDatabase([](Database &db) {
        loadCompanyParameters(db, ParameterWriter::MovementLists).applyProjects(g().projectsEnabled);
    });
}

void Shargir::hareket()
{
    relist();
    setCurrentColumn(0);
}

std::optional<QStringList> Shargir::listTotals(const QString &code)
{
    if (auto db = database())
        return stockTotalTexts(stoktoplam(*db, code));
    // No open database means no totals at all, which is different from the texts of a stock
    // without movements.
    return std::nullopt;
}

void Shargir::openPicker()
{
    windows::OpenerScope owner(this);
    openStockPicker(nullptr, stockcaller::Shargir, code().left(10));
}

QString Shargir::notFoundText() const
{
    return stocktext::stockNotFound();
}

void Shargir::openRowDialog()
{
    showRowDialog<Sharkay>(this);
}

void Shargir::openSource()
{
    const QString eno = currentValue(QStringLiteral("eno")).toString();
    const QString tip = currentValue(QStringLiteral("tip")).toString();
    // A manual movement has no invoice or waybill behind it, so it opens in the row dialog
    // instead.
    if (eno.startsWith(kManualEnoPrefix)) {
        correctCurrentRow();
        return;
    }
    // A row for which no document view is found opens nothing. Otherwise the view is handed over
    // first and the window opened after it.
    if (const std::optional<DocumentView> view = documentViewOf(2, tip, eno)) {
        handOverDocumentView(*view, 2, code());
        openSourceWindow(QStringLiteral("satis"));
    }
}

void Shargir::deleteRow()
{
    // Row, number and ref are read before the question, because the list is loaded again
    // afterwards and its current row may then be another.
    const int row = currentRow();
    const QString eno = currentValue(QStringLiteral("eno")).toString();
    const std::optional<qint64> ref = currentRef();
    if (!eno.startsWith(kManualEnoPrefix) || !ref) {
        refuse(stocktext::deleteRefusal());
        selectRow(row);
        return;
    }
    // Reloaded whatever the answer, the row before the remembered one current.
    deleteAfterQuestion(stocktext::deleteQuestion(),
                        [&](Database &db, const LoadedRows &shown) { hareketsil(db, *ref, shown); });
    // With row 4 remembered, row 3 becomes current; for row 0 the value passed is -1.
    selectRow(row - 1);
}

// ---- Sharkay -------------------------------------------------------------------------------

Sharkay::Sharkay(Shargir *list, QWidget *parent) : MovementRowDialog(list, sharkayConfig(), parent)
{
    registerProjectTarget(projectcaller::StockMovement, box(0));
    registerCaribakTarget(caribakcaller::Sharkay, box(4));
    // The customer's name on a row of its own under the customer's code: the boxes after it
    // move down one row. It is shown, never typed into, and holds the whole name.
    cadi_ = readOnlyBox(this);
    cadi_->setObjectName(QStringLiteral("cadi"));
    cadi_->setMaxLength(40);
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        // Runs from the last box backwards so that each one moves into a row already vacated: box
        // 7 goes to row 8, box 6 to row 7, box 5 to row 6. Row 5 is then free for the customer's
        // name.
        for (int i = boxes()->count() - 1; i > 4; --i)
            for (QWidget *w : {static_cast<QWidget *>(findChild<QLabel *>(QStringLiteral("Label2_%1").arg(i))),
                               static_cast<QWidget *>(box(i))}) {
                grid->removeWidget(w);
                grid->addWidget(w, i + 1, w == box(i) ? 1 : 0);
            }
        grid->addWidget(new QLabel(QStringLiteral("Cari Adı "), this), 5, 0);
        grid->addWidget(cadi_, 5, 1);
    }
    // A number left by an earlier picker would keep typeListOpens() false in the new dialog.
    g().pickerCaller = 0;
    if (g().addingNew) {
        box(2)->setText(dateText(QDate::currentDate()));
    } else if (list) {
        const bool there = readCorrectedRow(tables::stokhar, [this](Database &db, Recordset &rs) {
            const QString tip = rs.text("tip");
            box(1)->setText(stockTypeText(tip));
            box(0)->setText(rs.text("PrjK"));
            box(2)->setText(storedDateText(rs.value("tar")));
            // Drops the leading prefix character of a manual number; hareketkaydet() puts the
            // prefix in front again, so leaving it here would double it.
            box(3)->setText(rs.text("eno").mid(1));
            const QString ckod = rs.text("ckod");
            // The code is shown only together with a name: a blank code, or one for which no
            // account name is found, leaves both boxes empty.
            const std::optional<QString> name = ckod.trimmed().isEmpty() ? std::nullopt : accountName(db, ckod);
            box(4)->setText(name ? ckod : QString());
            cadi_->setText(name.value_or(QString()));
            box(5)->setText(rs.text("ack"));
            // The quantity comes from the in field or the out field, as the type directs. A type
            // that is not manual leaves both the type and the quantity box empty, and
            // hareketkaydet() refuses the entry until they are filled.
            if (!stockTypeText(tip).isEmpty()) {
                const Flow flow = stockMovementFlow(tip);
                box(6)->setText(quantityText(rs.number(flow == Flow::In ? "brc" : "alc")));
            }
            box(7)->setText(sayibicim(rs.number("bfiy")));
        });
        if (!there)
            forgetCorrectedRow(); // refused at F3
    }
    focusFirst();
}

// True means the key is dealt with here; false leaves it to the base class.
bool Sharkay::boxKey(int index, int key)
{
    if (key == vbkey::Return || key == vbkey::Down || key == vbkey::Up) {
        if (key == vbkey::Return && index == 4) {
            customerStep();
            return true;
        }
        // Moving on with Enter or an arrow ends whatever picker or customer check set the number,
        // so the type list may open again.
        g().pickerCaller = 0;
        return false;
    }
    if (key == vbkey::F9 && index == 4) {
        g().pickerCaller = caribakcaller::Sharkay;
        openCaribakPicker(this, caribakcaller::Sharkay, box(4)->text());
        return true;
    }
    // Only the caller is noted here; the key itself is left to the base class.
    if (key == vbkey::F9 && index == 0)
        g().pickerCaller = projectcaller::StockMovement;
    return false;
}

void Sharkay::customerStep()
{
    // `musterikontrol`: an empty code is allowed, with the notice about the report.
    if (box(4)->text().trimmed().isEmpty()) {
        // Being nonzero, the number keeps the type list closed until Enter or an arrow in a box
        // resets it.
        g().pickerCaller = caribakcaller::Sharkay;
        refuse(stocktext::customerEmpty());
        box(4)->clear();
        cadi_->clear();
    } else {
        std::optional<QString> name;
        // A closed database or a failed lookup leaves the name empty and ends in the same branch
        // as an unknown code.
        if (Shargir *l = static_cast<Shargir *>(list()); l && l->database()) {
            try {
                name = accountName(*l->database(), box(4)->text().trimmed());
            } catch (const DbError &) {
            }
        }
        if (name) {
            cadi_->setText(*name);
        } else {
            refuse(stocktext::customerNotFound());
            box(4)->clear();
            cadi_->clear();
            g().pickerCaller = caribakcaller::Sharkay;
        }
    }
    // The focus goes on to the description in every case, since a movement may be saved without a
    // customer.
    boxes()->focusBox(5);
}

bool Sharkay::save()
{
    Shargir *l = static_cast<Shargir *>(list());
    if (!l || !l->database())
        return false;
    // A correction whose row is gone must stop here: without a ref, hareketkaydet() would take the
    // entry for a new movement and add it.
    if (!g().addingNew && !correctedRef()) {
        refuse(stocktext::rowGone());
        return false;
    }
    StockEntry e;
    e.project = box(0)->text();
    e.type = box(1)->text();
    e.date = box(2)->text();
    e.number = box(3)->text();
    e.customer = box(4)->text();
    e.description = box(5)->text();
    e.quantity = box(6)->text();
    e.price = box(7)->text();
    // The stock comes from the list's code box, as the dialog has no box of its own for it.
    e.stock = l->codeBox()->text();
    e.ref = correctedRef();
    // The row as it was loaded goes along, so that hareketkaydet() can tell whether it has been
    // changed since.
    e.loaded = correctedRow();
    const std::optional<StockSaveResult> r = postMovement([&](Database &db) { return hareketkaydet(db, e); });
    if (!r)
        return false;
    // Shows the price in the form in which it was stored.
    box(7)->setText(r->priceText);
    l->hareket();
    // The row count is read after the reload, so that it belongs to the list with the saved
    // movement.
    l->selectRow(l->rowCount() - 1);
    return true;
}

void Sharkay::openProjectPicker()
{
    // The namespace is needed: the bare name would find this member, which takes no arguments.
    melvork::openProjectPicker(this, projectcaller::StockMovement, trUpper(box(0)->text().trimmed()));
}

bool Sharkay::typeListOpens() const
{
    return g().pickerCaller == 0;
}

} // namespace melvork
