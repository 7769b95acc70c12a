/*
 * Lists account cards with their debit, credit and balance, chosen by balance state and optionally
 * by group, with grand totals below and a printout. The form mode, taken from the global state at
 * construction, decides the flow: modes 1, 2 and 4 start at the criteria and return to them on
 * Escape, while mode 3 lists straight from the constructor and closes on Escape. A run leaves its
 * query and option behind, and printing works from those, not from the criteria as they stand
 * later.
 */
#include "account_reports/mgenrap.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/tables.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/movementlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace melvork {

namespace {

// The list's columns: the card's code and name, its debit, credit and balance, each a card's
// total and as wide as the largest one.
QList<ListColumn> statusColumns()
{
    const auto total = [](const char *f) { return amountColumn(QString::fromLatin1(f), QString(), kWidestTotal); };
    return {listColumn(QStringLiteral("kod"), QString()), listColumn(QStringLiteral("adi"), QString()), total("brc"),
            total("alc"), total("bak")};
}

} // namespace

// The mode is held within 1 to 4, so 0 becomes 1 and 9 becomes 4. The caption works it out for
// itself because the base class is built before formMode_ is set.
Mgenrap::Mgenrap(QWidget *parent)
    : ReportWindow(statusCaption(qBound(1, int(g().formMode), 4)), parent), formMode_(qBound(1, int(g().formMode), 4))
{
    loadBackgroundPicture(this, QStringLiteral("cari"));
    auto *frame = new QWidget(criteriaFace());
    auto *form = new QGridLayout(frame);
    const char *options[] = {"Tamamı", "Borç Bakiyesi Verenler", "Alacak Bakiyesi Verenler", "Kapalı Hesaplar",
                             "Hiç Çalışmamış Hesaplar"};
    // A button's index is its value: chosenOption() casts it to BalanceOption, so the order of
    // these captions must match that enum.
    for (int k = 0; k < 5; ++k) {
        dursec_[k] = new QRadioButton(QString::fromUtf8(options[k]), frame);
        dursec_[k]->installEventFilter(this);
        form->addWidget(dursec_[k], k, 0);
    }
    dursec_[0]->setChecked(true);
    grupbak_ = new QCheckBox(QStringLiteral("Müşteri Grupları"), frame);
    grupbak_->installEventFilter(this);
    form->addWidget(grupbak_, 0, 1);
    grupbox_ = new QComboBox(frame);
    grupbox_->installEventFilter(this);
    form->addWidget(grupbox_, 1, 1);
    criteriaLayout()->addWidget(frame);

    QStringList titles;
    for (const char *t : {" Kodu", " Müşteri Adı", "Toplam Borç Tutarı ", "Toplam Alacak Tutarı ", "Bakiye "})
        titles << QString::fromUtf8(t);
    showColumns(statusColumns(), *companyTable(tables::cari));
    addColumnHeadings(listLayout(), 0, grid(), titles);
    // The totals under the debit, credit and balance columns.
    auto *foot = new ColumnFooter(grid(), listFace());
    foot->addCaption(new QLabel(QStringLiteral("Genel Toplam "), listFace()));
    for (int i = 0; i < 3; ++i) {
        // The boxes stand under grid columns 2 to 4, so text1_[0] is the debit, text1_[1] the
        // credit and text1_[2] the balance.
        text1_[i] = static_cast<QLineEdit *>(foot->add(readOnlyBox(listFace(), Qt::AlignRight), 2 + i));
        // Room for the widest total, so that the window keeps its width when the totals come.
        text1_[i]->setMinimumWidth(boxWidthForWidest(text1_[i], kWidestTotal));
    }
    listLayout()->addWidget(foot);

    // This single entry stays when the company does not open or reading its groups throws, so the
    // box has something to choose.
    groups_ = {{QStringLiteral("Grup Yok"), QStringLiteral("gr1")}};
    try {
        if (openCompany())
            groups_ = statusGroups(*db_);
    } catch (const DbError &) {
    }
    // Added in the order of groups_, because genellistele() finds the chosen group by the box's
    // index.
    for (const GroupEntry &e : groups_)
        grupbox_->addItem(e.code);
    grupbox_->setCurrentIndex(0);

    // This comes last because listing fills the totals boxes and reads the groups and the database
    // set up above.
    if (formMode_ == 3) {
        criteriaFace()->hide();
        genellistele();
    } else {
        showCriteria(dursec_[0]);
    }
}

BalanceOption Mgenrap::chosenOption() const
{
    for (int k = 0; k < 5; ++k)
        if (dursec_[k]->isChecked())
            return BalanceOption(k);
    return BalanceOption::All;
}

void Mgenrap::genellistele()
{
    StatusCriteria c;
    c.formMode = formMode_;
    // The option is kept for printReport(), as the buttons may be changed after the run.
    c.option = runOption_ = chosenOption();
    c.byGroup = grupbak_->isChecked();
    const int gi = grupbox_->currentIndex();
    // An index of -1, when nothing is selected, leaves the group at its default.
    if (gi >= 0 && gi < int(groups_.size()))
        c.group = groups_[size_t(gi)];
    // Emptied before the first possible failure, so that a failed run does not leave the previous
    // run's totals standing.
    for (QLineEdit *e : text1_)
        e->clear();
    if (!db_) {
        showReportFailure(reportmsg::noCompany());
        return;
    }
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    report_ = melvork::genellistele(*db_, c);
    if (!report_.ok) {
        showReportFailure(report_.error);
        return;
    }
    // Each total with its sign, as the rows show theirs.
    text1_[0]->setText(formatAmount(report_.debit));
    text1_[1]->setText(formatAmount(report_.credit));
    text1_[2]->setText(formatAmount(report_.balance));
    const QList<ListColumn> cols = statusColumns();
    auto *model = new CursorModel(db_, report_.query, cols, this);
    setListModel(model);
    // The old model is deleted only after the grid has been given the new one, so the grid is not
    // left on a deleted model.
    delete model_.data();
    model_ = model;
    showList(-1);
}

void Mgenrap::listEscape()
{
    if (formMode_ == 3) {
        close();
        return;
    }
    for (QLineEdit *e : text1_)
        e->clear();
    showCriteria(dursec_[0]);
}

void Mgenrap::printReport()
{
    if (!db_)
        return;
    // The query of the last run is used again, so the printout keeps that run's selection, while
    // the date is that of the printing.
    printReportRows(
        windowTitle(), [&] { return genelyaz(printSurface(), *db_, report_.query, formMode_, runOption_, QDate::currentDate()); });
}

bool Mgenrap::eventFilter(QObject *watched, QEvent *event)
{
    std::vector<QObject *> options(std::begin(dursec_), std::end(dursec_));
    options.push_back(grupbak_);
    options.push_back(grupbox_);
    // FormMode 3 lists at once, without criteria to run again.
    if (reportOptionKey(watched, event, options, this, [this] {
            if (formMode_ != 3)
                genellistele();
        }))
        return true;
    return ReportWindow::eventFilter(watched, event);
}

} // namespace melvork
