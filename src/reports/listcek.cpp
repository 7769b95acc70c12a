/*
 * Runs a two-sided window: one side asks for a range of accounts and dates, the other shows the
 * bordros found for it. F5 sends the completed range to bordrolist::listele, copies the criteria
 * and totals into the display boxes and puts a CursorModel over the returned query. The row name
 * and the printout then read that model and those boxes, so they follow the list as it was built,
 * not the criteria boxes. The database is opened once in the constructor; if that fails, db_ stays
 * null and the later steps test it before use.
 */
#include "reports/listcek.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dates.h"
#include "ui/listwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace melvork {

// The mode is copied from the global state once, so a later change of formMode does not alter an
// open window. A value outside 1 to 3, such as 0 or 7, falls back to kind 1.
Listcek::Listcek(QWidget *parent)
    : ReportWindow(QString(), parent), kind_(g().formMode >= 1 && g().formMode <= 3 ? g().formMode : 1)
{
    const bordrolist::KindInfo &info = bordrolist::kind(kind_);
    setWindowTitle(info.caption);

    // The criteria: the account codes with their names, the dates.
    auto *frame = new QWidget(criteriaFace());
    auto *form = new QGridLayout(frame);
    criteria_ = new ReportCriteria(this, true);
    const char *captions[] = {"İlk Cari Kodu ", "Son Cari Kodu ", "İlk Tarih ", "Son Tarih "};
    for (int i = 0; i < 6; ++i) {
        // Boxes 1 and 3 show the account names; 0 and 2 take the codes, 4 and 5 the dates.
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
    criteria_->addCode(text2_[0], text2_[1], accountcaller::ListcekFirst,
                       notFound + QStringLiteral("\n\nCari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz."));
    criteria_->addCode(text2_[2], text2_[3], accountcaller::ListcekLast, notFound);
    criteria_->addDate(text2_[4]);
    criteria_->addDate(text2_[5]);
    // Each code box is registered under the same caller number it was given in addCode, and the
    // picker is opened with that number. The pairs must stay in step.
    registerAccountTarget(accountcaller::ListcekFirst, text2_[0]);
    registerAccountTarget(accountcaller::ListcekLast, text2_[2]);
    // The lookup reads db_ when it is called, not now, so it can be set before the database is
    // opened further down.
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
            listeleKey();
            return true;
        }
        return false;
    });

    // The list: the criteria it was built with, the column headings, the grid, the row's
    // account name, the counts and the total.
    for (int i = 0; i < 9; ++i)
        text1_[i] = reportDisplayBox(listFace(), i >= 6 ? Qt::AlignRight : i >= 4 ? Qt::AlignHCenter : Qt::AlignLeft);
    // Boxes 0 to 3 repeat the codes and names, 4 and 5 the dates; 6 is the bordro count, 7 the
    // cheque count and 8 the total.
    auto *heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral(" İlk Cari"), listFace()), 0, 0);
    heads->addWidget(text1_[0], 0, 1);
    heads->addWidget(text1_[1], 0, 2);
    heads->addWidget(new QLabel(QStringLiteral(" Son Cari"), listFace()), 1, 0);
    heads->addWidget(text1_[2], 1, 1);
    heads->addWidget(text1_[3], 1, 2);
    heads->addWidget(new QLabel(QStringLiteral("İlk Tarih "), listFace()), 0, 3);
    heads->addWidget(text1_[4], 0, 4);
    heads->addWidget(new QLabel(QStringLiteral("Son Tarih "), listFace()), 1, 3);
    heads->addWidget(text1_[5], 1, 4);
    listLayout()->insertLayout(0, heads);
    // The grid's own header is hidden because the headings stand in a separate row. Its six
    // headings must keep the order of the columns in listeleKey.
    grid()->horizontalHeader()->hide();
    auto *titles = new QHBoxLayout;
    label2_[0] = reportHeading(listFace(), info.dateHeading);
    label2_[2] = reportHeading(listFace(), info.codeHeading);
    titles->addWidget(reportHeading(listFace(), QStringLiteral(" Bordro Numarası")));
    titles->addWidget(label2_[0]);
    titles->addWidget(label2_[2]);
    titles->addWidget(reportHeading(listFace(), QStringLiteral(" Ortalama Vade")));
    titles->addWidget(reportHeading(listFace(), QStringLiteral("Çek Sayısı")));
    titles->addWidget(reportHeading(listFace(), QStringLiteral("Bordro Toplamı ")));
    listLayout()->insertLayout(1, titles);
    auto *foot = new QGridLayout;
    adtext_ = reportDisplayBox(listFace());
    label2_[1] = new QLabel(info.countLabel, listFace());
    foot->addWidget(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 1, 0);
    foot->addWidget(adtext_, 1, 1);
    foot->addWidget(new QLabel(QStringLiteral("Genel Toplam "), listFace()), 0, 2);
    // The total spans columns 3 to 5, the same width as the two counts and the label between them
    // in the row below.
    foot->addWidget(text1_[8], 0, 3, 1, 3);
    foot->addWidget(label2_[1], 1, 2);
    foot->addWidget(text1_[6], 1, 3);
    foot->addWidget(new QLabel(QStringLiteral(" Çek Sayısı "), listFace()), 1, 4);
    foot->addWidget(text1_[7], 1, 5);
    listLayout()->addLayout(foot);

    // Load: each step may fail and the next one goes on; the first and the last account
    // stand in the code boxes, the dates stay empty.
    try {
        // If opening fails, db_ stays null; if only reading the accounts fails, db_ is already set
        // and F5 still works. Either way the window opens, with the code boxes left empty.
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

void Listcek::listeleKey()
{
    // Without a usable range the run stops here, and the list built before is left as it was.
    const std::optional<RangeCriteria> range = criteria_->completeForRun(QDate::currentDate());
    if (!range)
        return;
    if (!db_) {
        showReportFailure(reportFailure(QStringLiteral("Şirket veritabanı açılamadı.")));
        return;
    }
    list_ = bordrolist::listele(*db_, kind_, *range);
    if (!list_.ok) {
        showReportFailure(list_.error);
        return;
    }
    // The boxes are read after completeForRun, so the display shows the criteria as completed. The
    // dates below come from the range itself, the one the query used.
    for (int i = 0; i < 4; ++i)
        text1_[i]->setText(text2_[i]->text().trimmed());
    text1_[4]->setText(dateText(range->firstDate));
    text1_[5]->setText(dateText(range->lastDate));
    text1_[6]->setText(QString::number(list_.bordros));
    text1_[7]->setText(QString::number(list_.cheques));
    text1_[8]->setText(sayibicim(list_.total));

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto date = [](const Value &v) { return storedDateText(v); };
    // The column titles are empty because the header is hidden. listRowChanged finds the account
    // by the field name "ckod", so that name must match there.
    const QList<ListColumn> cols = {
        listColumn(QStringLiteral("bno"), QString()),
        listColumn(QStringLiteral("tar"), QString(), Qt::AlignLeft | Qt::AlignVCenter, date),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ovad"), QString(), Qt::AlignLeft | Qt::AlignVCenter, date),
        listColumn(QStringLiteral("csay"), QString(), right),
        listColumn(QStringLiteral("tut"), QString(), right, listAmount),
    };
    // The model is told its row count from list_.bordros, so that count has to agree with the rows
    // the query returns.
    auto *model = new CursorModel(db_, list_.query, cols, list_.bordros, this);
    setListModel(model);
    // The new model is in the grid before the old one goes, so the grid is not left on a deleted
    // model. Without the delete, each F5 would leave another model alive until the window, its
    // parent, is destroyed. On the first run the pointer is null and nothing happens.
    delete model_.data();
    model_ = model;
    showList(-1);
}

// Only the display boxes are emptied; the criteria boxes are not touched here, so a range can be
// changed without typing it all again.
void Listcek::listEscape()
{
    for (QLineEdit *e : text1_)
        e->clear();
    showCriteria(text2_[0]);
}

void Listcek::listRowChanged(int row)
{
    // `cariadi`: a row whose account has no card shows no name.
    QString name;
    if (model_ && row >= 0 && db_) {
        try {
            name = accountName(*db_, model_->value(row, QStringLiteral("ckod")).toString()).value_or(QString());
        } catch (const DbError &) {
        }
    }
    // The box is set on every path, so a missing card, no current row or a read error blanks it
    // instead of leaving the previous row's name.
    adtext_->setText(name);
}

void Listcek::printReport()
{
    if (!db_ || !model_)
        return;
    // The heading comes from the display boxes and the rows from the model's query, so both
    // describe the same run.
    const DocumentPrintHeader header{text1_[0]->text(), text1_[1]->text(), text1_[2]->text(),
                                     text1_[3]->text(), text1_[4]->text(), text1_[5]->text()};
    PrintResult r;
    try {
        r = bordrolist::raporbas(printSurface(), *db_, kind_, model_->query(), header);
    } catch (const DbError &e) {
        // A database error is turned into a failed result, so it is reported at the same place as
        // a failure that raporbas returns.
        r = PrintResult::failure(reportFailure(e.message()));
    }
    if (!r)
        showReportFailure(r.message);
}

} // namespace melvork
