#include "document_reports/listkdv.h"

#include "core/genel.h"
#include "core/state.h"
#include "ui/boxarray.h"
#include "ui/look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

namespace {

QLabel *caption(const QString &text, quint32 background, quint32 colour, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(windowFont(8.25, true));
    setCaptionBackground(l, background, colour);
    return l;
}

} // namespace

Listkdv::Listkdv(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("listkdv"), QStringLiteral("Aylık KDV Raporu"), QStringLiteral("fatura"), std::nullopt);
    auto *grid = new QGridLayout(this);
    const quint32 pink = 0x8080FF, red = 0xC0, blue = 0xFF0000, black = 0x0, white = 0xFFFFFF;
    grid->addWidget(caption(QStringLiteral("Ay Seçiniz "), pink, black, this), 0, 0);
    kdv_ = new QComboBox(this);
    kdv_->setObjectName(QStringLiteral("kdv"));
    kdv_->setEditable(true);
    kdv_->setInsertPolicy(QComboBox::NoInsert);
    kdv_->addItems(vatMonths());
    kdv_->setCurrentIndex(-1);
    kdv_->setEditText(QString());
    kdv_->installEventFilter(this);
    kdv_->lineEdit()->installEventFilter(this);
    kdv_->setFont(windowFont(9.75, true));
    setIdleBackground(kdv_);
    grid->addWidget(kdv_, 0, 1);

    for (int i = 0; i < VatReport::kBoxes; ++i) {
        text1_[i] = new QLineEdit(this);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1_[i]->setReadOnly(true);
        text1_[i]->setFocusPolicy(Qt::NoFocus);
        text1_[i]->setAlignment(Qt::AlignRight);
        text1_[i]->setFont(windowFont(9.75, true));
        setIdleBackground(text1_[i]);
        // As wide as the largest sum from the start: the window keeps its width when they come.
        showsText(text1_[i], QStringLiteral("-99,999,999,999.999"));
    }
    // Upper block: purchases, sales returns, the cash and bank books' invoice expenses, the
    // purchase side's VAT totals. Lower block: sales, purchase returns, the books' invoice
    // incomes, the sales side's. Every column adds up as it shows: base + VAT - withheld VAT
    // = grand total.
    const char *columns[2][3] = {{"ALIŞ FT.", "SATIŞTAN İADE  FT.", "KASA/BANKA ÖDEME"},
                                 {"SATIŞ FT.", "ALIŞTAN İADE  FT.", "KASA/BANKA TAHSİLAT"}};
    // The boxes of each column from its base to its grand total, and the block's totals.
    const int boxes[2][3][4] = {{{0, 1, 20, 2}, {6, 7, 22, 8}, {12, 13, 24, 14}},
                                {{3, 4, 21, 5}, {9, 10, 23, 11}, {17, 18, 25, 19}}};
    const int totals[2][2] = {{15, 26}, {16, 27}};
    for (int block = 0; block < 2; ++block) {
        const int top = block == 0 ? 1 : 6;
        for (int c = 0; c < 3; ++c)
            grid->addWidget(caption(QString::fromUtf8(columns[block][c]), red, white, this), top, 1 + c);
        grid->addWidget(caption(QStringLiteral("Matrah Toplamı "), pink, black, this), top + 1, 0);
        grid->addWidget(caption(QStringLiteral("KDV Toplamı "), blue, white, this), top + 2, 0);
        grid->addWidget(caption(QStringLiteral("Tevkifat Toplamı "), blue, white, this), top + 3, 0);
        grid->addWidget(caption(QStringLiteral("Genel Toplam "), pink, black, this), top + 4, 0);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r)
                grid->addWidget(text1_[boxes[block][c][r]], top + 1 + r, 1 + c);
        grid->addWidget(caption(QStringLiteral("Toplam KDV"), blue, white, this), top + 1, 4);
        grid->addWidget(text1_[totals[block][0]], top + 2, 4);
        grid->addWidget(text1_[totals[block][1]], top + 3, 4);
    }

    openCompany();
    kdv_->setFocus();
}

void Listkdv::kdvhesaplaKey()
{
    const std::optional<int> month = monthOfText(kdv_->currentText());
    if (!month || !db_) {
        for (QLineEdit *e : text1_)
            e->clear();
        if (month)
            showReportFailure(reportmsg::noCompany());
        return;
    }
    const VatReport r = kdvhesapla(*db_, *month, workingYearNumber());
    if (!r.ok) {
        for (QLineEdit *e : text1_)
            e->clear();
        showReportFailure(r.error);
        return;
    }
    const QStringList texts = r.texts();
    for (int i = 0; i < VatReport::kBoxes; ++i)
        text1_[i]->setText(texts[i]);
}

bool Listkdv::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == kdv_ || watched == kdv_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A month typed by its name or number in any case is that month; anything else is
            // refused here.
            if (takeListItem(kdv_, QStringLiteral("A y")))
                kdvhesaplaKey();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace melvork
