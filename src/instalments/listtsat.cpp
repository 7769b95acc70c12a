/*
 * Runs a sales query for a range of customers and dates, shows the result in a grid with three
 * totals, and prints it. The constructor lays out nine read-out boxes: 0 to 2 hold the totals, 3
 * to 6 the customer range and 7 and 8 the dates. A run stores its result in list_, fills the boxes
 * and puts a new model under the grid, and clearing takes all of this back. Printing builds its
 * header from the boxes and its rows from list_, so boxes, model and list_ must come from the same
 * run.
 */
#include "instalments/listtsat.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dates.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace melvork::instalments {

namespace {

// The list's columns: the date, number and kind of the sale, the customer's code and name
// (from `names`; none before the first run), the description and the total.
QList<ListColumn> salesColumns(std::shared_ptr<const AccountNames> names)
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<ListColumn> cols = {
        listColumn(QStringLiteral("tar"), QString(), left, storedDateText),
        listColumn(QStringLiteral("eno"), QString()),
        listColumn(QStringLiteral("tsay"), QString(), left, saleKindText),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ckod"), QString(), left,
                   [names](const Value &v) { return names ? nameOf(*names, v.toString()) : QString(); }),
        listColumn(QStringLiteral("ack"), QString()),
        listColumn(QStringLiteral("top"), QString(), right,
                   [](const Value &v) { return v.isNull() ? QString() : sayibicim(v.toDouble()); }),
    };
    // "Taksit- 12" at the most; the customer's name as its card holds it.
    cols[2].chars = saleKindText(Value(99.0)).size();
    // Column 4 reads ckod like column 3 but shows a looked-up name, so its width comes from the
    // name field of the customer table and not from the code.
    cols[4].chars = companyTable(tables::cari)->field(QStringLiteral("adi"))->size;
    return cols;
}

} // namespace

Listtsat::Listtsat(QWidget *parent)
    : InstalmentReportWindow(QStringLiteral("Satış Listesi"), accountcaller::ListtsatFirst, accountcaller::ListtsatLast,
                             parent)
{
    setObjectName(QStringLiteral("listtsat"));
    loadBackgroundPicture(this, QStringLiteral("rapor"));
    for (int i = 0; i < 9; ++i) {
        text2_[i] = resultBox(i < 3 ? Qt::AlignRight : Qt::AlignLeft);
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    }
    // The criteria of the list: the customers' codes and names, the dates.
    const TableDecl &accounts = *companyTable(tables::cari);
    // Odd indexes are codes and even ones names: 3 and 5 take kod, 4 and 6 take adi, while 7 and 8
    // are the dates.
    for (int i = 3; i < 9; ++i) {
        if (i < 7)
            showsField(text2_[i], *accounts.field(QString::fromLatin1(i % 2 ? "kod" : "adi")));
        else
            showsDate(text2_[i]);
        keepAtField(text2_[i]);
    }
    auto *heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral("İlk Müşteri "), listFace()), 0, 0);
    heads->addWidget(text2_[3], 0, 1);
    heads->addWidget(text2_[4], 0, 2);
    heads->addWidget(new QLabel(QStringLiteral("Son Müşteri "), listFace()), 1, 0);
    heads->addWidget(text2_[5], 1, 1);
    heads->addWidget(text2_[6], 1, 2);
    heads->addWidget(new QLabel(QStringLiteral("İlk Tarih "), listFace()), 0, 3);
    heads->addWidget(text2_[7], 0, 4);
    heads->addWidget(new QLabel(QStringLiteral("Son Tarih "), listFace()), 1, 3);
    heads->addWidget(text2_[8], 1, 4);
    heads->setColumnStretch(5, 1);
    listLayout()->insertLayout(0, heads);
    showColumns(salesColumns(nullptr), *companyTable(tables::taksat));
    // The customer's code and name stand under one heading.
    ColumnHeadings *titles = addColumnHeadings(
        listLayout(), 1, grid(), {QStringLiteral(" Tarih "), QStringLiteral("Satış No"), QStringLiteral("Tak/Peş")});
    // Starts at column 3 and spans two, so the next heading belongs to column 5.
    titles->add(QStringLiteral(" Müşteri Kodu ve Adı"), 3, 2);
    titles->add(QStringLiteral(" Açıklama"), 5);
    titles->add(QStringLiteral("Tutar "), 6)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The three totals under the sales' totals.
    auto *foot = new ColumnFooter(grid(), listFace());
    const char *totals[] = {"Taksitli Satışlar Toplamı ", "Peşin Satışlar Toplamı ", "G E N E L T O P L A M "};
    for (int i = 0; i < 3; ++i) {
        foot->addCaption(new QLabel(QString::fromUtf8(totals[i]), listFace()), i);
        // Box i goes under column 6 in footer row i, beside caption i; runList fills boxes 0 to 2
        // in the order of these captions.
        foot->add(text2_[i], 6, 1, i);
    }
    listLayout()->addWidget(foot);
    showCriteria(criteriaBox(0));
}

// A failed query returns before list_, the boxes or the model are touched, so the previous result
// stays whole on screen.
bool Listtsat::runList(const InstalmentCriteria &c)
{
    SalesList list = salesList(*db_, c);
    if (!list.ok) {
        showReportFailure(list.error);
        return false;
    }
    list_ = list;
    for (int i = 0; i < 4; ++i)
        text2_[3 + i]->setText(criteriaBox(i)->text().trimmed());
    text2_[7]->setText(dateText(c.firstDate));
    text2_[8]->setText(dateText(c.lastDate));
    text2_[0]->setText(sayibicim(list_.instalmentTotal));
    text2_[1]->setText(sayibicim(list_.cashTotal));
    // Built from the two totals above, not summed again from the sales: 1500 and 250 give 1750.
    text2_[2]->setText(sayibicim(CardSum(list_.instalmentTotal).add(list_.cashTotal)));

    // The columns are made anew because the name column's formatter keeps the names it was given,
    // and each run brings its own.
    auto *model = new CursorModel(db_, list_.query, salesColumns(list_.names), list_.count, this);
    setListModel(model);
    // The grid already has the new model here, so it is not left on a deleted one. On the first
    // run model_ is null and the delete does nothing.
    delete model_.data();
    model_ = model;
    return true;
}

void Listtsat::clearList()
{
    for (QLineEdit *e : text2_)
        e->clear();
    // Detach first, then delete. model_ is a QPointer and turns null by itself, which printReport
    // takes as having no rows.
    setListModel(nullptr);
    delete model_.data();
    list_ = SalesList();
}

void Listtsat::printReport()
{
    if (!db_)
        return;
    const PrintJobName job(windowTitle());
    PrintResult r;
    try {
        const SalesPrintHeader header{text2_[3]->text(), text2_[4]->text(), text2_[5]->text(),
                                      text2_[6]->text(), text2_[7]->text(), text2_[8]->text()};
        // Without a model the report is printed with no rows. A database error while the rows are
        // read becomes a failed PrintResult, so it reaches the user by the same path as a printing
        // failure.
        r = raporbas(printSurface(), model_ ? salesRows(*db_, list_) : std::vector<SalesRow>{}, header);
    } catch (const DbError &e) {
        r = PrintResult::failure(reportFailure(e.message()));
    }
    if (!r)
        refuse(r.message);
}

void openSalesList()
{
    showWindow<Listtsat>();
}

} // namespace melvork::instalments
