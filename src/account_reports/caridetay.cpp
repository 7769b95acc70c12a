#include "account_reports/caridetay.h"

#include "accounts/accountrangereport.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace melvork {

namespace {

// The captions of the boxes under the grid, for a movement's row and for a row of an invoice's
// details.
const char *const movementCaptions[] = {"Açıklama", "Cari Adı", "Vade", "Fatura Açıklama"};
const char *const lineCaptions[] = {"Miktar", "Net Fiyat", "Stok Adı", "Fatura Açıklama"};

} // namespace

CariDetay::CariDetay(QWidget *parent) : ReportWindow(QStringLiteral("Müşteri Hareketleri Detay Raporu"), parent)
{
    letterSpacedQuestion = true;
    printNeedsRows = false;

    // The criteria stand above the grid, in the list's face: the report runs from its button
    // and the criteria stay in view with it.
    auto *frame = new QWidget(listFace());
    frame->setObjectName(QStringLiteral("kriter"));
    auto *form = new QGridLayout(frame);
    form->setContentsMargins(0, 0, 0, 0);
    const char *captions[] = {"İlk Müşteri ", "Son Müşteri ", "İlk Tarih ", "Son Tarih "};
    // Enter goes round the four boxes; Up and Down keep the focus where it is.
    criteria_ = new ReportCriteria(this, true);
    criteria_->boxes().setArrowKeys(false);
    for (int i = 0; i < 4; ++i) {
        form->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), i, 0);
        text1_[i] = new QLineEdit(frame);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        form->addWidget(text1_[i], i, 1);
        keepAtField(text1_[i]);
        if (i < 2) {
            const int caller = i == 0 ? accountcaller::CariDetayFirst : accountcaller::CariDetayLast;
            form->addWidget(pickerImage(frame, QStringLiteral("Image%1").arg(i + 1), [this, i] { criteria_->pick(i); }),
                            i, 2);
            musAd_[i] = new QLineEdit(frame);
            musAd_[i]->setReadOnly(true);
            musAd_[i]->setMaxLength(50);
            musAd_[i]->setFocusPolicy(Qt::NoFocus);
            form->addWidget(musAd_[i], i, 3);
            criteria_->addCode(text1_[i], musAd_[i], caller);
            registerAccountTarget(caller, text1_[i]);
        } else {
            criteria_->addDate(text1_[i]);
        }
    }
    // Under the names: the print options, then the orders beside them.
    auto *options = new QGridLayout;
    sayfabasi_ = new QCheckBox(QStringLiteral("Sayfa Başı Yapılsın"), frame);
    fatAck_ = new QCheckBox(QStringLiteral("Fatura Açıklaması"), frame);
    fatDetay_ = new QCheckBox(QStringLiteral("Fatura Detay"), frame);
    options->addWidget(sayfabasi_, 0, 0);
    options->addWidget(fatAck_, 1, 0);
    options->addWidget(fatDetay_, 2, 0);
    const char *orders[] = {"Tarih Sıralı", "Evrak No Sıralı", "Cari Kod Sıralı", "Açıklama Sıralı"};
    for (int k = 0; k < 4; ++k) {
        raporsira_[k] = new QRadioButton(QString::fromUtf8(orders[k]), frame);
        options->addWidget(raporsira_[k], k, 1);
    }
    options->setColumnStretch(2, 1);
    // The room each option keeps round itself for its focus mark parts them: no spacing more.
    options->setVerticalSpacing(0);
    raporsira_[0]->setChecked(true);
    form->addLayout(options, 2, 3, 3, 1);
    raporOl_ = new QPushButton(QStringLiteral("R A P O R"), frame);
    raporOl_->setMinimumHeight(twipsToPixels(615));
    connect(raporOl_, &QPushButton::clicked, this, [this] { raporOl(); });
    form->addWidget(raporOl_, 0, 4, 2, 1, Qt::AlignTop);
    form->setColumnStretch(5, 1);
    listLayout()->insertWidget(0, frame);

    // Under the grid: the whole texts of the current row's long columns, which narrow when the
    // columns would not all fit the screen.
    auto *whole = new QGridLayout;
    for (int k = 0; k < kRowTextColumns; ++k) {
        // As wide as the longer of its two captions, so that the box stays where it is.
        rowCaptions_[k] = new QLabel(listFace());
        int captionWidth = 0;
        for (const char *t : {movementCaptions[k], lineCaptions[k]}) {
            rowCaptions_[k]->setText(QString::fromUtf8(t));
            captionWidth = std::max(captionWidth, rowCaptions_[k]->sizeHint().width());
        }
        rowCaptions_[k]->setMinimumWidth(captionWidth);
        rowTexts_[k] = readOnlyBox(listFace());
        // As long as the longest of what the column shows: the movement's text, the account's
        // name, the stock's name, the invoice's description.
        static const int longest[kRowTextColumns] = {30, 40, 50, 100};
        rowTexts_[k]->setMaxLength(longest[k]);
        rowTexts_[k]->setObjectName(QStringLiteral("satir_%1").arg(k));
        // The boxes take the room the layout gives them, whatever row is current: the
        // description, the name and the term side by side, the invoice's description (up to a
        // hundred characters) across the window below them.
        sizedByOwner(rowTexts_[k]);
        const bool across = k == 3;
        whole->addWidget(rowCaptions_[k], k / 2 + (across ? 1 : 0), across ? 0 : 2 * (k % 2));
        whole->addWidget(rowTexts_[k], k / 2 + (across ? 1 : 0), across ? 1 : 2 * (k % 2) + 1, 1, across ? 3 : 1);
    }
    whole->setColumnStretch(1, 1);
    whole->setColumnStretch(3, 1);
    listLayout()->addLayout(whole);
    showRowTexts(-1);

    criteria_->setNotFoundText(
        QStringLiteral("A r a n  a n    C a r i    H e s a p    K a y d ı   B u l u n a m a d ı.\n\n"
                       "C a r i    K a r t    P e n c e r e s i   İ ç i n   F9   T u ş u n u    K u l l a n a b i l i r s i n i z."));
    criteria_->setLookup(accountNameLookup(db_));
    // The picker leaves this window enabled.
    criteria_->setPicker([](int caller, const QString &typed) { openAccountPicker(nullptr, caller, trUpper(typed)); });
    // F5 and Esc do nothing in the criteria boxes: the report runs only from its button.
    criteria_->setKeyHandler([](int, int key) { return key == vbkey::F5 || key == vbkey::Escape; });

    grid()->horizontalHeader()->setVisible(true);
    detaybaslik();
    // The criteria and options above the grid leave it the blank first row and 18 movements:
    // the window grows for them.
    keepRowsInView(grid(), 1 + 18);
    showList(0);

    try {
        if (openCompany() && fillAccountEnds(*db_, text1_[0], musAd_[0], text1_[1], musAd_[1])) {
            text1_[2]->setText(QStringLiteral("01.01.2013"));
            text1_[3]->setText(dateText(QDate::currentDate()));
        }
    } catch (const DbError &) {
    }
    text1_[0]->setFocus();
}

void CariDetay::setRows(DetailRowsModel *model)
{
    DetailRowsModel *old = model_;
    model_ = model;
    setListModel(model_);
    delete old;
}

void CariDetay::detaybaslik()
{
    const bool details = fatDetay_->isChecked();
    // The fields of the columns, which give their widths before the rows come: with the
    // invoice lines, the stock's code and name in columns 1 and 2 and the amounts of a line in
    // columns 3 to 5.
    const struct
    {
        int chars;
        bool digits;
    } fields[] = {{10, true},
                  {details ? 15 : 10, false},
                  {details ? 50 : 3, false},
                  {30, false},
                  {details ? 14 : 10, details},
                  {40, false},
                  {14, true},
                  {14, true},
                  {100, false}};
    for (int c = 0; c < 9; ++c)
        setColumnField(grid(), c, fields[c].chars, fields[c].digits);
    setRows(new DetailRowsModel(this));
    read_.reset();
    const int widths[] = {1150, 1100, details ? 2600 : 600, details ? 1100 : 2600, 1100, 2600, 1200, 1200, 2600};
    for (int c = 0; c < 9; ++c)
        grid()->setColumnWidth(c, twipsToPixels(widths[c]));
    grid()->setColumnHidden(8, !fatAck_->isChecked());
    fitColumns(grid());
}

void CariDetay::listRowChanged(int row)
{
    showRowTexts(row);
}

void CariDetay::showRowTexts(int row)
{
    const QStringList cells = model_ && row >= 0 ? model_->rowTexts(row) : QStringList();
    // A row of an invoice's details names its cells by the detail heading; its quantity and
    // net price stand right.
    const bool line = DetailRowsModel::isInvoiceDetail(cells);
    static const int columns[kRowTextColumns] = {3, 5, 2, 8};
    for (int k = 0; k < kRowTextColumns; ++k) {
        rowCaptions_[k]->setText(QString::fromUtf8(line ? lineCaptions[k] : movementCaptions[k]));
        rowTexts_[k]->setAlignment((line && columns[k] != 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        rowTexts_[k]->setText(cells.value(columns[k]).trimmed());
    }
}

void CariDetay::raporOl()
{
    detaybaslik();
    RangeTexts texts = criteria_->texts();
    const std::optional<RangeCriteria> range = completeRange(texts, QDate::currentDate());
    criteria_->setTexts(texts);
    if (!range) {
        refuseIncompleteCriteria();
        grid()->setFocus();
        return;
    }
    criteria_->refreshNames();
    DetailCriteria c;
    c.range = *range;
    for (int k = 0; k < 4; ++k)
        if (raporsira_[k]->isChecked())
            c.sort = MovementSort(k);
    c.invoiceDetails = fatDetay_->isChecked();
    c.invoiceNote = fatAck_->isChecked();
    report_ = DetailReport();
    if (!db_) {
        report_.ok = false;
        report_.error = reportmsg::noCompany();
    } else {
        try {
            read_ = db_->readSnapshot();
            report_ = detaylistele(*read_, c);
        } catch (const DbError &e) {
            report_.ok = false;
            report_.error = reportFailure(e.message());
        }
    }
    // The printout's header shows the criteria of this run.
    header_ = DetailPrintHeader{dateText(range->firstDate), dateText(range->lastDate), texts.firstCode,
                                musAd_[0]->text(), texts.lastCode, musAd_[1]->text()};
    if (!report_.ok)
        showReportFailure(report_.error);
    setRows(new DetailRowsModel(report_.ok ? read_ : nullptr, report_, this));
    // On the first row of the report, whose whole texts the boxes under the grid show at once.
    showList(0);
}

void CariDetay::printReport()
{
    printReportRows(windowTitle(), [&] { return detayyaz(printSurface(), read_.get(), report_, header_); });
}

} // namespace melvork
