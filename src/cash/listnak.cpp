#include "cash/listnak.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dates.h"
#include "platform/messages.h"
#include "ui/cursormodel.h"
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

QString wholeRangeName()
{
    return QStringLiteral("TAMAMI");
}

void showReportFailure(const QString &text)
{
    messages().show(text, mb::OkOnly | mb::Critical, g().messageTitle.value());
}

} // namespace

Listnak::Listnak(QWidget *parent)
    : ReportWindow(QStringLiteral("Kasa Tahsilat Raporu"), parent),
      kind_(g().formMode >= 1 && g().formMode <= 8 ? g().formMode : 1)
{
    const CashReportKindInfo &info = cashReportKind(kind_);
    setObjectName(QStringLiteral("listnak"));
    setWindowTitle(info.caption);

    // The criteria: the account codes with their names, the dates.
    auto *frame = new QWidget(criteriaFace());
    frame->setObjectName(QStringLiteral("kriter"));
    auto *form = new QGridLayout(frame);
    criteria_ = new ReportCriteria(this, true);
    for (int i = 0; i < 6; ++i) {
        const bool name = i == 1 || i == 3;
        text2_[i] = name ? readOnlyBox(frame) : new QLineEdit(frame);
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    }
    const char *captions[] = {"İlk Cari Kodu ", "Son Cari Kodu ", "İlk Tarih ", "Son Tarih "};
    for (int r = 0; r < 4; ++r)
        form->addWidget(new QLabel(QString::fromUtf8(captions[r]), frame), r, 0);
    form->addWidget(text2_[0], 0, 1);
    form->addWidget(text2_[1], 0, 2);
    form->addWidget(text2_[2], 1, 1);
    form->addWidget(text2_[3], 1, 2);
    form->addWidget(text2_[4], 2, 1);
    form->addWidget(text2_[5], 3, 1);
    criteriaLayout()->addWidget(frame);
    const QString notFound = QStringLiteral(" A r a n a n   C a r i   H e s a p   K a y d ı   B u l u n a m a d ı ");
    criteria_->addCode(text2_[0], text2_[1], accountcaller::ListnakFirst,
                       notFound
                           + QStringLiteral("\n\n C a r i   K a r t   P e n c e r e s i   İ ç i n   F9   T u ş u n u   "
                                            "K u l l a n a b i l i r s i n i z "));
    criteria_->addCode(text2_[2], text2_[3], accountcaller::ListnakLast, notFound);
    criteria_->addDate(text2_[4]);
    criteria_->addDate(text2_[5]);
    registerAccountTarget(accountcaller::ListnakFirst, text2_[0]);
    registerAccountTarget(accountcaller::ListnakLast, text2_[2]);
    criteria_->setLookup([this](const QString &code) -> std::optional<QString> {
        if (!db_)
            return std::nullopt;
        try {
            return accountName(*db_, code);
        } catch (const DbError &) {
            return std::nullopt;
        }
    });
    criteria_->setPicker([this](int caller, const QString &typed) { openAccountPicker(this, caller, typed); });
    criteria_->setKeyHandler([this](int, int key) {
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        if (key == vbkey::F5) {
            runReport();
            return true;
        }
        return false;
    });

    // The list: the criteria it was built with, the column captions, the grid, the count, the
    // total and the row's account name.
    for (int i = 0; i < 8; ++i) {
        text1_[i] = readOnlyBox(listFace(), i >= 6 ? Qt::AlignRight : Qt::AlignLeft);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    }
    auto *heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral("İlk Cari "), listFace()), 0, 0);
    heads->addWidget(text1_[0], 0, 1);
    heads->addWidget(text1_[1], 0, 2);
    heads->addWidget(new QLabel(QStringLiteral("Son Cari "), listFace()), 1, 0);
    heads->addWidget(text1_[2], 1, 1);
    heads->addWidget(text1_[3], 1, 2);
    heads->addWidget(new QLabel(QStringLiteral("İlk Tarih "), listFace()), 0, 3);
    heads->addWidget(text1_[4], 0, 4);
    heads->addWidget(new QLabel(QStringLiteral("Son Tarih "), listFace()), 1, 3);
    heads->addWidget(text1_[5], 1, 4);
    listLayout()->insertLayout(0, heads);
    grid()->horizontalHeader()->hide();
    setGridBackground(grid(), 0xC0C0FF);
    auto *titles = new QHBoxLayout;
    const char *columnCaptions[5] = {" Evrak No", " Tarih", " Tip", " Cari Kod", " Açıklama"};
    for (int i = 0; i < 6; ++i) {
        auto *l = i < 5 ? new QLabel(QString::fromUtf8(columnCaptions[i]), listFace())
                        : new QLabel(info.amountCaption, listFace());
        l->setFixedWidth(twipsToPixels(kCashReportWidths[i]));
        if (i == 5)
            amountCaption_ = l;
        titles->addWidget(l);
    }
    titles->addStretch(1);
    listLayout()->insertLayout(1, titles);
    auto *foot = new QGridLayout;
    adtext_ = readOnlyBox(listFace(), Qt::AlignHCenter);
    adtext_->setObjectName(QStringLiteral("adtext"));
    countCaption_ = new QLabel(info.countCaption, listFace());
    foot->addWidget(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 0, 0);
    foot->addWidget(adtext_, 1, 0);
    foot->addWidget(countCaption_, 0, 1);
    foot->addWidget(text1_[6], 1, 1);
    foot->addWidget(new QLabel(QStringLiteral("Genel Toplam "), listFace()), 0, 2);
    foot->addWidget(text1_[7], 1, 2);
    listLayout()->addLayout(foot);

    // Load: each step may fail and the next one goes on.
    try {
        db_ = openCompanyDatabase(g().dataFolder);
        if (const auto ends = firstAndLastAccount(*db_)) {
            text2_[0]->setText(ends->first.code);
            text2_[1]->setText(ends->first.name);
            text2_[2]->setText(ends->second.code);
            text2_[3]->setText(ends->second.name);
        }
    } catch (const DbError &) {
    }
    text2_[0]->setFocus();
}

void Listnak::runReport()
{
    RangeTexts texts = criteria_->texts();
    // A code whose look-up failed left its name empty: the whole range stands for both.
    if (text2_[1]->text().trimmed().isEmpty() || text2_[3]->text().trimmed().isEmpty())
        texts.firstCode.clear();
    const std::optional<RangeCriteria> range = completeRange(texts, QDate::currentDate());
    criteria_->setTexts(texts);
    // The codes may have been typed or picked without Enter: their names are looked up again;
    // the whole range reads "TAMAMI".
    if (texts.firstCode.trimmed() == allCodesFirst() && texts.lastCode.trimmed() == allCodesLast()) {
        text2_[1]->setText(wholeRangeName());
        text2_[3]->setText(wholeRangeName());
    } else {
        criteria_->refreshNames();
    }
    if (!range) {
        refuseIncompleteCriteria();
        return;
    }
    if (!db_) {
        showReportFailure(reportFailure(QStringLiteral("Şirket veritabanı açılamadı.")));
        return;
    }
    report_ = raporhazirla(*db_, kind_, *range);
    if (!report_.ok) {
        showReportFailure(report_.error);
        return;
    }
    for (int i = 0; i < 4; ++i)
        text1_[i]->setText(text2_[i]->text().trimmed());
    text1_[4]->setText(dateText(range->firstDate));
    text1_[5]->setText(dateText(range->lastDate));
    text1_[6]->setText(QString::number(report_.count));
    text1_[7]->setText(formatAmount(report_.total));

    const auto text = [](const Value &v) { return v.toString(); };
    QList<ListColumn> cols = {
        listColumn(QStringLiteral("eno"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter, storedDateText),
        listColumn(QStringLiteral("tip"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("ckod"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("ack"), QString(), Qt::AlignLeft | Qt::AlignVCenter, text),
        listColumn(QStringLiteral("tut"), QString(), Qt::AlignRight | Qt::AlignVCenter,
                   [](const Value &v) { return v.isNull() ? QString() : formatAmount(v.toDouble()); }),
    };
    auto *model = new CursorModel(db_, report_.query, cols, report_.count, this);
    setListModel(model);
    delete model_.data();
    model_ = model;
    for (int c = 0; c < 6; ++c)
        grid()->setColumnWidth(c, twipsToPixels(kCashReportWidths[c]));
    if (report_.count == 0)
        adtext_->clear();
    showList(-1);
}

void Listnak::listEscape()
{
    for (QLineEdit *e : text1_)
        e->clear();
    showCriteria(text2_[0]);
}

void Listnak::listRowChanged(int row)
{
    // `cariadi`: a row whose account has no card shows no name.
    QString name;
    if (model_ && row >= 0 && db_) {
        try {
            name = accountName(*db_, model_->value(row, QStringLiteral("ckod")).toString()).value_or(QString());
        } catch (const DbError &) {
        }
    }
    adtext_->setText(name);
}

void Listnak::printReport()
{
    if (!db_ || !model_)
        return;
    const CashReportHeader header{text1_[0]->text(), text1_[1]->text(), text1_[2]->text(),
                                  text1_[3]->text(), text1_[4]->text(), text1_[5]->text()};
    PrintResult r;
    try {
        r = raporbas(printSurface(), *db_, kind_, model_->query(), header);
    } catch (const DbError &e) {
        r = PrintResult::failure(reportFailure(e.message()));
    }
    if (!r)
        showReportFailure(r.message);
}

} // namespace melvork::cash
