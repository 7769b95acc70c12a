#include "instalments/listtak.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dates.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace melvork::instalments {

namespace {

// The state column of the note lists, which depends on the due date as well as the state.
class NoteStateColumn : public QIdentityProxyModel
{
public:
    NoteStateColumn(CursorModel *source, const QDate &today, QObject *parent)
        : QIdentityProxyModel(parent), notes_(source), today_(today)
    {
        setSourceModel(source);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == kStateColumn && role == Qt::DisplayRole && notes_)
            return noteStateText(notes_->value(index.row(), QStringLiteral("drm")).toString(),
                                 notes_->value(index.row(), QStringLiteral("vad")), today_);
        return QIdentityProxyModel::data(index, role);
    }
    static constexpr int kStateColumn = 7;

private:
    QPointer<CursorModel> notes_;
    QDate today_;
};

} // namespace

namespace {

// The column of the customer's name (with the phone in the unpaid list).
constexpr int kNameColumn = 6;

// The list's columns: the due date, number, amount and paid amount of the note, its sale, the
// customer's code and name (from `names`, with the phone in the unpaid list; none before the
// first run) and the state (NoteStateColumn).
QList<ListColumn> noteColumns(int kind, std::shared_ptr<const AccountNames> names)
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto amount = [](const Value &v) { return v.isNull() ? QString() : sayibicim(v.toDouble()); };
    QList<ListColumn> cols = {
        listColumn(QStringLiteral("vad"), QString(), left, storedDateText),
        listColumn(QStringLiteral("senn"), QString()),
        listColumn(QStringLiteral("tut"), QString(), right, amount),
        listColumn(QStringLiteral("odenen"), QString(), right, amount),
        listColumn(QStringLiteral("bno"), QString()),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ckod"), QString(), left,
                   [names](const Value &v) { return names ? nameOf(*names, v.toString()) : QString(); }),
        listColumn(QStringLiteral("drm"), QString()),
    };
    // The name as the card holds it, in the unpaid list with "-" and the phone; the longest
    // state text.
    const TableDecl &accounts = *companyTable(tables::cari);
    cols[kNameColumn].chars = accounts.field(QStringLiteral("adi"))->size;
    if (kind == 4)
        cols[kNameColumn].chars += 1 + accounts.field(QStringLiteral("tel"))->size;
    cols[7].chars = QStringLiteral("Ödenmemiş").size();
    return cols;
}

} // namespace

Listtak::Listtak(QWidget *parent)
    : InstalmentReportWindow(noteListKind(noteKind(g().formMode)).caption, accountcaller::ListtakFirst,
                             accountcaller::ListtakLast, parent),
      kind_(noteKind(g().formMode))
{
    setObjectName(QStringLiteral("listtak"));
    loadBackgroundPicture(this, QStringLiteral("rapor"));
    // The criteria of the list: the customers' codes and names, the dates, the report's date.
    const TableDecl &accounts = *companyTable(tables::cari);
    for (int i = 0; i < 7; ++i) {
        text2_[i] = resultBox();
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        if (i < 4)
            showsField(text2_[i], *accounts.field(QString::fromLatin1(i % 2 ? "adi" : "kod")));
        else
            showsDate(text2_[i]);
        keepAtField(text2_[i]);
    }
    for (int i = 0; i < 14; ++i) {
        text3_[i] = resultBox(Qt::AlignRight);
        text3_[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
    }
    auto *heads = new QGridLayout;
    heads->addWidget(new QLabel(QStringLiteral("İlk Müşteri "), listFace()), 0, 0);
    heads->addWidget(text2_[0], 0, 1);
    heads->addWidget(text2_[1], 0, 2);
    heads->addWidget(new QLabel(QStringLiteral("Son Müşteri "), listFace()), 1, 0);
    heads->addWidget(text2_[2], 1, 1);
    heads->addWidget(text2_[3], 1, 2);
    heads->addWidget(new QLabel(QStringLiteral("İlk Tarih "), listFace()), 0, 3);
    heads->addWidget(text2_[4], 0, 4);
    heads->addWidget(new QLabel(QStringLiteral("Son Tarih "), listFace()), 1, 3);
    heads->addWidget(text2_[5], 1, 4);
    heads->addWidget(new QLabel(QStringLiteral("Rapor Tarihi"), listFace()), 0, 5);
    heads->addWidget(text2_[6], 1, 5);
    heads->setColumnStretch(6, 1);
    listLayout()->insertLayout(0, heads);
    showColumns(noteColumns(kind_, nullptr), *companyTable(tables::takhar));
    // The customer's code and name stand under one heading.
    ColumnHeadings *titles = addColumnHeadings(
        listLayout(), 1, grid(),
        {QStringLiteral(" Tarih "), QStringLiteral(" Senet No"), QStringLiteral("Taksit Tutarı "),
         QStringLiteral("Ödenen Tutar "), QStringLiteral(" Satış No")});
    titles->add(QStringLiteral(" Müşteri Kodu ve Adı"), 5, 2);
    titles->add(QStringLiteral(" Durum"), 7);
    setGridBackground(grid(), 0xC0C0FF);
    // Rows: waiting, collected, unpaid, general. The count stands under the notes' numbers, the
    // amount under the notes' amounts; the notes paid in part as a pair of their own read the
    // same way, their count left and their paid amount right; the letters "KISMİ" stand one
    // under the other at the left of the partial figures, down the four rows.
    auto *foot = new ColumnFooter(grid(), listFace());
    const char *rows[] = {"Bekleyen Taksit Sayısı ve Tutarı ", "Tahsil Edilen Taksit Sayısı ve Tutarı ",
                          "Ödenmemiş Taksit Sayısı ve Tutarı ", "G E N E L  T O P L A M "};
    const int partialOf[4] = {8, -1, 10, 12};
    for (int r = 0; r < 4; ++r) {
        foot->addCaption(new QLabel(QString::fromUtf8(rows[r]), listFace()), r);
        foot->add(text3_[r < 3 ? 2 * r : 6], 1, 1, r);
        foot->add(text3_[r < 3 ? 2 * r + 1 : 7], 2, 1, r);
        if (partialOf[r] >= 0) {
            foot->add(text3_[partialOf[r]], 3, 1, r);
            foot->add(text3_[partialOf[r] + 1], 4, 1, r);
        }
    }
    auto *letters = new QLabel(QStringLiteral("K\nI\nS\nM\nİ"), listFace());
    letters->setObjectName(QStringLiteral("Frame1"));
    letters->setAlignment(Qt::AlignCenter);
    foot->add(letters, 3, 1, 0, 4);
    // The current note's customer whole, under the name column, which narrows on a screen too
    // small for every column (with the phone, the unpaid list's does).
    adtext_ = resultBox();
    adtext_->setObjectName(QStringLiteral("adtext"));
    foot->add(new QLabel(QStringLiteral("Müşteri Adı"), listFace()), 5, 1, 0);
    foot->add(adtext_, 6, 2, 0);
    listLayout()->addWidget(foot);
    showCriteria(criteriaBox(0));
}

bool Listtak::runList(const InstalmentCriteria &c)
{
    const QDate today = QDate::currentDate();
    NoteList list = noteList(*db_, kind_, c, today);
    if (!list.ok) {
        showReportFailure(list.error);
        return false;
    }
    list_ = list;
    for (int i = 0; i < 4; ++i)
        text2_[i]->setText(criteriaBox(i)->text().trimmed());
    text2_[4]->setText(dateText(c.firstDate));
    text2_[5]->setText(dateText(c.lastDate));
    text2_[6]->setText(dateText(today));
    const std::array<QString, 14> totals = noteTotalsTexts(list_);
    for (int i = 0; i < 14; ++i)
        text3_[i]->setText(totals[size_t(i)]);

    auto *model = new CursorModel(db_, list_.query, noteColumns(kind_, list_.names), list_.count, this);
    auto *view = new NoteStateColumn(model, today, this);
    setListModel(view);
    delete view_.data();
    delete model_.data();
    model_ = model;
    view_ = view;
    return true;
}

void Listtak::listRowChanged(int row)
{
    const QAbstractItemModel *m = grid()->model();
    adtext_->setText(m && row >= 0 ? m->index(row, kNameColumn).data().toString() : QString());
}

void Listtak::clearList()
{
    adtext_->clear();
    for (QLineEdit *e : text2_)
        e->clear();
    for (QLineEdit *e : text3_)
        e->clear();
    setListModel(nullptr);
    delete view_.data();
    delete model_.data();
    list_ = NoteList();
}

void Listtak::printReport()
{
    if (!db_)
        return;
    const PrintJobName job(windowTitle());
    PrintResult r;
    try {
        const NotePrintHeader header{text2_[0]->text(), text2_[1]->text(), text2_[2]->text(), text2_[3]->text(),
                                     text2_[4]->text(), text2_[5]->text(), text2_[6]->text()};
        r = taksityaz(printSurface(), kind_, model_ ? noteRows(*db_, list_) : std::vector<ListedNote>{}, header);
    } catch (const DbError &e) {
        r = PrintResult::failure(reportFailure(e.message()));
    }
    if (!r)
        refuse(r.message);
}

void openNoteList()
{
    showWindow<Listtak>();
}

} // namespace melvork::instalments
