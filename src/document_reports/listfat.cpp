#include "document_reports/listfat.h"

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

namespace melvork {

namespace {

// The list's columns: number, date, account, the five amounts, term.
QList<ListColumn> listedColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QList<ListColumn> cols = {
        listColumn(QStringLiteral("eno"), QString()),
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter,
                   storedDateText),
        listColumn(QStringLiteral("ckod"), QString()),
    };
    for (const QString &f : documentAmountFields())
        cols << listColumn(f, QString(), right, listAmount);
    cols << listColumn(QStringLiteral("vade"), QString());
    return cols;
}

} // namespace

Listfat::Listfat(QWidget *parent)
    : AccountRangeReport(QStringLiteral("Satış Faturaları Listesi"), accountcaller::ListfatFirst,
                         accountcaller::ListfatLast, parent),
      kind_(g().formMode >= 1 && g().formMode <= 9 ? g().formMode : 1)
{
    setWindowTitle(listKind(kind_).caption);
    loadBackgroundPicture(this, QStringLiteral("fatura"));

    // The list: the criteria it was built with, the column titles, the grid, then under the
    // grid the count and the totals, each under the column it counts or adds up with its
    // caption above it, and the row's account name.
    for (int i = 0; i < 12; ++i)
        text1_[i] = readOnlyBox(listFace(), i >= 4 && i <= 5 ? Qt::AlignHCenter : i >= 6 ? Qt::AlignRight : Qt::AlignLeft);
    listLayout()->insertLayout(0, rangeDisplayGrid(listFace(), text1_, QStringLiteral(" İlk Cari "),
                                                   QStringLiteral("Son Cari "), QStringLiteral(" Tarih Aralığı"),
                                                   QString()));
    QStringList titles;
    for (const char *t : {" Evrak No", " Tarih", " Cari Kod", "Alt İskonto ", "Satır İskonto ", "Matrah ", "Kdv ",
                          "Fatura Tutarı ", "Vade "})
        titles << QString::fromUtf8(t);
    if (const TableDecl *table = companyTable(listKind(kind_).table))
        showColumns(listedColumns(), *table);
    addColumnHeadings(listLayout(), 1, grid(), titles, reportHeading);
    auto *foot = new ColumnFooter(grid(), listFace());
    const char *totals[] = {"Fatura Sayısı ", "Toplam Alt İskonto", "Toplam Satır İskonto", "Toplam Matrah ",
                            "Toplam Kdv ", "Toplam Fatura Tutarı "};
    for (int i = 0; i < 6; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(totals[i]), listFace());
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Apart from the next caption, as the headings are.
        caption->setContentsMargins(6, 0, 2, 0);
        foot->add(caption, 2 + i, 1, 0);
        foot->add(text1_[6 + i], 2 + i, 1, 1);
    }
    // The name shows whole: its box is as wide as the account name's field.
    adtext_->setAlignment(Qt::AlignHCenter);
    adtext_->setMaxLength(companyTable(tables::cari)->field(QStringLiteral("adi"))->size);
    foot->addCaption(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 2);
    foot->add(adtext_, 0, 5, 2);
    listLayout()->addWidget(foot);
}

void Listfat::listeleKey()
{
    const std::optional<RangeCriteria> range = runCriteria();
    if (!range)
        return;
    list_ = listele(*db_, kind_, *range);
    if (!list_.ok) {
        showReportFailure(list_.error);
        return;
    }
    showRunCriteria(text1_, *range);
    text1_[6]->setText(QString::number(list_.count));
    for (int i = 0; i < 5; ++i)
        text1_[7 + i]->setText(formatAmount(list_.totals[size_t(i)]));
    showQueryRows(db_, list_.query, listedColumns(), list_.count);
}

void Listfat::listEscape()
{
    backToCriteria(text1_);
}

void Listfat::printReport()
{
    if (!db_ || !queryRows())
        return;
    const RangePrintHeader header = rangePrintHeader(text1_);
    printReportRows(windowTitle(), [&] { return raporyaz(printSurface(), *db_, kind_, queryRows()->query(), header); });
}

} // namespace melvork
