#include "account_reports/caridetay.h"

#include "accounts/accountrangereport.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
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

namespace melvork {

CariDetay::CariDetay(QWidget *parent) : ReportWindow(QStringLiteral("Müşteri Hareketleri Detay Raporu"), parent)
{
    letterSpacedQuestion = true;
    printNeedsRows = false;

    auto *frame = new QWidget(criteriaFace());
    auto *form = new QGridLayout(frame);
    const char *captions[] = {"İlk Müşteri ", "Son Müşteri ", "İlk Tarih ", "Son Tarih "};
    // Enter goes round the four boxes; Up and Down keep the focus where it is.
    criteria_ = new ReportCriteria(this, true);
    criteria_->boxes().setArrowKeys(false);
    for (int i = 0; i < 4; ++i) {
        form->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), i, 0);
        text1_[i] = new QLineEdit(frame);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        form->addWidget(text1_[i], i, 1);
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
    sayfabasi_ = new QCheckBox(QStringLiteral("Sayfa Başı Yapılsın"), frame);
    fatAck_ = new QCheckBox(QStringLiteral("Fatura Açıklaması"), frame);
    fatDetay_ = new QCheckBox(QStringLiteral("Fatura Detay"), frame);
    form->addWidget(sayfabasi_, 2, 2, 1, 2);
    form->addWidget(fatAck_, 3, 2, 1, 2);
    form->addWidget(fatDetay_, 4, 2, 1, 2);
    const char *orders[] = {"Tarih Sıralı", "Evrak No Sıralı", "Cari Kod Sıralı", "Açıklama Sıralı"};
    for (int k = 0; k < 4; ++k) {
        raporsira_[k] = new QRadioButton(QString::fromUtf8(orders[k]), frame);
        form->addWidget(raporsira_[k], k, 4);
    }
    raporsira_[0]->setChecked(true);
    raporOl_ = new QPushButton(QStringLiteral("R A P O R"), frame);
    connect(raporOl_, &QPushButton::clicked, this, [this] { raporOl(); });
    form->addWidget(raporOl_, 0, 5);
    criteriaLayout()->addWidget(frame);

    criteria_->setNotFoundText(
        QStringLiteral("A r a n  a n    C a r i    H e s a p    K a y d ı   B u l u n a m a d ı.\n\n"
                       "C a r i    K a r t    P e n c e r e s i   İ ç i n   F9   T u ş u n u    K u l l a n a b i l i r s i n i z."));
    criteria_->setLookup([this](const QString &code) -> std::optional<QString> {
        if (!db_)
            return std::nullopt;
        try {
            return accountName(*db_, trUpper(code));
        } catch (const DbError &) {
            return std::nullopt;
        }
    });
    // The picker leaves this window enabled.
    criteria_->setPicker([](int caller, const QString &typed) { openAccountPicker(nullptr, caller, trUpper(typed)); });
    // F5 and Esc do nothing in the criteria boxes: the report runs only from its button.
    criteria_->setKeyHandler([](int, int key) { return key == vbkey::F5 || key == vbkey::Escape; });

    grid()->horizontalHeader()->setVisible(true);
    detaybaslik();
    listFace()->setEnabled(true);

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
    setRows(new DetailRowsModel(this));
    read_.reset();
    const int widths[] = {1150, 1100, details ? 2600 : 600, details ? 1100 : 2600, 1100, 2600, 1200, 1200, 2600};
    for (int c = 0; c < 9; ++c)
        grid()->setColumnWidth(c, twipsToPixels(widths[c]));
    grid()->setColumnHidden(8, !fatAck_->isChecked());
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
    grid()->setFocus();
}

void CariDetay::printReport()
{
    printReportRows([&] { return detayyaz(printSurface(), read_.get(), report_, header_); });
}

} // namespace melvork
