// The report kit: criteria completed with the report's defaults, code lookups and pickers by
// keys, the faces and the list's keys.
#include "common/tempcompany.h"
#include "core/state.h"
#include "platform/messages.h"
#include "ui/reportwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

const QDate kToday(2026, 12, 14);

} // namespace

TEST(ReportCriteria, CompletesWithDefaultsOrRefuses)
{
    struct Case
    {
        RangeTexts in;
        bool accepted;
        RangeTexts out;
        QDate first, last;
        bool all;
    };
    const Case cases[] = {
        // Both dates empty: the clock's year; an emptied code box: every code.
        {{"120", "", "", ""}, true, {"0000000000", "9999999999", "01.01", "31.12"}, {2026, 1, 1}, {2026, 12, 31}, true},
        {{"1", "2", "05.03.2020", "06.03.2020"}, true, {"1", "2", "05.03.2020", "06.03.2020"}, {2020, 3, 5}, {2020, 3, 6}, false},
        // One date box empty, or a partial date: refused; the code defaults stay.
        {{"", "", "05.03.2020", ""}, false, {"0000000000", "9999999999", "05.03.2020", ""}, {}, {}, true},
        {{"A", "B", "05.03.20", "06.03.2020"}, false, {"A", "B", "05.03.20", "06.03.2020"}, {}, {}, false},
    };
    for (const Case &c : cases) {
        RangeTexts t = c.in;
        const auto r = completeRange(t, kToday);
        EXPECT_EQ(r.has_value(), c.accepted) << c.in.firstDate.toStdString();
        EXPECT_EQ(t.firstCode, c.out.firstCode);
        EXPECT_EQ(t.lastCode, c.out.lastCode);
        EXPECT_EQ(t.firstDate, c.out.firstDate);
        EXPECT_EQ(t.lastDate, c.out.lastDate);
        if (r) {
            EXPECT_EQ(r->firstDate, c.first);
            EXPECT_EQ(r->lastDate, c.last);
            EXPECT_EQ(r->allCodes, c.all);
        }
    }
}

namespace {

class KitWindow : public ReportWindow
{
public:
    ReportCriteria criteria{this, true};
    QLineEdit *code[2];
    QLineEdit *name[2];
    QLineEdit *date[2];
    QStandardItemModel model{0, 2};
    int printed = 0;
    int picked = -1;

    KitWindow() : ReportWindow(QStringLiteral("Deneme"))
    {
        for (int i = 0; i < 2; ++i) {
            code[i] = new QLineEdit(criteriaFace());
            name[i] = new QLineEdit(criteriaFace());
            criteriaLayout()->addWidget(code[i]);
            criteriaLayout()->addWidget(name[i]);
            criteria.addCode(code[i], name[i], 5 + i);
        }
        for (int i = 0; i < 2; ++i) {
            date[i] = new QLineEdit(criteriaFace());
            criteriaLayout()->addWidget(date[i]);
            criteria.addDate(date[i]);
        }
        criteria.setLookup([](const QString &c) -> std::optional<FoundCard> {
            if (c.compare(QStringLiteral("a1"), Qt::CaseInsensitive) == 0)
                return FoundCard{QStringLiteral("A1"), QStringLiteral("Birinci")};
            return std::nullopt;
        });
        criteria.setPicker([this](int caller, const QString &) { picked = caller; });
        criteria.setNotFoundText(QStringLiteral("Yok."));
        setListModel(&model);
    }

    using ReportWindow::setListModel;

protected:
    void printReport() override { ++printed; }
};

// 95 rows given ten at a time as the grid reaches them.
class FetchingModel : public QStandardItemModel
{
public:
    bool canFetchMore(const QModelIndex &parent) const override { return !parent.isValid() && rowCount() < 95; }
    void fetchMore(const QModelIndex &parent) override
    {
        for (int i = 0; i < 10 && canFetchMore(parent); ++i)
            appendRow(new QStandardItem(QString::number(rowCount())));
    }
};

} // namespace

TEST(ReportWindowKit, LookupsPickersFacesAndListKeys)
{
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    KitWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.code[0]->setFocus();

    // Enter on an unknown code: the message, the name emptied, the focus stays.
    w.name[0]->setText(QStringLiteral("eski"));
    QTest::keyClicks(w.code[0], QStringLiteral("zz"));
    QTest::keyClick(w.code[0], Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Yok."));
    EXPECT_TRUE(w.name[0]->text().isEmpty());
    EXPECT_TRUE(w.code[0]->hasFocus());
    // A known code typed in small letters: the code as its card stores it, which the report's
    // header and printout take, its name, on to the next box.
    w.code[0]->setText(QStringLiteral("a1"));
    QTest::keyClick(w.code[0], Qt::Key_Return);
    EXPECT_EQ(w.code[0]->text(), QStringLiteral("A1"));
    EXPECT_EQ(w.name[0]->text(), QStringLiteral("Birinci"));
    EXPECT_TRUE(w.code[1]->hasFocus());
    // F5 looks the codes up again: the range runs on them as stored.
    w.code[0]->setText(QStringLiteral("a1"));
    w.code[1]->setText(QStringLiteral(" a1"));
    const std::optional<RangeCriteria> range = w.criteria.completeForRun(QDate(2026, 12, 16));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->firstCode, QStringLiteral("A1"));
    EXPECT_EQ(range->lastCode, QStringLiteral("A1"));
    EXPECT_EQ(w.code[1]->text(), QStringLiteral("A1"));
    QTest::keyClick(w.code[1], Qt::Key_F9);
    EXPECT_EQ(w.picked, 6);
    // A code typed without Enter keeps the old name until the names are looked up again.
    w.code[0]->setText(QStringLiteral("b2"));
    w.criteria.refreshNames();
    EXPECT_TRUE(w.name[0]->text().isEmpty());

    // The list: F5 without rows asks nothing; with rows it asks, and only Yes prints.
    w.showList();
    EXPECT_FALSE(w.criteriaFace()->isVisible());
    EXPECT_TRUE(w.grid()->hasFocus());
    msgs.clear();
    QTest::keyClick(w.grid(), Qt::Key_F5);
    EXPECT_EQ(msgs.count(), 0);
    w.model.appendRow({new QStandardItem("1"), new QStandardItem("x")});
    w.model.appendRow({new QStandardItem("2"), new QStandardItem("y")});
    msgs.answer({mbr::No, mbr::Yes});
    QTest::keyClick(w.grid(), Qt::Key_F5);
    EXPECT_EQ(w.printed, 0);
    QTest::keyClick(w.grid(), Qt::Key_F5);
    EXPECT_EQ(w.printed, 1);
    EXPECT_EQ(msgs.last().style, 20);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Rapor Yazıcıya Gönderilecek.\nOnaylıyor musunuz?"));
    QTest::keyClick(w.grid(), Qt::Key_Home);
    EXPECT_EQ(w.grid()->currentIndex().row(), 0);
    QTest::keyClick(w.grid(), Qt::Key_End);
    EXPECT_EQ(w.grid()->currentIndex().row(), 1);
    // Esc: back to the criteria over the disabled list.
    QTest::keyClick(w.grid(), Qt::Key_Escape);
    EXPECT_FALSE(w.showingList());
    EXPECT_FALSE(w.listFace()->isEnabled());
}

TEST(ReportWindowKit, EndReachesTheLastRowOfRowsGivenAsTheGridReachesThem)
{
    FetchingModel rows;
    rows.fetchMore(QModelIndex());
    KitWindow w;
    w.setListModel(&rows);
    w.show();
    w.showList();
    QTest::keyClick(w.grid(), Qt::Key_End);
    EXPECT_EQ(rows.rowCount(), 95);
    EXPECT_EQ(w.grid()->currentIndex().row(), 94);
}

TEST(ReportKitSums, SumsOrTheReportsFailure)
{
    test::TempCompany company;
    const Query cards("cari");
    QString error;
    const auto sums = reportSums(*company.db, cards, {QStringLiteral("brc"), QStringLiteral("alc")}, error);
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ(*sums, (std::vector<double>{0, 0}));
    EXPECT_TRUE(error.isEmpty());

    // A field the file does not have: nothing, and the report's message with the engine's text.
    QString errors[2];
    const std::optional<std::vector<double>> failed[] = {
        reportSums(*company.db, cards, {QStringLiteral("brc"), QStringLiteral("yok")}, errors[0]),
        reportSums(*company.db, cards, std::vector<Recordset::SumTerm>{{QStringLiteral("yok"), QString(), false}},
                   errors[1]),
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(failed[i].has_value());
        EXPECT_TRUE(errors[i].startsWith(QStringLiteral("Rapor hazırlanamadı.\n\n"))) << errors[i].toStdString();
        EXPECT_GT(errors[i].size(), QStringLiteral("Rapor hazırlanamadı.\n\n").size());
    }
}
