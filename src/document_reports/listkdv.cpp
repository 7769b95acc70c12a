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
    // purchase side's VAT total.
    grid->addWidget(caption(QStringLiteral("ALIŞ FT."), red, white, this), 1, 1);
    grid->addWidget(caption(QStringLiteral("SATIŞTAN İADE  FT."), red, white, this), 1, 2);
    grid->addWidget(caption(QStringLiteral("KASA ÖDEME"), red, white, this), 1, 3);
    // Lower block: sales, purchase returns, the books' invoice incomes, the sales side's VAT
    // total.
    grid->addWidget(caption(QStringLiteral("SATIŞ FT."), red, white, this), 5, 1);
    grid->addWidget(caption(QStringLiteral("ALIŞTAN İADE  FT."), red, white, this), 5, 2);
    grid->addWidget(caption(QStringLiteral("KASA TAHSİLAT"), red, white, this), 5, 3);
    for (int block = 0; block < 2; ++block) {
        const int top = block == 0 ? 2 : 6;
        grid->addWidget(caption(QStringLiteral("Matrah Toplamı "), pink, black, this), top, 0);
        grid->addWidget(caption(QStringLiteral("KDV Toplamı "), blue, white, this), top + 1, 0);
        grid->addWidget(caption(QStringLiteral("Genel Toplam "), pink, black, this), top + 2, 0);
        const int firsts[2][3] = {{0, 6, 12}, {3, 9, 17}};
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                grid->addWidget(text1_[firsts[block][c] + r], top + r, 1 + c);
        grid->addWidget(caption(QStringLiteral("Toplam KDV"), blue, white, this), top, 4);
        grid->addWidget(text1_[block == 0 ? 15 : 16], top + 1, 4);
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
