// What the kit's windows look like: a disabled card list keeps its rows readable, the program
// has its own icon, and the control with the focus shows it.
#include "common/tempcompany.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/vbcolor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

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

// After Enter in "Fatura No" the invoice-type list had the focus with no mark, and so had the
// focused "K A Y D E T" of the workbook imports. A list box, a button, a check box and an option
// button with the focus now show a frame in the focus colour, also where the program gave them
// the focus (no key moved it); a box keeps its focus colours instead.
TEST(Look, AListBoxAndAButtonWithTheFocusShowAMark)
{
    installFocusMarks();
    QWidget window;
    auto *lay = new QVBoxLayout(&window);
    auto *list = new QComboBox(&window);
    list->addItems({QStringLiteral("Açık"), QStringLiteral("Kapalı")});
    auto *button = new QPushButton(QStringLiteral("K A Y D E T"), &window);
    auto *check = new QCheckBox(QStringLiteral("Tevkifat Uygula"), &window);
    auto *option = new QRadioButton(QStringLiteral("Tamamı"), &window);
    // An empty grid with the focus showed no mark of it either.
    auto *grid = new QTableWidget(0, 3, &window);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *elsewhere = new QLineEdit(&window);
    for (QWidget *w : std::initializer_list<QWidget *>{list, button, check, option, grid, elsewhere})
        lay->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QColor mark = vbColor(focuscolor::Back);
    // Pixels of the focus colour in the widget's picture.
    const auto marked = [&](QWidget *w) {
        const QImage image = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == mark)
                    ++n;
        return n;
    };
    for (QWidget *w : std::initializer_list<QWidget *>{list, button, check, option, grid}) {
        elsewhere->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(marked(w), 0) << w->metaObject()->className();
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
        // A frame around the control or its caption, at least as long as its height twice.
        EXPECT_GE(marked(w), 2 * kFocusMarkWidth * w->height()) << w->metaObject()->className();
    }
}
