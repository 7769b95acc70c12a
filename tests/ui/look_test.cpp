// What the kit's windows look like: a disabled card list keeps its rows readable, and the
// program has its own icon.
#include "common/tempcompany.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace melvork;

namespace {

// Pixels of `image` inside `r` that stand out from `back` as text does.
int inkPixels(const QImage &image, const QRect &r, const QColor &back)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - qGray(back.rgb())) > 60)
                ++n;
    return n;
}

} // namespace

// A list whose card is open is disabled; every row stays painted, not only the current one.
TEST(Look, DisabledListKeepsEveryRowReadable)
{
    test::TempCompany company;
    {
        auto rs = company.table(QStringLiteral("cari"));
        for (const char *code : {"C1", "C2", "C3"}) {
            rs->addNew();
            rs->setValue(QStringLiteral("kod"), QString::fromLatin1(code));
            rs->setValue(QStringLiteral("adi"), QStringLiteral("Deneme Ticaret Anonim Şirketi"));
            rs->update();
        }
    }
    ListConfig c;
    c.name = QStringLiteral("liste");
    c.table = QStringLiteral("cari");
    c.columns = {listColumn(QStringLiteral("kod"), QStringLiteral("Kodu")),
                 listColumn(QStringLiteral("adi"), QStringLiteral("Adı"))};
    c.columnTwips = {1200, 4000};
    ListWindow w(c);
    w.resize(500, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.currentRow(), 2);

    w.setEnabled(false);
    QApplication::processEvents();
    QTableView *grid = w.grid();
    const QImage shot = grid->viewport()->grab().toImage();
    const QColor back = grid->palette().color(QPalette::Disabled, QPalette::Base);
    for (int row : {0, 1}) {
        const QRect cell = grid->visualRect(w.model()->index(row, 1)).adjusted(1, 1, -1, -1);
        EXPECT_GT(inkPixels(shot, cell, back), 20) << "row " << row << " is painted blank";
    }
}

TEST(Look, ProgramIconIsItsOwn)
{
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes().size(), 4);
    EXPECT_FALSE(icon.pixmap(32).isNull());
}
