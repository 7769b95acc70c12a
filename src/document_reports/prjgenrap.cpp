#include "document_reports/prjgenrap.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace melvork {

Prjgenrap::Prjgenrap(QWidget *parent) : WorkingWindow(parent), kind_(g().formMode == 2 ? 2 : 1)
{
    setUp(QStringLiteral("prjgenrap"),
          kind_ == 2 ? QStringLiteral("Proje Gelir ve Gider Hareketleri Raporu")
                     : QStringLiteral("Proje Toplam Genel Gelir ve Gider Raporu"),
          QString(), std::nullopt);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, vbColor(0xD9C2B7));
    setPalette(back);
    auto *layout = new QGridLayout(this);
    auto *monthCaption = new QLabel(QStringLiteral("Ay Seçiniz "), this);
    auto *projectCaption = new QLabel(QStringLiteral("Proje Kodu Seçiniz "), this);
    for (QLabel *l : {monthCaption, projectCaption}) {
        l->setFont(windowFont(8.25, true));
        setCaptionBackground(l, 0x8080FF);
    }
    ayName_ = new QComboBox(this);
    ayName_->setObjectName(QStringLiteral("AyName"));
    ayName_->addItems(projectMonths());
    ayName_->setCurrentIndex(-1);
    chooseByTyping(ayName_); // a month typed by its name or number
    projeName_ = new QComboBox(this);
    projeName_->setObjectName(QStringLiteral("ProjeName"));
    for (QComboBox *c : {ayName_, projeName_}) {
        c->setFont(windowFont(9.75, true));
        setIdleBackground(c);
    }
    command1_ = new QPushButton(QStringLiteral("R A P O R"), this);
    layout->addWidget(monthCaption, 0, 0);
    layout->addWidget(ayName_, 0, 1);
    layout->addWidget(projectCaption, 0, 2);
    layout->addWidget(projeName_, 0, 3);
    layout->addWidget(command1_, 0, 4);
    notice_ = new QLabel(this);
    notice_->hide();
    layout->addWidget(notice_, 1, 0, 1, 5);

    flex_ = new QTableView(this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex_->verticalHeader()->hide();
    flex_->setFont(windowFont(9.75));
    setListRows(flex_);
    flex_->horizontalHeader()->setFont(windowFont(8.25, true));
    model_ = new ReportRowsModel(6, this);
    model_->setHeaders({QStringLiteral("Ay"), QStringLiteral("Proje Kodu"), QStringLiteral("Açıklama"),
                        QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Kar/Zarar")});
    for (int c = 3; c < 6; ++c)
        model_->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Each column as wide as its field before a run: the month's name (the year) or the date,
    // the project (with its description in the month table), its description, the amounts.
    const int projectChars = kind_ == 1 ? 15 + 1 + 40 : 15;
    const int chars[] = {kind_ == 1 ? 7 : -10, projectChars, 40, -17, -17, -17};
    for (int c = 0; c < 6; ++c)
        model_->setFieldChars(c, chars[c]);
    flex_->setModel(model_);
    const int widths[] = {1400, 2250, 3500, 1700, 1700, 1700};
    for (int c = 0; c < 6; ++c)
        flex_->setColumnWidth(c, widths[c] / 15); // twips to pixels at 96 dpi
    fitColumns(flex_);
    layout->addWidget(flex_, 2, 0, 1, 5);
    // Under the grid: the current row's project and description whole, as the columns may
    // give way to keep the amounts in view; the totals under the income, expense and profit
    // columns.
    auto *totals = new ColumnFooter(flex_, this);
    for (int i = 0; i < 3; ++i) {
        text1_[i] = readOnlyBox(this, Qt::AlignRight);
        text1_[i]->setFont(windowFont(9.75, true));
        totals->add(text1_[i], 3 + i);
    }
    QLabel *rowCaptions[] = {new QLabel(QStringLiteral("Proje Kodu"), this), new QLabel(QStringLiteral("Açıklama"), this)};
    for (QLabel *l : rowCaptions)
        l->setFont(windowFont(8.25, true));
    for (int i = 0; i < 2; ++i) {
        rowText_[i] = readOnlyBox(this);
        rowText_[i]->setObjectName(i == 0 ? QStringLiteral("RowProject") : QStringLiteral("RowDescription"));
        rowText_[i]->setMaxLength(i == 0 ? projectChars : 40);
        totals->addCaption(rowCaptions[i], i);
        totals->add(rowText_[i], 0, 3, i);
    }
    layout->addWidget(totals, 3, 0, 1, 5);

    // Load: the projects in code order behind "Tamamı"; without a project there is nothing
    // to report and the window says so.
    try {
        if (openCompany())
            entries_ = projectEntries(*db_);
    } catch (const DbError &) {
    }
    if (!entries_.empty()) {
        projeName_->addItem(QStringLiteral("Tamamı"));
        for (const ProjectEntry &e : entries_)
            projeName_->addItem(e.text());
    } else {
        notice_->setText(QStringLiteral("Kayıtlı proje bulunamadı: rapor için önce proje tanımlayınız."));
        notice_->show();
        projeName_->setEnabled(false);
    }
    projeName_->setCurrentIndex(-1);
    model_->setRows(std::vector<QStringList>(entries_.size()));
    connect(ayName_, &QComboBox::currentIndexChanged, this, &Prjgenrap::updateButton);
    connect(projeName_, &QComboBox::currentIndexChanged, this, &Prjgenrap::updateButton);
    connect(command1_, &QPushButton::clicked, this, &Prjgenrap::run);
    connect(flex_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { showRow(now.isValid() ? now.row() : -1); });
    updateButton();
    ayName_->setFocus();
    resize(860, 480);
}

void Prjgenrap::showRow(int row)
{
    for (int i = 0; i < 2; ++i)
        rowText_[i]->setText(row >= 0 && row < model_->rowCount() ? model_->row(row).value(1 + i) : QString());
}

void Prjgenrap::updateButton()
{
    command1_->setEnabled(db_ && ayName_->currentIndex() >= 0 && projeName_->currentIndex() >= 0);
}

void Prjgenrap::showRows(std::vector<QStringList> rows)
{
    // The month table keeps a row for every project; the rows after the last one filled stay
    // empty.
    if (kind_ == 1 && rows.size() < entries_.size())
        rows.resize(entries_.size());
    model_->setRows(std::move(rows));
    // The first row is the current one, its project shown under the grid.
    if (model_->rowCount() > 0)
        flex_->setCurrentIndex(model_->index(0, 0));
    showRow(flex_->currentIndex().isValid() ? flex_->currentIndex().row() : -1);
}

void Prjgenrap::run()
{
    if (!command1_->isEnabled())
        return;
    const std::optional<int> month = projectMonthOfText(ayName_->currentText());
    const int entry = projeName_->currentIndex();
    if (!month || entry < 0)
        return;
    ProjectChoice choice;
    choice.month = *month;
    choice.year = workingYearNumber(); // the company's own year, as the VAT report's month
    if (entry > 0)
        choice.project = entries_[size_t(entry - 1)].code;
    const ProjectReport r = prjgenrap(*db_, kind_, choice, entries_, g().workingYear.value());
    if (!r.ok) {
        showRows({});
        for (QLineEdit *e : text1_)
            e->clear();
        refuse(r.error);
        return;
    }
    showRows(r.rows);
    const QStringList totals = r.totals();
    for (int i = 0; i < 3; ++i)
        text1_[i]->setText(totals[i]);
}

} // namespace melvork
