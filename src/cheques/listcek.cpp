/*
 * Shows the bordro list of one kind on screen and prints it. The constructor settles the kind and
 * builds the grid, headings and footer; listeleKey turns the criteria into a query with its
 * totals, fills the boxes of text1_ and hands the query to the grid. printReport takes its header
 * from those same boxes and its query from the grid's rows, so a list has to be run before it can
 * be printed.
 */
#include "cheques/listcek.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/tables.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace melvork::cheques {

namespace {

// Column widths of the list in twips.
constexpr int kBordroListWidths[6] = {1800, 1500, 1200, 1500, 945, 2295};

// The list's columns: the bordro's number, date, account, average due date, cheque count and
// total.
QList<ListColumn> bordroColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto date = [](const Value &v) { return storedDateText(v); };
    return {
        listColumn(QStringLiteral("bno"), QString()),
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter, date),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ovad"), QString(), Qt::AlignLeft | Qt::AlignVCenter, date),
        listColumn(QStringLiteral("csay"), QString(), right),
        listColumn(QStringLiteral("tut"), QString(), right, listAmount),
    };
}

} // namespace

void Listcek::designWidths()
{
    for (int c = 0; c < 6; ++c)
        grid()->setColumnWidth(c, twipsToPixels(kBordroListWidths[c]));
}

// The kind is settled from formMode at construction, and the captions, the query and the printout
// all go by kind_ afterwards. A mode outside 1 to 3 becomes 1: formMode 5 gives kind 1, the same
// fallback as in bordrolist::kind.
Listcek::Listcek(QWidget *parent)
    : AccountRangeReport(QString(), accountcaller::ListcekFirst, accountcaller::ListcekLast, parent),
      kind_(g().formMode >= 1 && g().formMode <= 3 ? g().formMode : 1)
{
    const bordrolist::KindInfo &info = bordrolist::kind(kind_);
    setWindowTitle(info.caption);
    loadBackgroundPicture(this, QStringLiteral("cek"));

    // The list: the criteria it was built with, the column headings, the grid, the total
    // under the amounts with the counts under it, and the row's account name.
    for (int i = 0; i < 9; ++i)
        text1_[i] = readOnlyBox(listFace(), i >= 6 ? Qt::AlignRight : i >= 4 ? Qt::AlignHCenter : Qt::AlignLeft);
    // The index of a box is its role: 6, 7 and 8, right-aligned, hold the bordro count, the cheque
    // count and the total, and listeleKey fills them by these numbers.
    auto *range = rangeDisplayGrid(listFace(), text1_, QStringLiteral(" İlk Cari"), QStringLiteral(" Son Cari"),
                                   QStringLiteral("İlk Tarih "), QStringLiteral("Son Tarih "));
    listLayout()->insertLayout(0, range);
    showColumns(bordroColumns(), *companyTable(info.bordro->table.toString()));
    designWidths();
    ColumnHeadings *titles =
        addColumnHeadings(listLayout(), 1, grid(),
                          {QStringLiteral(" Bordro Numarası"), QString(), QString(), QStringLiteral(" Ortalama Vade"),
                           QStringLiteral("Çek Sayısı"), QStringLiteral("Bordro Toplamı ")},
                          reportHeading);
    // Columns 1 and 2 got empty headings above because their text depends on the kind: kind 3
    // heads column 2 with " Banka Kodu", kinds 1 and 2 with " Cari Kod".
    label2_[0] = titles->add(reportHeading(titles, info.dateHeading), 1);
    label2_[2] = titles->add(reportHeading(titles, info.codeHeading), 2);
    constexpr int totalColumn = 5;
    auto *foot = new ColumnFooter(grid(), listFace());
    foot->addCaption(new QLabel(QStringLiteral("Genel Toplam "), listFace()), 0);
    foot->add(text1_[8], totalColumn, 1, 0);
    label2_[1] = foot->addCaption(new QLabel(info.countLabel, listFace()), 1);
    foot->add(text1_[6], totalColumn, 1, 1);
    foot->addCaption(new QLabel(QStringLiteral(" Çek Sayısı "), listFace()), 2);
    foot->add(text1_[7], totalColumn, 1, 2);
    foot->addCaption(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 3);
    foot->add(adtext_, 1, 4, 3);
    listLayout()->addWidget(foot);

}

void Listcek::listeleKey()
{
    const std::optional<RangeCriteria> range = runCriteria();
    if (!range)
        return;
    list_ = bordrolist::listele(*db_, kind_, *range);
    // A failed run has already replaced list_ with an empty result; returning here keeps its zero
    // counts out of the boxes and its default query out of the grid.
    if (!list_.ok) {
        showReportFailure(list_.error);
        return;
    }
    showRunCriteria(text1_, *range);
    text1_[6]->setText(QString::number(list_.bordros));
    text1_[7]->setText(QString::number(list_.cheques));
    text1_[8]->setText(sayibicim(list_.total));

    showQueryRows(db_, list_.query, bordroColumns(), list_.bordros);
    designWidths();
}

void Listcek::listEscape()
{
    backToCriteria(text1_);
}

void Listcek::printReport()
{
    if (!db_ || !queryRows())
        return;
    const RangePrintHeader header = rangePrintHeader(text1_);
    // The query comes from the rows on show, not from list_, which a later failed run resets.
    // raporbas runs it again and adds up its own totals, so the printed figures follow the file as
    // it stands when printing.
    printReportRows(windowTitle(), [&] { return bordrolist::raporbas(printSurface(), *db_, kind_, queryRows()->query(), header); });
}

} // namespace melvork::cheques
