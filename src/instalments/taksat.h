#pragma once
// The instalment sale window `taksat` ("Satış İşlemi"): the number, date, customer,
// description, instalment count, first due date and down payment entered one box at a time,
// the lines in a grid with a floating cell editor, an optional discount (F4); F3 saves, F6
// cancels the loaded sale, Esc drops the sale on screen. The sale lives in a plain
// InstalmentSale that the save and the cancel read.
#include "instalments/instalmentsale.h"
#include "ui/editorgrid.h"
#include "ui/workingwindow.h"

#include <QList>

#include <memory>

class QLineEdit;

namespace melvork {
class BoxArray;
class Database;
class EditorGrid;
class NumberMending;
} // namespace melvork

namespace melvork::instalments {

class Taksat : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Taksat(QWidget *parent = nullptr);
    ~Taksat() override;

    QLineEdit *text1(int i) const { return text1_.value(i); }
    QLineEdit *fadi() const { return fadi_; }
    QLineEdit *iskonto() const { return iskonto_; }
    EditorGrid *flex() const { return flex_; }
    const InstalmentSale &sale() const { return sale_; }

private:
    void build();
    void pullBoxes();
    void pushBoxes();
    void pushGrid();
    void focusBox(int from, int to);
    void disableHeader();
    bool headerKey(int box, int key);
    void headerEnter(int box);
    // The number box opened again after the save refused a new number, and its keys meanwhile.
    void mendNumber();
    void startNewSale(bool disableGrid);
    void focusGrid(int row, int col);

    bool gridKey(int key);
    // The stock of the line on `row`: its name and price are the ones the editor shows.
    void lineStock(int row);
    void hucreac();
    bool editorKey(int key, const QString &typed);
    void editorKeyUp(int key);
    void editorEnter();
    bool discountKey(int key);
    void leaveDiscount(bool keep);
    void openDiscount();
    bool discountRefused();

    InstalmentSale sale_;
    BoxArray *boxes_ = nullptr;
    BoxArray *discountBox_ = nullptr;
    QList<QLineEdit *> text1_;
    QLineEdit *fadi_ = nullptr;
    QLineEdit *iskonto_ = nullptr;
    EditorGrid *flex_ = nullptr;
    int EditRow = 0;
    int EditCol = 0;
    QString StockName;
    double StockPrice = 0;
    // The line being walked as it stood whole, for Esc.
    KeptLine<SaleLine> kept_;
    std::unique_ptr<NumberMending> mending_;
};

// The menu item `taksitsat`.
void openInstalmentSale();

} // namespace melvork::instalments
