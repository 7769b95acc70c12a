#include "cheques/cgenrap.h"

#include "accounts/accountcard.h"
#include "accounts/caribak.h"
#include "core/genel.h"
#include "core/state.h"
#include "accounts/accountrangereport.h"
#include "data/tables.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace melvork::cheques {

namespace {

// The list's columns: the bordro in and the bordro out with their accounts and dates, the
// drawer, the endorser, the bank, the cheque's number, due date, amount and state.
QList<ListColumn> chequeColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto date = [](const Value &v) { return storedDateText(v); };
    QList<ListColumn> cols;
    for (const char *f : {"bno", "ckod", "tar", "bno1", "ckod1", "tar1", "asl", "cir", "bnk", "cekn", "vad", "tut", "dur"}) {
        const QString field = QString::fromLatin1(f);
        if (field.startsWith(QLatin1String("tar")) || field == QLatin1String("vad"))
            cols << listColumn(field, QString(), left, date);
        else if (field == QLatin1String("tut"))
            cols << listColumn(field, QString(), right, listAmount);
        else
            cols << listColumn(field, QString());
    }
    // Thirteen columns share the screen, so that the amounts and the state stay in view beside
    // the names: the bordro numbers and the cheque's number are numbers the bordros give, as
    // wide as their digits; a date is eight digits and two points, some nine digits wide; an
    // account code shows as nine capitals (a longer one widens its column); an amount up to
    // tens of millions.
    for (int c : {0, 3})
        cols[c].chars = -9;
    for (int c : {1, 4})
        cols[c].chars = 9;
    for (int c : {2, 5, 10})
        cols[c].chars = -9;
    cols[9].chars = -10;
    cols[11].chars = -12;
    return cols;
}

} // namespace

Cgenrap::Cgenrap(QWidget *parent)
    : ReportWindow(QString(), parent), kind_(g().formMode >= 1 && g().formMode <= 7 ? g().formMode : 1)
{
    const chequereport::KindInfo &info = chequereport::kind(kind_);
    setWindowTitle(info.caption);
    loadBackgroundPicture(this, QStringLiteral("cek"));
    const bool account = info.account != chequereport::AccountField::None;
    const bool dates = !info.dateField.isEmpty();

    // The kind's criteria frame: the account with its name and the dates (kinds 3 to 5), the
    // due dates (kinds 6 and 7), and the six status options.
    auto *frame = new QWidget(criteriaFace());
    frame->setObjectName(account ? QStringLiteral("kriter") : dates ? QStringLiteral("kriter1") : QStringLiteral("kriter2"));
    auto *form = new QGridLayout(frame);
    int row = 0;
    if (dates) {
        criteria_ = new ReportCriteria(this, true);
        QLineEdit **first = account ? &text2_[2] : &text4_[0];
        if (account) {
            for (int i = 0; i < 2; ++i)
                text2_[i] = i == 1 ? readOnlyBox(frame) : new QLineEdit(frame);
            // The name box is as wide as an account's name before one is looked up.
            text2_[1]->setMaxLength(40);
            form->addWidget(new QLabel(QStringLiteral("Müşteri Kodu "), frame), row, 0);
            form->addWidget(text2_[0], row, 1);
            form->addWidget(text2_[1], row++, 2, 1, 2);
            // The name box is a locked box of the ring code, name, first date, last date.
            criteria_->setNamesTakeFocus(true);
            criteria_->addCode(text2_[0], text2_[1], caribakcaller::Cgenrap,
                               QStringLiteral("Aranan Cari Hesap Kaydı Bulunamadı.\n\n"
                                              "Cari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz."));
            registerCaribakTarget(caribakcaller::Cgenrap, text2_[0]);
        }
        const char *captions[] = {"İlk Tarih ", "Son Tarih "};
        for (int i = 0; i < 2; ++i) {
            first[i] = new QLineEdit(frame);
            form->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), row, 0);
            form->addWidget(first[i], row++, 1);
            criteria_->addDate(first[i]);
        }
        criteria_->setLookup(accountNameLookup(db_));
        criteria_->setPicker([](int caller, const QString &typed) { openCaribakPicker(nullptr, caller, typed); });
        criteria_->setRunKeys([this] { listeleKey(); });
    }
    const std::span<const chequereport::StatusOption> options = chequereport::statusOptions();
    for (int i = 0; i < 6; ++i) {
        dursec_[i] = new QRadioButton(options[size_t(i)].caption, frame);
        dursec_[i]->installEventFilter(this);
        // Three columns of two beside the account, one column elsewhere.
        if (account)
            form->addWidget(dursec_[i], row + i % 2, i / 2);
        else
            form->addWidget(dursec_[i], row + i, 0);
    }
    dursec_[0]->setChecked(true);
    criteriaLayout()->addWidget(frame);

    // The criteria copies and the headings over the grid; the grid; the row's account names,
    // the count and the total under it.
    for (int i = 0; i < 4; ++i) {
        text3_[i] = readOnlyBox(listFace());
        // The code and the name at their fields' widths, the dates as wide as a date.
        if (i < 2)
            text3_[i]->setMaxLength(i == 1 ? 40 : 10);
        else
            showsDate(text3_[i]);
        keepAtField(text3_[i]);
    }
    auto *top = new QHBoxLayout;
    top->addStretch();
    auto *cariLabel = new QLabel(QStringLiteral("Cari "), listFace());
    auto *tarihLabel = new QLabel(QStringLiteral("Tarih "), listFace());
    for (QWidget *w : {static_cast<QWidget *>(cariLabel), static_cast<QWidget *>(text3_[0]),
                       static_cast<QWidget *>(text3_[1]), static_cast<QWidget *>(tarihLabel),
                       static_cast<QWidget *>(text3_[2]), static_cast<QWidget *>(text3_[3])})
        top->addWidget(w);
    for (QWidget *w : {static_cast<QWidget *>(cariLabel), static_cast<QWidget *>(text3_[0]),
                       static_cast<QWidget *>(text3_[1])})
        w->setVisible(account);
    for (QWidget *w : {static_cast<QWidget *>(tarihLabel), static_cast<QWidget *>(text3_[2]),
                       static_cast<QWidget *>(text3_[3])})
        w->setVisible(dates);
    listLayout()->insertLayout(0, top);
    QStringList titles;
    for (const char *t : {" Bordro", " Cari", "Tarih", " Bordro", " Cari", "Tarih", " Asıl Borçlu", " Ciro Eden",
                          " Banka ", " Çek No", " Vade ", "Tutar ", "?"})
        titles << QString::fromUtf8(t);
    showColumns(chequeColumns(), *companyTable(tables::cekhar));
    ColumnHeadings *heads = addColumnHeadings(listLayout(), 1, grid(), titles, reportHeading);
    // The bordro in and the bordro out, each over its three columns.
    heads->add(reportHeading(heads, QStringLiteral("ÇEK GİRİŞ")), 0, 3, -1);
    heads->add(reportHeading(heads, QStringLiteral("ÇEK ÇIKIŞ")), 3, 3, -1);
    setGridBackground(grid(), 0xC0C0FF);
    // Under the grid: the names of the current row's two accounts, and its drawer and endorser
    // whole (their columns give way to the figures); the total under the amounts with the
    // count under it.
    constexpr int nameColumn = 2, nameSpan = 4, totalColumn = 11;
    auto *foot = new ColumnFooter(grid(), listFace());
    const char *names[] = {"Çek Alınan Müşteri ", "Çek Verilen Müşteri ", "Asıl Borçlu ", "Ciro Eden "};
    const char *totals[] = {"Çekler Toplamı ", "Çek Sayısı "};
    for (int i = 0; i < 4; ++i) {
        QLineEdit *box = readOnlyBox(listFace());
        if (i < 2)
            adtext_[i] = box;
        else
            rowDrawer_[i - 2] = box;
        foot->addCaption(new QLabel(QString::fromUtf8(names[i]), listFace()), i);
        foot->add(box, nameColumn, nameSpan, i);
    }
    for (int i = 0; i < 2; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(totals[i]), listFace());
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        foot->add(caption, totalColumn - 2, 2, i);
        text1_[1 - i] = readOnlyBox(listFace(), Qt::AlignRight);
        foot->add(text1_[1 - i], totalColumn, 1, i);
    }
    listLayout()->addWidget(foot);

    // Load: the account file for the names; a failure leaves the window usable.
    openCompany();
    firstControl()->setFocus();
}

QWidget *Cgenrap::firstControl() const
{
    if (text2_[0])
        return text2_[0];
    if (text4_[0])
        return text4_[0];
    return dursec_[0];
}

int Cgenrap::selectedStatus() const
{
    for (int i = 0; i < 6; ++i)
        if (dursec_[i]->isChecked())
            return i;
    return 0;
}

void Cgenrap::listeleKey()
{
    chequereport::Criteria c;
    c.kind = kind_;
    c.status = selectedStatus();
    if (criteria_) {
        QLineEdit **dates = text2_[2] ? &text2_[2] : &text4_[0];
        QString first = dates[0]->text(), last = dates[1]->text();
        const auto range = completeDates(first, last, QDate::currentDate());
        dates[0]->setText(first);
        dates[1]->setText(last);
        // A code typed over without Enter is looked up again: the report shows and prints
        // the name of the code it uses, and a code without a card is refused.
        if (text2_[0])
            criteria_->refreshNames();
        if (!range || (text2_[0] && (text2_[0]->text().trimmed().isEmpty() || text2_[1]->text().trimmed().isEmpty()))) {
            refuseIncompleteCriteria();
            return;
        }
        c.code = text2_[0] ? text2_[0]->text().trimmed() : QString();
        c.first = range->first;
        c.last = range->second;
    }
    if (!db_) {
        showReportFailure(reportmsg::noCompany());
        return;
    }
    result_ = chequereport::listele(*db_, c);
    if (!result_.ok) {
        showReportFailure(result_.error);
        return;
    }
    if (text2_[0]) {
        text3_[0]->setText(c.code);
        text3_[1]->setText(text2_[1]->text().trimmed());
    }
    if (criteria_) {
        text3_[2]->setText(dateText(c.first));
        text3_[3]->setText(dateText(c.last));
    }
    text1_[0]->setText(QString::number(result_.count));
    text1_[1]->setText(sayibicim(result_.total));

    showQueryRows(db_, result_.query, chequeColumns(), result_.count);
}

void Cgenrap::listEscape()
{
    for (QLineEdit *e : text3_)
        e->clear();
    // The due-date evaluations keep their count and total in view.
    if (kind_ <= 5)
        for (QLineEdit *e : text1_)
            e->clear();
    showCriteria(firstControl());
}

void Cgenrap::listRowChanged(int row)
{
    // `cariadi`: the names of the account the cheque came from and the one it went to; an
    // empty or unknown code shows no name.
    const char *fields[] = {"ckod", "ckod1"};
    for (int i = 0; i < 2; ++i) {
        QString name;
        if (queryRows() && row >= 0 && db_) {
            const QString code = queryRows()->value(row, QString::fromLatin1(fields[i])).toString();
            try {
                if (!code.trimmed().isEmpty())
                    name = accountName(*db_, code).value_or(QString());
            } catch (const DbError &) {
            }
        }
        adtext_[i]->setText(name);
    }
    const char *people[] = {"asl", "cir"};
    for (int i = 0; i < 2; ++i)
        rowDrawer_[i]->setText(queryRows() && row >= 0 ? queryRows()->value(row, QString::fromLatin1(people[i])).toString()
                                                       : QString());
}

void Cgenrap::printReport()
{
    if (!db_ || !queryRows())
        return;
    const chequereport::PrintHeader header{text3_[0]->text(), text3_[1]->text(), text3_[2]->text(),
                                           text3_[3]->text(), selectedStatus()};
    printReportRows(windowTitle(), [&] { return chequereport::raporbas(printSurface(), *db_, kind_, queryRows()->query(), header); });
}

bool Cgenrap::eventFilter(QObject *watched, QEvent *event)
{
    // The status options: F5 runs the report, Esc closes the window.
    if (reportOptionKey(watched, event, std::vector<QObject *>(std::begin(dursec_), std::end(dursec_)), this,
                        [this] { listeleKey(); }))
        return true;
    return ReportWindow::eventFilter(watched, event);
}

} // namespace melvork::cheques
