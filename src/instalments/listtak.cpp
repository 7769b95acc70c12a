#include "instalments/listtak.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dates.h"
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

Listtak::Listtak(QWidget *parent)
    : InstalmentReportWindow(noteListKind(noteKind(g().formMode)).caption, accountcaller::ListtakFirst,
                             accountcaller::ListtakLast, parent),
      kind_(noteKind(g().formMode))
{
    setObjectName(QStringLiteral("listtak"));
    loadBackgroundPicture(this, QStringLiteral("rapor"));
    for (int i = 0; i < 7; ++i) {
        text2_[i] = resultBox();
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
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
    listLayout()->insertLayout(0, heads);
    // The customer's code and name stand under one heading.
    ColumnHeadings *titles = addColumnHeadings(
        listLayout(), 1, grid(),
        {QStringLiteral(" Tarih "), QStringLiteral(" Senet No"), QStringLiteral("Taksit Tutarı "),
         QStringLiteral("Ödenen Tutar "), QStringLiteral(" Satış No")});
    titles->add(QStringLiteral(" Müşteri Kodu ve Adı"), 5, 2);
    titles->add(QStringLiteral(" Durum"), 7);
    setGridBackground(grid(), 0xC0C0FF);
    auto *foot = new QGridLayout;
    const char *rows[] = {"Bekleyen Taksit Sayısı ve Tutarı ", "Tahsil Edilen Taksit Sayısı ve Tutarı ",
                          "Ödenmemiş Taksit Sayısı ve Tutarı ", "G E N E L  T O P L A M "};
    // Rows: waiting, collected, unpaid, general; the partial pair beside waiting, unpaid, general.
    const int partialOf[4] = {8, -1, 10, 12};
    for (int r = 0; r < 4; ++r) {
        foot->addWidget(new QLabel(QString::fromUtf8(rows[r]), listFace()), r, 0, Qt::AlignRight);
        foot->addWidget(text3_[r < 3 ? 2 * r : 6], r, 1);
        foot->addWidget(text3_[r < 3 ? 2 * r + 1 : 7], r, 2);
        if (partialOf[r] >= 0) {
            foot->addWidget(text3_[partialOf[r]], r, 4);
            foot->addWidget(text3_[partialOf[r] + 1], r, 5);
        }
    }
    auto *letters = new QLabel(QStringLiteral("K\nI\nS\nM\nİ"), listFace());
    foot->addWidget(letters, 0, 3, 4, 1);
    foot->setColumnStretch(0, 1);
    listLayout()->addLayout(foot);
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

    const auto names = list_.names;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto amount = [](const Value &v) { return v.isNull() ? QString() : sayibicim(v.toDouble()); };
    QList<ListColumn> cols = {
        listColumn(QStringLiteral("vad"), QString(), Qt::AlignLeft | Qt::AlignVCenter, storedDateText),
        listColumn(QStringLiteral("senn"), QString()),
        listColumn(QStringLiteral("tut"), QString(), right, amount),
        listColumn(QStringLiteral("odenen"), QString(), right, amount),
        listColumn(QStringLiteral("bno"), QString()),
        listColumn(QStringLiteral("ckod"), QString()),
        listColumn(QStringLiteral("ckod"), QString(), Qt::AlignLeft | Qt::AlignVCenter,
                   [names](const Value &v) { return names ? nameOf(*names, v.toString()) : QString(); }),
        listColumn(QStringLiteral("drm"), QString()),
    };
    auto *model = new CursorModel(db_, list_.query, cols, list_.count, this);
    auto *view = new NoteStateColumn(model, today, this);
    setListModel(view);
    delete view_.data();
    delete model_.data();
    model_ = model;
    view_ = view;
    const int twips[] = {900, 900, 1500, 1500, 800, 800, 3000, 1000};
    for (int i = 0; i < 8; ++i)
        grid()->setColumnWidth(i, twips[i] / 15);
    return true;
}

void Listtak::clearList()
{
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
