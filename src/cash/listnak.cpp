#include "cash/listnak.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dates.h"
#include "data/tables.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace melvork::cash {

namespace {

// Column widths of the list in twips.
constexpr int kCashReportWidths[6] = {1335, 1140, 600, 1230, 4410, 2505};

// The list's columns: the document number, date, type, account, description and amount.
QList<ListColumn> movementColumns()
{
    const auto text = [](const Value &v) { return v.toString(); };
    return {
        listColumn(QStringLiteral("eno"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter, storedDateText),
        listColumn(QStringLiteral("tip"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("ckod"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("ack"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("tut"), QString(), Qt::AlignRight | Qt::AlignVCenter,
                   [](const Value &v) { return v.isNull() ? QString() : formatAmount(v.toDouble()); }),
    };
}

} // namespace

Listnak::Listnak(QWidget *parent)
    : AccountRangeReport(QStringLiteral("Kasa Tahsilat Raporu"), accountcaller::ListnakFirst,
                         accountcaller::ListnakLast, parent,
                         {QStringLiteral(" A r a n a n   C a r i   H e s a p   K a y d ı   B u l u n a m a d ı "),
                          QStringLiteral(" C a r i   K a r t   P e n c e r e s i   İ ç i n   F9   T u ş u n u   "
                                         "K u l l a n a b i l i r s i n i z ")}),
      kind_(g().formMode >= 1 && g().formMode <= 8 ? g().formMode : 1)
{
    const CashReportKindInfo &info = cashReportKind(kind_);
    setObjectName(QStringLiteral("listnak"));
    setWindowTitle(info.caption);

    // The list: the criteria it was built with, the column captions, the grid, the total
    // under the amounts with the count under it, and the row's account name.
    for (int i = 0; i < 8; ++i) {
        text1_[i] = readOnlyBox(listFace(), i >= 6 ? Qt::AlignRight : Qt::AlignLeft);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    }
    auto *range = rangeDisplayGrid(listFace(), text1_, QStringLiteral("İlk Cari "), QStringLiteral("Son Cari "),
                                   QStringLiteral("İlk Tarih "), QStringLiteral("Son Tarih "));
    listLayout()->insertLayout(0, range);
    setGridBackground(grid(), 0xC0C0FF);
    showColumns(movementColumns(), *companyTable(tables::kasahar));
    for (int c = 0; c < 6; ++c)
        grid()->setColumnWidth(c, twipsToPixels(kCashReportWidths[c]));
    ColumnHeadings *titles = addColumnHeadings(listLayout(), 1, grid(),
                                               {QStringLiteral(" Evrak No"), QStringLiteral(" Tarih"), QStringLiteral(" Tip"),
                                                QStringLiteral(" Cari Kod"), QStringLiteral(" Açıklama")});
    amountCaption_ = titles->add(info.amountCaption, 5);
    constexpr int amountColumn = 5;
    auto *foot = new ColumnFooter(grid(), listFace());
    foot->addCaption(new QLabel(QStringLiteral("Genel Toplam "), listFace()), 0);
    foot->add(text1_[7], amountColumn, 1, 0);
    countCaption_ = foot->addCaption(new QLabel(info.countCaption, listFace()), 1);
    foot->add(text1_[6], amountColumn, 1, 1);
    adtext_->setAlignment(Qt::AlignHCenter);
    adtext_->setObjectName(QStringLiteral("adtext"));
    foot->addCaption(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 2);
    foot->add(adtext_, 1, 4, 2);
    listLayout()->addWidget(foot);
}

void Listnak::listeleKey()
{
    // The codes may have been typed or picked without Enter, which shows no name: they are
    // looked up first. A code without a card leaves its name empty: the whole range stands for
    // both.
    criteria_->refreshNames();
    RangeTexts texts = criteria_->texts();
    if (text2_[1]->text().trimmed().isEmpty() || text2_[3]->text().trimmed().isEmpty())
        texts.firstCode.clear();
    const std::optional<RangeCriteria> range = completeRange(texts, QDate::currentDate());
    criteria_->setTexts(texts);
    // The codes may have been typed or picked without Enter: their names are looked up again;
    // the whole range reads "TAMAMI".
    if (texts.firstCode.trimmed() == allCodesFirst() && texts.lastCode.trimmed() == allCodesLast()) {
        text2_[1]->setText(allCodesName());
        text2_[3]->setText(allCodesName());
    } else {
        criteria_->refreshNames();
    }
    if (!range) {
        refuseIncompleteCriteria();
        return;
    }
    if (!db_) {
        showReportFailure(reportmsg::noCompany());
        return;
    }
    report_ = raporhazirla(*db_, kind_, *range);
    if (!report_.ok) {
        showReportFailure(report_.error);
        return;
    }
    showRunCriteria(text1_, *range);
    text1_[6]->setText(QString::number(report_.count));
    text1_[7]->setText(formatAmount(report_.total));

    // An empty list leaves no current row to name.
    if (report_.count == 0)
        adtext_->clear();
    showQueryRows(db_, report_.query, movementColumns(), report_.count);
    for (int c = 0; c < 6; ++c)
        grid()->setColumnWidth(c, twipsToPixels(kCashReportWidths[c]));
}

void Listnak::listEscape()
{
    backToCriteria(text1_);
}

void Listnak::printReport()
{
    if (!db_ || !queryRows())
        return;
    const RangePrintHeader header = rangePrintHeader(text1_);
    printReportRows(windowTitle(), [&] { return raporbas(printSurface(), *db_, kind_, queryRows()->query(), header); });
}

} // namespace melvork::cash
