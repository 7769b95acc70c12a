/*
 * Lists the documents of one kind for a range of accounts and dates, with their count and five
 * totals, and prints them. The constructor builds the criteria and list sides, opens the company
 * database and fills in the first and last account. F5 completes the range, has listele build the
 * query and totals, and gives the grid a new CursorModel. The current row's name and the printout
 * depend on that model, so they do nothing useful until a run has succeeded.
 */
#include "reports/listfat.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dates.h"
#include "platform/messages.h"
#include "ui/listwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace melvork {

// The kind is fixed when the window is built; a formMode outside 1 to 9, for example 0 or 12,
// becomes 1. The title given to the base class is replaced at once by the caption of that kind.
Listfat::Listfat(QWidget *parent)
    : ReportWindow(QStringLiteral("Satış Faturaları Listesi"), parent), kind_(g().formMode >= 1 && g().formMode <= 9 ? g().formMode : 1)
{
    setWindowTitle(listKind(kind_).caption);

    // The criteria: the account codes with their names, the dates.
    auto *frame = new QWidget(criteriaFace());
    auto *form = new QGridLayout(frame);
    criteria_ = new ReportCriteria(this, true);
    const char *captions[] = {"İlk Cari Kodu ", "Son Cari Kodu ", "İlk Tarih ", "Son Tarih "};
    for (int i = 0; i < 6; ++i) {
        // The names at 1 and 3 are display boxes, filled by the lookup or on opening; the other
        // four are for typing.
        const bool name = i == 1 || i == 3;
        text2_[i] = name ? reportDisplayBox(frame) : new QLineEdit(frame);
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    }
    for (int r = 0; r < 4; ++r)
        form->addWidget(new QLabel(QString::fromUtf8(captions[r]), frame), r, 0);
    form->addWidget(text2_[0], 0, 1);
    form->addWidget(text2_[1], 0, 2);
    form->addWidget(text2_[2], 1, 1);
    form->addWidget(text2_[3], 1, 2);
    form->addWidget(text2_[4], 2, 1);
    form->addWidget(text2_[5], 3, 1);
    criteriaLayout()->addWidget(frame);
    const QString notFound = QStringLiteral("Aranan Cari Hesap Kaydı Bulunamadı.");
    criteria_->addCode(text2_[0], text2_[1], accountcaller::ListfatFirst,
                       notFound + QStringLiteral("\n\nCari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz."));
    criteria_->addCode(text2_[2], text2_[3], accountcaller::ListfatLast, notFound);
    criteria_->addDate(text2_[4]);
    criteria_->addDate(text2_[5]);
    // The caller numbers repeat those passed to addCode, since the picker is opened with the
    // number of the box it serves.
    registerAccountTarget(accountcaller::ListfatFirst, text2_[0]);
    registerAccountTarget(accountcaller::ListfatLast, text2_[2]);
    // Called later, when db_ has had its chance to be opened. No database, no card and a read
    // error all give the same answer: no name.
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
    // Returns true for the two keys dealt with here and false for the rest, which are left to the
    // criteria's own handling.
    criteria_->setKeyHandler([this](int, int key) {
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        if (key == vbkey::F5) {
            listeleKey();
            return true;
        }
        return false;
    });

    // The list: the criteria it was built with, the column titles, the grid, the row's account
    // name, the count and the totals.
    for (int i = 0; i < 12; ++i)
        text1_[i] = reportDisplayBox(listFace(), i >= 4 && i <= 5 ? Qt::AlignHCenter : i >= 7 ? Qt::AlignRight : Qt::AlignLeft);
    auto *heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral(" İlk Cari "), listFace()), 0, 0);
    heads->addWidget(text1_[0], 0, 1);
    heads->addWidget(text1_[1], 0, 2);
    heads->addWidget(new QLabel(QStringLiteral("Son Cari "), listFace()), 1, 0);
    heads->addWidget(text1_[2], 1, 1);
    heads->addWidget(text1_[3], 1, 2);
    heads->addWidget(new QLabel(QStringLiteral(" Tarih Aralığı"), listFace()), 0, 3);
    heads->addWidget(text1_[4], 0, 4);
    heads->addWidget(text1_[5], 1, 4);
    listLayout()->insertLayout(0, heads);
    grid()->horizontalHeader()->hide();
    auto *titles = new QHBoxLayout;
    // Nine headings stand over the grid in place of its hidden header. They must match the columns
    // of listeleKey: three fixed fields, the amount fields, then "vade".
    for (const char *t : {" Evrak No", " Tarih", " Cari Kod", "Alt İskonto ", "Satır İskonto ", "Matrah ", "Kdv ",
                          "Fatura Tutarı ", "Vade "}) {
        titles->addWidget(reportHeading(listFace(), QString::fromUtf8(t)));
    }
    listLayout()->insertLayout(1, titles);
    auto *foot = new QGridLayout;
    adtext_ = reportDisplayBox(listFace(), Qt::AlignHCenter);
    foot->addWidget(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 0, 0);
    foot->addWidget(adtext_, 1, 0, 2, 1);
    const char *totals[] = {"Fatura Sayısı ", "Toplam Alt İskonto", "Toplam Satır İskonto", "Toplam Matrah ",
                            "Toplam Kdv ", "Toplam Fatura Tutarı "};
    // Six totals in two rows of three, each label above its box. For i = 4, i / 3 * 2 is 2 and 1 +
    // i % 3 is 2, so the label stands in row 2, column 2 and text1_[10] in row 3 below it.
    for (int i = 0; i < 6; ++i) {
        foot->addWidget(new QLabel(QString::fromUtf8(totals[i]), listFace()), i / 3 * 2, 1 + i % 3);
        foot->addWidget(text1_[6 + i], i / 3 * 2 + 1, 1 + i % 3);
    }
    listLayout()->addLayout(foot);

    // Load: each step may fail and the next one goes on.
    try {
        db_ = openCompanyDatabase(g().dataFolder);
    } catch (const DbError &) {
    }
    // Kept apart from the opening, so a failed read of the accounts leaves db_ open for F5.
    firstAndLast();
    text2_[0]->setFocus();
}

void Listfat::firstAndLast()
{
    if (!db_)
        return;
    try {
        // With no accounts to offer, the result is empty and the boxes keep what they hold.
        if (const auto ends = firstAndLastAccount(*db_)) {
            text2_[0]->setText(ends->first.code);
            text2_[1]->setText(ends->first.name);
            text2_[2]->setText(ends->second.code);
            text2_[3]->setText(ends->second.name);
        }
    } catch (const DbError &) {
    }
}

void Listfat::listeleKey()
{
    // The codes may have been typed or picked without Enter: their names are looked up
    // again, so the list and the printout show the names of the codes they use.
    const std::optional<RangeCriteria> range = criteria_->completeForRun(QDate::currentDate());
    if (!range)
        return;
    if (!db_) {
        showReportFailure(reportFailure(QStringLiteral("Şirket veritabanı açılamadı.")));
        return;
    }
    // The display boxes and the grid are changed only after this result proves ok, so a failed run
    // leaves the earlier list on the screen.
    list_ = listele(*db_, kind_, *range);
    if (!list_.ok) {
        showReportFailure(list_.error);
        return;
    }
    for (int i = 0; i < 4; ++i)
        text1_[i]->setText(text2_[i]->text().trimmed());
    text1_[4]->setText(dateText(range->firstDate));
    text1_[5]->setText(dateText(range->lastDate));
    text1_[6]->setText(QString::number(list_.count));
    // Box 6 holds the count, so the totals start at 7: totals[2] goes to text1_[9], under the
    // label "Toplam Matrah". The order of totals must follow the labels set in the constructor.
    for (int i = 0; i < 5; ++i)
        text1_[7 + i]->setText(formatAmount(list_.totals[size_t(i)]));

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // Not const, because the amount columns are added in the loop below and "vade" has to come
    // after them. A null date shows as empty text instead of being converted as a serial number.
    QList<ListColumn> cols = {
        listColumn(QStringLiteral("eno"), QString()),
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter,
                   [](const Value &v) { return v.isNull() ? QString() : dateText(dateFromSerial(v.toDouble())); }),
        listColumn(QStringLiteral("ckod"), QString()),
    };
    for (const QString &f : documentAmountFields())
        cols << listColumn(f, QString(), right, listAmount);
    cols << listColumn(QStringLiteral("vade"), QString());
    auto *model = new CursorModel(db_, list_.query, cols, list_.count, this);
    setListModel(model);
    // Deleted only once the grid has its new model. The window is the parent of each model, so
    // without this the old ones would pile up until it is destroyed.
    delete model_.data();
    model_ = model;
    showList(-1);
}

// Clears the results but leaves the criteria boxes alone, ready for another run.
void Listfat::listEscape()
{
    for (QLineEdit *e : text1_)
        e->clear();
    showCriteria(text2_[0]);
}

void Listfat::listRowChanged(int row)
{
    // `cariadi`: a row whose account has no card shows no name.
    QString name;
    // Before the first run there is no model, and a negative row means no current row; both give
    // an empty name.
    if (model_ && row >= 0 && db_) {
        try {
            name = accountName(*db_, model_->value(row, QStringLiteral("ckod")).toString()).value_or(QString());
        } catch (const DbError &) {
        }
    }
    adtext_->setText(name);
}

void Listfat::printReport()
{
    // Nothing is printed before a first successful run, as the query to print comes from the
    // model.
    if (!db_ || !model_)
        return;
    // Taken from the display boxes, which hold the criteria of the run, not from the boxes the
    // user types in.
    const DocumentPrintHeader header{text1_[0]->text(), text1_[1]->text(), text1_[2]->text(),
                                     text1_[3]->text(), text1_[4]->text(), text1_[5]->text()};
    PrintResult r;
    try {
        r = raporyaz(printSurface(), *db_, kind_, model_->query(), header);
    } catch (const DbError &e) {
        // Gives a thrown database error the same form as a failure returned by raporyaz, so one
        // check below reports both.
        r = PrintResult::failure(reportFailure(e.message()));
    }
    if (!r)
        showReportFailure(r.message);
}

} // namespace melvork
