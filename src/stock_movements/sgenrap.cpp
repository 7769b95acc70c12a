/*
 * Lists the stock cards that match one of five balance options, with the totals of their in, out
 * and balance quantities underneath. The options start stokgetir(), which builds the report from
 * the company database, fills the totals boxes and then hands the grid a model over the report's
 * query. The option and the report of that run are kept in the window, and printing works from
 * them, so the printed sheet follows the list and not a button checked later. Escape in the list
 * clears the totals and goes back to the options.
 */
#include "stock_movements/sgenrap.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/tables.h"
#include "stock_movements/stockmovements.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace melvork {

namespace {

// The list's columns: the stock's code and name, its quantities in, out and left; all three
// as the decimals of the quantities they total (a remainder 0.1 + 0.2 - 0.3 shows 0), grouped
// as the totals under them, and as wide as the largest a stock card holds from the start.
QList<ListColumn> statusColumns()
{
    const auto quantity = [](const char *field) {
        ListColumn c = listColumn(QString::fromLatin1(field), QString(), Qt::AlignRight | Qt::AlignVCenter,
                                  [](const Value &v) {
                                      // A null quantity gives an empty cell, not a 0.
                                      return v.isNull() ? QString()
                                                        : quantityTotalText(cardSumOf(v.toDouble(), kQuantityTotals));
                                  });
        c.widest = kWidestQuantityTotal;
        return c;
    };
    return {listColumn(QStringLiteral("kod"), QString()), listColumn(QStringLiteral("adi"), QString()), quantity("brc"),
            quantity("alc"), quantity("bak")};
}

} // namespace

Sgenrap::Sgenrap(QWidget *parent) : ReportWindow(QStringLiteral("Stok Genel Durum Raporu"), parent)
{
    setObjectName(QStringLiteral("sgenrap"));
    loadBackgroundPicture(this, QStringLiteral("stok"));
    auto *frame = new QWidget(criteriaFace());
    auto *column = new QVBoxLayout(frame);
    // The index of a button is its StockStatus value, and status() converts it back the same way,
    // so the buttons must stay in the order of the enum.
    for (int k = 0; k < 5; ++k) {
        dursec_[k] = new QRadioButton(stockStatusCaption(StockStatus(k)), frame);
        dursec_[k]->setObjectName(QStringLiteral("dursec_%1").arg(k));
        dursec_[k]->installEventFilter(this);
        column->addWidget(dursec_[k]);
    }
    dursec_[0]->setChecked(true);
    criteriaLayout()->addWidget(frame);

    // statusColumns() leaves its own captions empty; these titles are the headings and must keep
    // the order of its columns.
    QStringList titles;
    for (const char *t : {" Stok Kodu", " Stok Adı", "Giren ", "Çıkan ", "Kalan "})
        titles << QString::fromUtf8(t);
    showColumns(statusColumns(), *companyTable(tables::stok));
    addColumnHeadings(listLayout(), 0, grid(), titles);
    // The totals under the in, out and balance columns.
    auto *foot = new ColumnFooter(grid(), listFace());
    foot->addCaption(new QLabel(QStringLiteral("Genel Toplam "), listFace()));
    for (int i = 0; i < 3; ++i) {
        text1_[i] = readOnlyBox(listFace(), Qt::AlignRight | Qt::AlignVCenter);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Room for the widest total, so that the window keeps its width when the totals come.
        text1_[i]->setMinimumWidth(boxWidthForWidest(text1_[i], kWidestQuantityTotal));
        // Columns 0 and 1 hold code and name, so boxes 0, 1 and 2 belong to grid columns 2, 3 and
        // 4.
        foot->add(text1_[i], 2 + i);
    }
    listLayout()->addWidget(foot);

    openCompany();
    showCriteria(dursec_[0]);
}

StockStatus Sgenrap::status() const
{
    for (int k = 0; k < 5; ++k)
        if (dursec_[k]->isChecked())
            return StockStatus(k);
    return StockStatus::All;
}

void Sgenrap::stokgetir()
{
    if (!db_) {
        showReportFailure(QStringLiteral("Rapor hazırlanamadı.\n\nŞirket veritabanı açılamadı."));
        return;
    }
    listed_ = status();
    report_ = melvork::stokgetir(*db_, listed_);
    // A failed report returns before the totals boxes and the grid's model are replaced.
    if (!report_.ok) {
        showReportFailure(report_.error);
        return;
    }
    const QStringList totals = stockStatusTotalTexts(report_);
    for (int i = 0; i < 3; ++i)
        text1_[i]->setText(totals[i]);
    const QList<ListColumn> cols = statusColumns();
    auto *model = new CursorModel(db_, report_.query, cols, this);
    setListModel(model);
    // The old model goes only after the grid has the new one, so the grid is not left with a
    // destroyed model. On the first run the pointer is null, and deleting null does nothing.
    delete model_.data();
    model_ = model;
    showList(-1);
}

void Sgenrap::listEscape()
{
    for (QLineEdit *e : text1_)
        e->clear();
    showCriteria(dursec_[0]);
}

void Sgenrap::printReport()
{
    if (!db_)
        return;
    const PrintJobName job(windowTitle());
    PrintResult r;
    try {
        r = sgenyaz(printSurface(), *db_, report_.query, listed_, QDate::currentDate());
    } catch (const DbError &e) {
        // A database error becomes an ordinary failed result, so both kinds of failure reach the
        // user through the one message below.
        r = PrintResult::failure(e.message());
    }
    if (!r)
        showReportFailure(r.message);
}

bool Sgenrap::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps a handled key from the button itself; other events go on to the base
    // class.
    if (reportOptionKey(watched, event, std::vector<QObject *>(std::begin(dursec_), std::end(dursec_)), this,
                  [this] { stokgetir(); }))
        return true;
    return ReportWindow::eventFilter(watched, event);
}

} // namespace melvork
