#include "cheques/listcek.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dates.h"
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

Listcek::Listcek(QWidget *parent)
    : AccountRangeReport(QString(), accountcaller::ListcekFirst, accountcaller::ListcekLast, parent),
      kind_(g().formMode >= 1 && g().formMode <= 3 ? g().formMode : 1)
{
    const bordrolist::KindInfo &info = bordrolist::kind(kind_);
    setWindowTitle(info.caption);
    loadBackgroundPicture(this, QStringLiteral("cek"));

    // The list: the criteria it was built with, the column headings, the grid, the row's
    // account name, the counts and the total.
    for (int i = 0; i < 9; ++i)
        text1_[i] = readOnlyBox(listFace(), i >= 6 ? Qt::AlignRight : i >= 4 ? Qt::AlignHCenter : Qt::AlignLeft);
    listLayout()->insertLayout(0, rangeDisplayGrid(listFace(), text1_, QStringLiteral(" İlk Cari"),
                                                   QStringLiteral(" Son Cari"), QStringLiteral("İlk Tarih "),
                                                   QStringLiteral("Son Tarih ")));
    ColumnHeadings *titles =
        addColumnHeadings(listLayout(), 1, grid(),
                          {QStringLiteral(" Bordro Numarası"), QString(), QString(), QStringLiteral(" Ortalama Vade"),
                           QStringLiteral("Çek Sayısı"), QStringLiteral("Bordro Toplamı ")},
                          reportHeading);
    label2_[0] = titles->add(reportHeading(titles, info.dateHeading), 1);
    label2_[2] = titles->add(reportHeading(titles, info.codeHeading), 2);
    auto *foot = new QGridLayout;
    label2_[1] = new QLabel(info.countLabel, listFace());
    foot->addWidget(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 1, 0);
    foot->addWidget(adtext_, 1, 1);
    foot->addWidget(new QLabel(QStringLiteral("Genel Toplam "), listFace()), 0, 2);
    foot->addWidget(text1_[8], 0, 3, 1, 3);
    foot->addWidget(label2_[1], 1, 2);
    foot->addWidget(text1_[6], 1, 3);
    foot->addWidget(new QLabel(QStringLiteral(" Çek Sayısı "), listFace()), 1, 4);
    foot->addWidget(text1_[7], 1, 5);
    listLayout()->addLayout(foot);

}

void Listcek::listeleKey()
{
    const std::optional<RangeCriteria> range = runCriteria();
    if (!range)
        return;
    list_ = bordrolist::listele(*db_, kind_, *range);
    if (!list_.ok) {
        showReportFailure(list_.error);
        return;
    }
    showRunCriteria(text1_, *range);
    text1_[6]->setText(QString::number(list_.bordros));
    text1_[7]->setText(QString::number(list_.cheques));
    text1_[8]->setText(sayibicim(list_.total));

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto date = [](const Value &v) { return storedDateText(v); };
    const QList<ListColumn> cols = {
        listColumn(QStringLiteral("bno"), QString()),
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter, date),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ovad"), QString(), Qt::AlignLeft | Qt::AlignVCenter, date),
        listColumn(QStringLiteral("csay"), QString(), right),
        listColumn(QStringLiteral("tut"), QString(), right, listAmount),
    };
    showQueryRows(db_, list_.query, cols, list_.bordros);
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
    printReportRows([&] { return bordrolist::raporbas(printSurface(), *db_, kind_, queryRows()->query(), header); });
}

} // namespace melvork::cheques
