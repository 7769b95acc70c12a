#include "cheques/bordrogrid.h"

#include "core/state.h"
#include "ui/listgrid.h"
#include "ui/look.h"

#include <QHeaderView>

namespace melvork::cheques {

namespace {

// Column widths in twips, as pixels at 15 twips a pixel.
constexpr int kWidths[] = {250, 2800, 2800, 1450, 1250, 1250, 1500, 900};
const char *const kTitles[] = {"D", " Asıl Borçlu", " Ciro Eden", " Çekin Bankası", "Çek No ", " Çekin Vadesi ",
                               "Çek Tutarı ", ""};

} // namespace

BordroGridView::BordroGridView(int columns, QWidget *parent) : QTableWidget(kGridRows, columns, parent)
{
    setObjectName(QStringLiteral("flex"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        titles << QString::fromUtf8(kTitles[c]);
        setColumnWidth(c, kWidths[c] / 15);
    }
    setHorizontalHeaderLabels(titles);
    // The cheque's reference of the cheque-out grid is for the program alone.
    if (columns > ColRef)
        setColumnHidden(ColRef, true);
    setFont(windowFont());
    setCurrentCell(0, 0);
    fitColumns(this);
}

void BordroGridView::display(const BordroGrid &grid)
{
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                if (c == ColAmount)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                setItem(r, c, it);
            }
            it->setText(grid[r][c]);
        }
    }
}

int BordroGridView::gridRow() const
{
    return currentRow() < 0 ? 0 : currentRow();
}

void BordroGridView::setGridRow(int row)
{
    setCurrentCell(qBound(0, row, kGridRows - 1), 0);
}

} // namespace melvork::cheques
