#include "cheques/bordrogrid.h"

#include "core/state.h"
#include "ui/listgrid.h"
#include "ui/look.h"

#include <QHeaderView>

#include <cstdlib>

namespace melvork::cheques {

namespace {

// Column widths in twips, as pixels at 15 twips a pixel.
constexpr int kWidths[] = {250, 2800, 2800, 1450, 1250, 1250, 1500, 900};
const char *const kTitles[] = {"D", " Asıl Borçlu", " Ciro Eden", " Çekin Bankası", "Çek No ", " Çekin Vadesi ",
                               "Çek Tutarı ", ""};
// The fields of the columns, which size them before a bordro is on screen (negative: digits):
// the letter, the drawer and the endorser (40), the bank (15), the cheque number, the due date
// and the amount. A name's letters are narrower than wide capitals on the whole: it shows
// whole in the room of four fifths of its characters.
constexpr int kFields[] = {1, 40 * 4 / 5, 40 * 4 / 5, 15 * 4 / 5, 10, -10, -14};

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
        if (c < kChequeColumns)
            setColumnField(this, c, std::abs(kFields[c]), kFields[c] < 0);
    }
    // A cheque takes the largest amount: its column shows it whole from the start, so that the
    // window keeps its width when the first row is written.
    setColumnWidest(this, ColAmount, kWidestAmount);
    setHorizontalHeaderLabels(titles);
    // A title stands over its column as the cells do: the amount right, the others left.
    for (int c = 0; c < columns; ++c)
        if (QTableWidgetItem *title = horizontalHeaderItem(c); title && c > ColD)
            title->setTextAlignment((c == ColAmount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The cheque's reference of the cheque-out grid is for the program alone.
    if (columns > ColRef)
        setColumnHidden(ColRef, true);
    setFont(windowFont());
    // The rows as high as those of every list; readable while the grid waits for the header.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setGridBackground(this, 0xFFFFFF);
    QPalette heads = horizontalHeader()->palette();
    heads.setColor(QPalette::Disabled, QPalette::ButtonText, heads.color(QPalette::Active, QPalette::ButtonText));
    horizontalHeader()->setPalette(heads);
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
