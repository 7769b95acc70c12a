#include "account_reports/carhar.h"

#include "accounts/accountrangereport.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/dates.h"
#include "data/tables.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/movementlist.h"

#include <QHeaderView>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace melvork {

namespace {

QString carriedCaption()
{
    return QStringLiteral("Önceki Bakiyeler ");
}

// The list's columns: the movement's date, number, type, account, text and amounts, the running
// balance as wide as a card's balance can be.
QList<ListColumn> movementColumns()
{
    return {
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter,
                   storedDateText),
        listColumn(QStringLiteral("eno"), QString()),
        listColumn(QStringLiteral("tip"), QString()),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ack"), QString()),
        amountColumn(QStringLiteral("brc"), QString()),
        amountColumn(QStringLiteral("alc"), QString()),
        amountColumn(QStringLiteral("bak"), QString(), kWidestTotal),
    };
}

} // namespace

Carhar::Carhar(QWidget *parent) : ReportWindow(QStringLiteral("Müşteri Hareket Kayıtları"), parent)
{
    loadBackgroundPicture(this, QStringLiteral("cari"));
    helpInList = true;

    // The criteria: the account and date boxes with the names, the order and the page option.
    auto *frame = new QWidget(criteriaFace());
    auto *form = new QGridLayout(frame);
    const char *captions[] = {"İlk Müşteri ", "Son Müşteri ", "İlk Tarih ", "Son Tarih "};
    criteria_ = new ReportCriteria(this, true);
    for (int i = 0; i < 4; ++i) {
        form->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), i, 0);
        text1_[i] = new QLineEdit(frame);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        form->addWidget(text1_[i], i, 1);
        if (i < 2) {
            madi_[i] = readOnlyBox(frame);
            form->addWidget(madi_[i], i, 2);
            criteria_->addCode(text1_[i], madi_[i], i == 0 ? accountcaller::CarharFirst : accountcaller::CarharLast);
            registerAccountTarget(i == 0 ? accountcaller::CarharFirst : accountcaller::CarharLast, text1_[i]);
        } else {
            criteria_->addDate(text1_[i]);
        }
    }
    auto *options = new QHBoxLayout;
    const char *orders[] = {"Tarih Sıralı", "Evrak No Sıralı", "Cari Kod Sıralı", "Açıklama Sıralı"};
    for (int k = 0; k < 4; ++k) {
        raporsira_[k] = new QRadioButton(QString::fromUtf8(orders[k]), frame);
        raporsira_[k]->installEventFilter(this);
        options->addWidget(raporsira_[k]);
    }
    raporsira_[0]->setChecked(true);
    sayfabasi_ = new QCheckBox(QStringLiteral("Sayfa Başı"), frame);
    sayfabasi_->installEventFilter(this);
    options->addWidget(sayfabasi_);
    form->addLayout(options, 4, 0, 1, 3);
    criteriaLayout()->addWidget(frame);

    criteria_->setNotFoundText(QStringLiteral("Aranan Cari Hesap Kaydı Bulunamadı.\n\n"
                                              "Cari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz."));
    criteria_->setLookup(accountNameLookup(db_));
    criteria_->setPicker([this](int caller, const QString &typed) { openAccountPicker(this, caller, typed); });
    criteria_->setRunKeys([this] { raporkriter(); });

    // The list: the accepted criteria, the grid with the row's account name, the totals.
    auto *heads = new QGridLayout;
    const char *copies[] = {"İlk  Müşteri ", "Son Müşteri ", "İlk  Tarih ", "Son Tarih "};
    for (int i = 0; i < 12; ++i)
        text2_[i] = readOnlyBox(listFace());
    for (int i = 0; i < 2; ++i) {
        heads->addWidget(new QLabel(QString::fromUtf8(copies[i]), listFace()), i, 0);
        heads->addWidget(text2_[2 * i], i, 1);
        heads->addWidget(text2_[2 * i + 1], i, 2);
        heads->addWidget(new QLabel(QString::fromUtf8(copies[i + 2]), listFace()), i, 3);
        heads->addWidget(text2_[4 + i], i, 4);
    }
    listLayout()->insertLayout(0, heads);
    QStringList titles;
    for (const char *t : {" Tarih", " Evrak No", " İşlem", " Cari Kod", " Açıklama", "Borç ", "Alacak ", "Bakiye "})
        titles << QString::fromUtf8(t);
    showColumns(movementColumns(), *companyTable(tables::carihar));
    addColumnHeadings(listLayout(), 1, grid(), titles);
    // Under the grid: the row's account name, then the carried and the grand totals under the
    // debit, credit and balance columns.
    auto *foot = new ColumnFooter(grid(), listFace());
    adtext_ = readOnlyBox(listFace());
    foot->addCaption(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 0);
    foot->add(adtext_, 1, 4, 0);
    label19_ = foot->addCaption(new QLabel(carriedCaption(), listFace()), 1);
    foot->addCaption(new QLabel(QStringLiteral("Genel Toplam "), listFace()), 2);
    for (int i = 0; i < 3; ++i) {
        // Room for the widest total (as large as a card holds), so that the window keeps its
        // width when the totals come.
        for (QLineEdit *t : {text2_[9 + i], text2_[6 + i]}) {
            t->setAlignment(Qt::AlignRight);
            t->setMinimumWidth(boxWidthForWidest(t, kWidestTotal));
        }
        foot->add(text2_[9 + i], 5 + i, 1, 1);
        foot->add(text2_[6 + i], 5 + i, 1, 2);
    }
    listLayout()->addWidget(foot);

    // A click on any caption, the column titles included, fills the account range again.
    setCaptionClick(findChildren<QLabel *>(), [this] { ilksonmusteri(); });

    // Load: each step may fail and the next one goes on.
    openCompany();
    ilksonmusteri();
    text1_[0]->setFocus();
}

void Carhar::ilksonmusteri()
{
    if (!db_)
        return;
    try {
        fillAccountEnds(*db_, text1_[0], madi_[0], text1_[1], madi_[1]);
    } catch (const DbError &) {
    }
}

MovementSort Carhar::sort() const
{
    for (int k = 0; k < 4; ++k)
        if (raporsira_[k]->isChecked())
            return MovementSort(k);
    return MovementSort::Date;
}

void Carhar::raporkriter()
{
    runSort_ = sort();
    runPageBreak_ = sayfabasi_->isChecked();
    RangeTexts texts = criteria_->texts();
    const std::optional<RangeCriteria> range = completeRange(texts, QDate::currentDate());
    criteria_->setTexts(texts);
    if (!range) {
        refuseIncompleteCriteria();
        return;
    }
    // The codes may have been typed or picked without Enter: their names are looked up again.
    criteria_->refreshNames();
    if (!db_) {
        showReportFailure(reportmsg::noCompany());
        return;
    }
    report_ = hareketlistele(*db_, *range, runSort_);
    if (!report_.ok) {
        showReportFailure(report_.error);
        return;
    }
    text2_[0]->setText(range->allCodes ? allCodesFirst() : range->firstCode);
    text2_[1]->setText(madi_[0]->text().trimmed());
    text2_[2]->setText(range->allCodes ? allCodesLast() : range->lastCode);
    text2_[3]->setText(madi_[1]->text().trimmed());
    text2_[4]->setText(dateText(range->firstDate));
    text2_[5]->setText(dateText(range->lastDate));
    label19_->setText(dateText(range->firstDate) + QStringLiteral(" Tarihinden Önceki Bakiyeler "));
    const Sums &c = report_.carried;
    text2_[9]->setText(formatAmount(c.debit));
    text2_[10]->setText(formatAmount(c.credit));
    text2_[11]->setText(balanceText(c));
    const Sums total = c.plus(report_.periodSums);
    text2_[6]->setText(formatAmount(total.debit));
    text2_[7]->setText(formatAmount(total.credit));
    text2_[8]->setText(balanceText(total));

    auto *model = new CursorModel(db_, report_.period, movementColumns(), report_.periodRows, this);
    setListModel(model);
    delete model_.data();
    model_ = model;
    showList(-1);
}

void Carhar::listEscape()
{
    for (QLineEdit *e : text2_)
        e->clear();
    label19_->setText(carriedCaption());
    showCriteria(text1_[0]);
}

void Carhar::listRowChanged(int row)
{
    // A row whose account has no card shows no name.
    adtext_->setText(rowAccountName(db_, model_, row));
}

void Carhar::printReport()
{
    if (!db_)
        return;
    const RangePrintHeader header = rangePrintHeader(text2_);
    printReportRows(QStringLiteral("Müşteri Hareket Raporu"), [&] { return hareketyaz(printSurface(), *db_, report_.period, runSort_, runPageBreak_, header); });
}

bool Carhar::eventFilter(QObject *watched, QEvent *event)
{
    // Esc and F5 in an option button or the page check box, as in the boxes.
    std::vector<QObject *> options(std::begin(raporsira_), std::end(raporsira_));
    options.push_back(sayfabasi_);
    if (reportOptionKey(watched, event, options, this, [this] { raporkriter(); }))
        return true;
    return ReportWindow::eventFilter(watched, event);
}

} // namespace melvork
