/*
 * Runs the stock movement report window in its two kinds, from criteria to list to print. The
 * constructor builds both faces and fills the code ranges; stokkriter then completes the criteria,
 * runs the query into report_, loads header_ and gives the grid a new model. report_, header_ and
 * options_ stay from that run, so printReport works from them and not from what the criteria boxes
 * hold. kind_ is fixed at construction and decides whether the account boxes 4 and 5 exist, so
 * code that touches them must test it first.
 */
#include "stock_movements/stokhar.h"

#include "accounts/accountrangereport.h"
#include "accounts/carikart.h"
#include "accounts/accountcard.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "stock/stokkart.h"
#include "stock_movements/stockmovements.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

namespace melvork {


namespace {

// The list's columns: the movement's date, number, type, text, stock, quantities and price,
// and the hidden `ref`. The amount totals stand under the in and out columns, which are as
// wide as the largest of them.
QList<ListColumn> reportColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The headings are empty here because the constructor lays its own titles over the grid. A
    // null quantity or price shows as a blank cell, while a stored zero still goes through the
    // number formatting.
    QList<ListColumn> cols = {
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter,
                   storedDateText),
        listColumn(QStringLiteral("eno"), QString()),
        listColumn(QStringLiteral("tip"), QString()),
        listColumn(QStringLiteral("ack"), QString()),
        listColumn(QStringLiteral("skod"), QString()),
        listColumn(QStringLiteral("brc"), QString(), right,
                   [](const Value &v) { return v.isNull() ? QString() : decimalText(v.toDouble()); }),
        listColumn(QStringLiteral("alc"), QString(), right,
                   [](const Value &v) { return v.isNull() ? QString() : decimalText(v.toDouble()); }),
        listColumn(QStringLiteral("bfiy"), QString(), right,
                   [](const Value &v) { return v.isNull() ? QString() : formatAmount(v.toDouble()); }),
        listColumn(QStringLiteral("ref"), QString()),
    };
    // Positions 5 and 6 are `brc` and `alc`. The column order is also relied on by inColumn and by
    // the hiding of column 8 in the constructor and stokkriter, so moving a column means changing
    // those too.
    cols[5].chars = cols[6].chars = -kStockAmountTotalDigits;
    return cols;
}

} // namespace

// ---- Stokhar -------------------------------------------------------------------------------

Stokhar::Stokhar(QWidget *parent)
    : ReportWindow(g().pickerCaller == int(StockReportKind::Customer) ? QStringLiteral("Stok-Müşteri Hareket Raporu")
                                                                      : QStringLiteral("Stok Hareket Raporu"),
                   parent),
      kind_(g().pickerCaller == int(StockReportKind::Customer) ? StockReportKind::Customer : StockReportKind::Movement)
{
    setObjectName(QStringLiteral("stokhar"));
    loadBackgroundPicture(this, QStringLiteral("stok"));
    helpInList = true;
    const bool customer = kind_ == StockReportKind::Customer;

    auto *frame = new QWidget(criteriaFace());
    frame->setObjectName(customer ? QStringLiteral("kriter1") : QStringLiteral("kriter"));
    auto *form = new QGridLayout(frame);
    criteria_ = new ReportCriteria(this, true);
    // Enter and Down in the last box go round to the first; Up in the first stock box goes to
    // the last stock box, in the stock-customer criteria it stays.
    criteria_->boxes().setUpFromFirst(customer ? BoxArray::kStay : 1);
    // The lookup reads db_ through `this` each time it is called, so it works with a database
    // opened after this point. A missing database and a failed query both end as "not found",
    // which keeps a DbError from escaping into the key handling.
    const ReportCriteria::CodeLookup stock{15,
                                           [this](const QString &code) -> std::optional<FoundCard> {
                                               try {
                                                   if (const auto card = db_ ? stockCard(*db_, code.left(15)) : std::nullopt)
                                                       return FoundCard{card->code, card->name};
                                               } catch (const DbError &) {
                                               }
                                               return std::nullopt;
                                           },
                                           QStringLiteral("Aranan Stok Kartı Kaydı Bulunamadı.\n\n"
                                                          "Stok Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz.")};
    const ReportCriteria::CodeLookup account{10,
                                             [accounts = accountNameLookup(db_)](const QString &code) {
                                                 return accounts(code.left(10));
                                             },
                                             QStringLiteral("Aranan Müşteri Kartı Kaydı Bulunamadı.\n\n"
                                                            "Cari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz.")};
    const char *captions[] = {"İlk Stok ", "Son Stok ", "İlk Tarih ", "Son Tarih ", "İlk Müşteri ", "Son Müşteri "};
    const int stockCallers[] = {customer ? stockcaller::StokharCustomerFirst : stockcaller::StokharFirst,
                                customer ? stockcaller::StokharCustomerLast : stockcaller::StokharLast};
    const QString prefix = customer ? QStringLiteral("Text3_%1") : QStringLiteral("Text1_%1");
    // Box indexes are the contract for the rest of the class: 0 and 1 are stocks, 2 and 3 dates, 4
    // and 5 accounts. The movement kind stops at 4, so its boxes_ has no account entries at all.
    for (int i = 0; i < (customer ? 6 : 4); ++i) {
        auto *caption = new QLabel(QString::fromUtf8(captions[i]), frame);
        caption->setObjectName(QStringLiteral("Label2_%1").arg(i));
        form->addWidget(caption, i, 0);
        captions_.push_back(caption);
        auto *b = new QLineEdit(frame);
        b->setObjectName(prefix.arg(i));
        form->addWidget(b, i, 1);
        boxes_.push_back(b);
        QLineEdit *name = nullptr;
        if (i < 2 || i > 3) {
            name = readOnlyBox(frame);
            name->setObjectName((i < 2 ? (customer ? QStringLiteral("sadi_%1") : QStringLiteral("stadi_%1"))
                                       : QStringLiteral("madi_%1"))
                                    .arg(i));
            form->addWidget(name, i, 2);
        }
        // Date rows push a null name box so that names_ keeps the same indexes as boxes_:
        // names_[4] belongs to boxes_[4], and names_[2] and names_[3] are null.
        names_.push_back(name);
        if (i < 2) {
            // The same caller number goes to the criteria and to the target registration, tying
            // the picker opened from this box to the box that receives the choice. First and last
            // boxes, and the two report kinds, therefore use different numbers.
            criteria_->addCode(b, name, stockCallers[i], stock);
            registerStockTarget(stockCallers[i], b);
        } else if (i < 4) {
            criteria_->addDate(b);
        } else {
            const int caller = i == 4 ? accountcaller::StokharFirst : accountcaller::StokharLast;
            criteria_->addCode(b, name, caller, account);
            registerAccountTarget(caller, b);
        }
    }
    // The options: the five orders on one row, the two print options under the first two,
    // in columns of their own so that the gaps between them are even.
    auto *options = new QGridLayout;
    options->setHorizontalSpacing(18);
    const char *orders[] = {"Tarih Sıralı", "Evrak No Sıralı", "Stok Kodu Sıralı", "Cari Kod Sıralı", "Açıklama Sıralı"};
    // The position of a button is its sort order: stokkriter casts k straight to StockSort, so
    // captions, buttons and enum values must stay in the same sequence.
    for (int k = 0; k < 5; ++k) {
        raporsira_[k] = new QRadioButton(QString::fromUtf8(orders[k]), frame);
        raporsira_[k]->installEventFilter(this);
        options->addWidget(raporsira_[k], 0, k);
    }
    raporsira_[0]->setChecked(true);
    sayfabasi_ = new QCheckBox(QStringLiteral("Sayfa Başı"), frame);
    stadivar_ = new QCheckBox(QStringLiteral("Stok Adı Yazsın"), frame);
    for (QCheckBox *c : {sayfabasi_, stadivar_}) {
        c->installEventFilter(this);
        options->addWidget(c, 1, c == sayfabasi_ ? 0 : 1);
    }
    // Column 5 lies past the five order buttons (0 to 4) and takes the spare width, leaving the
    // buttons packed to the left.
    options->setColumnStretch(5, 1);
    // Row 6 is below the largest set of criteria rows, 0 to 5. In the movement kind rows 4 and 5
    // just stay empty.
    form->addLayout(options, 6, 0, 1, 3);
    criteriaLayout()->addWidget(frame);

    criteria_->setPicker([this](int caller, const QString &typed) {
        // Only the two account callers open the account picker; any other number is taken as a
        // stock caller.
        if (caller == accountcaller::StokharFirst || caller == accountcaller::StokharLast)
            openAccountPicker(this, caller, typed);
        else
            openStockPicker(this, caller, typed);
    });
    criteria_->setRunKeys([this] { stokkriter(); });

    // The list: the accepted criteria, the grid with the row's stock name, the totals.
    auto *heads = new QGridLayout;
    // The sixteen display boxes are used by position: 0 to 3 stock codes and names, 4 and 5 dates,
    // 6 to 9 account codes and names, 10 to 15 totals. stokkriter fills them in the same order.
    for (QLineEdit *&e : text2_)
        e = readOnlyBox(listFace());
    for (int i = 0; i < 16; ++i)
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    const char *rows[] = {"İlk Stok ", "Son Stok ", " İlk Müşteri ", "Son Müşteri "};
    // Each pass lays one stock and date row and one account row. For r = 1 the stock row 1 takes
    // boxes 2 and 3 with date box 5, and the account row 3 takes boxes 8 and 9.
    for (int r = 0; r < 2; ++r) {
        auto *stockCaption = new QLabel(QString::fromUtf8(rows[r]), listFace());
        auto *dateCaption = new QLabel(QString::fromUtf8(r == 0 ? "İlk Tarih " : "Son Tarih "), listFace());
        stockCaption->setObjectName(QStringLiteral("Label2_%1").arg(6 + r));
        dateCaption->setObjectName(QStringLiteral("Label2_%1").arg(8 + r));
        captions_.push_back(stockCaption);
        captions_.push_back(dateCaption);
        heads->addWidget(stockCaption, r, 0);
        heads->addWidget(text2_[2 * r], r, 1);
        heads->addWidget(text2_[2 * r + 1], r, 2);
        heads->addWidget(dateCaption, r, 3);
        heads->addWidget(text2_[4 + r], r, 4);
        // The account captions are not added to captions_, so a click on them does not refill the
        // code ranges.
        heads->addWidget(new QLabel(QString::fromUtf8(rows[2 + r]), listFace()), 2 + r, 0);
        heads->addWidget(text2_[6 + 2 * r], 2 + r, 1);
        heads->addWidget(text2_[7 + 2 * r], 2 + r, 2);
    }
    listLayout()->insertLayout(0, heads);
    QStringList titles;
    for (const char *t : {" Tarih", " Evrak No", " İşlem", " Açıklama", "Stok Kodu", "Giren ", "Çıkan ", "Birim Fiyat "})
        titles << QString::fromUtf8(t);
    showColumns(reportColumns(), *companyTable(tables::stokhar));
    grid()->setColumnHidden(8, true);
    addColumnHeadings(listLayout(), 1, grid(), titles);
    setGridBackground(grid(), 0xC0C0FF);
    // Under the grid: the row's stock name, then the totals under the in and out columns.
    constexpr int inColumn = 5;
    auto *foot = new ColumnFooter(grid(), listFace());
    adtext_ = readOnlyBox(listFace());
    adtext_->setObjectName(QStringLiteral("adtext"));
    foot->addCaption(new QLabel(QStringLiteral("STOK ADI"), listFace()), 0);
    foot->add(adtext_, 1, 3, 0);
    for (int c = 0; c < 2; ++c) {
        auto *caption = new QLabel(c == 0 ? QStringLiteral("Giren") : QStringLiteral("Çıkan"), listFace());
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        foot->add(caption, inColumn + c, 1, 1);
    }
    const char *totalRows[] = {"M İ K T A R", "B A K İ Y E", "T U T A R"};
    // Totals run in then out within each row, from box 10 on. The last one, r = 2 and c = 1, is
    // box 10 + 4 + 1 = 15, placed under column 6 in footer row 4.
    for (int r = 0; r < 3; ++r) {
        foot->addCaption(new QLabel(QString::fromUtf8(totalRows[r]), listFace()), 2 + r);
        for (int c = 0; c < 2; ++c) {
            text2_[10 + 2 * r + c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            foot->add(text2_[10 + 2 * r + c], inColumn + c, 1, 2 + r);
        }
    }
    listLayout()->addWidget(foot);

    // A click on a caption fills the code ranges again, in either face.
    setCaptionClick(QList<QLabel *>(captions_.begin(), captions_.end()), [this] { kriterdoldur(); });
    // The company has to be opened before the ranges are filled, since kriterdoldur returns at
    // once without a database.
    openCompany();
    kriterdoldur();
    showCriteria(boxes_[0]);
}

// Overwrites what was typed in the code boxes but leaves the dates alone. With no stock cards the
// stock boxes keep their text, and if the account query fails the stock range already filled in
// stays.
void Stokhar::kriterdoldur()
{
    if (!db_)
        return;
    try {
        if (const auto ends = firstAndLastStock(*db_)) {
            boxes_[0]->setText(ends->first.code);
            names_[0]->setText(ends->first.name);
            boxes_[1]->setText(ends->second.code);
            names_[1]->setText(ends->second.name);
        }
        if (kind_ == StockReportKind::Customer)
            fillAccountEnds(*db_, boxes_[4], names_[4], boxes_[5], names_[5]);
    } catch (const DbError &) {
    }
}

// Works in stages that each return on failure, so the list face is shown only when criteria, query
// and header have all succeeded. It is reached from the run keys of the criteria and from the
// option buttons through eventFilter.
void Stokhar::stokkriter()
{
    StockSort sort = StockSort::Date;
    for (int k = 0; k < 5; ++k)
        if (raporsira_[k]->isChecked())
            sort = StockSort(k);
    // The options are copied here, so a later print follows the choices made for this run.
    options_ = StockPrintOptions{sort, stadivar_->isChecked(), sayfabasi_->isChecked()};
    const bool customer = kind_ == StockReportKind::Customer;
    StockReportTexts t{boxes_[0]->text(), boxes_[1]->text(), boxes_[2]->text(), boxes_[3]->text(),
                       customer ? boxes_[4]->text() : QString(), customer ? boxes_[5]->text() : QString()};
    const std::optional<StockReportCriteria> c = completeStockCriteria(t, kind_, sort, QDate::currentDate());
    // The texts are written back even when the criteria are refused, so the user sees what was
    // completed and can correct the rest.
    boxes_[0]->setText(t.firstStock);
    boxes_[1]->setText(t.lastStock);
    boxes_[2]->setText(t.firstDate);
    boxes_[3]->setText(t.lastDate);
    if (customer) {
        boxes_[4]->setText(t.firstAccount);
        boxes_[5]->setText(t.lastAccount);
    }
    if (!c) {
        refuseIncompleteCriteria();
        return;
    }
    // Codes typed or picked without Enter: their names are looked up again.
    criteria_->refreshNames();
    // A missing database is reported only after the criteria are accepted, so an input mistake is
    // named first.
    if (!db_) {
        showReportFailure(QStringLiteral("Rapor hazırlanamadı.\n\nŞirket veritabanı açılamadı."));
        return;
    }
    report_ = raporsorgu(*db_, *c);
    if (!report_.ok) {
        showReportFailure(report_.error);
        return;
    }
    // The header needs its own queries and may throw. It is read before any display box is
    // changed, so a failure leaves the list face as it was.
    try {
        header_ = stockReportHeader(*db_, *c);
    } catch (const DbError &e) {
        showReportFailure(e.message());
        return;
    }
    // This order must match the display boxes 0 to 9: for example header_.firstDate is fifth and
    // lands in box 4, beside the first stock.
    const QString h[] = {header_.firstStock, header_.firstStockName, header_.lastStock, header_.lastStockName,
                         header_.firstDate, header_.lastDate, header_.firstAccount, header_.firstAccountName,
                         header_.lastAccount, header_.lastAccountName};
    for (int i = 0; i < 10; ++i)
        text2_[i]->setText(h[i]);
    const QStringList totals = stockReportTotalTexts(report_);
    for (int i = 0; i < 6; ++i)
        text2_[10 + i]->setText(totals[i]);

    const QList<ListColumn> cols = reportColumns();
    // The new model is attached before the old one is deleted, so the grid is never left pointing
    // at a destroyed model. On the first run model_ is null and the delete does nothing. Without
    // it, earlier models would pile up as children of the window until it closes.
    auto *model = new CursorModel(db_, report_.query, cols, this);
    setListModel(model);
    delete model_.data();
    model_ = model;
    // Hiding belongs to the grid's header sections, which a change of model can reset, so `ref` is
    // hidden again after each run.
    grid()->setColumnHidden(8, true);
    showList(0);
}

// Clears all sixteen display boxes, totals included, and returns to the criteria. The criteria
// boxes, the model and report_ are kept, so the next run starts from the same ranges.
void Stokhar::listEscape()
{
    for (QLineEdit *e : text2_)
        e->clear();
    showCriteria(boxes_[0]);
}

void Stokhar::listRowChanged(int row)
{
    // A row whose stock has no card leaves the name as it was.
    if (!model_ || row < 0 || !db_)
        return;
    // The name is looked up by the row's `skod` on every row change. A database error is handled
    // like a missing card, so moving through the list is not interrupted by messages.
    try {
        if (const auto name = stockName(*db_, model_->value(row, QStringLiteral("skod")).toString()))
            adtext_->setText(*name);
    } catch (const DbError &) {
    }
}

void Stokhar::printReport()
{
    if (!db_)
        return;
    // The job name is held in a named local so that it lives until the function returns, covering
    // the whole print.
    const PrintJobName job(windowTitle());
    PrintResult r;
    try {
        r = raporyaz(printSurface(), *db_, report_.query, options_, header_);
    } catch (const DbError &e) {
        // A thrown database error is turned into an ordinary failed result, so both kinds of
        // failure reach the user through the single check below.
        r = PrintResult::failure(e.message());
    }
    if (!r)
        showReportFailure(r.message);
}

bool Stokhar::eventFilter(QObject *watched, QEvent *event)
{
    // Lists the option widgets in their visual order: the five orders, then the two print options.
    // Keys that reportOptionKey does not take go on to the base window's filter, which must still
    // see them.
    std::vector<QObject *> options(std::begin(raporsira_), std::end(raporsira_));
    options.push_back(sayfabasi_);
    options.push_back(stadivar_);
    if (reportOptionKey(watched, event, options, this, [this] { stokkriter(); }))
        return true;
    return ReportWindow::eventFilter(watched, event);
}

} // namespace melvork
