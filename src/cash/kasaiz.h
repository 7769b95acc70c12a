#pragma once
// The monitoring window `kasaiz` ("Kasa İzleme" / "Banka İzleme ve Değiştirme"), book by
// FormMode (1 cash, 2 bank): the box card looked up by its code (name, lock date, card totals
// and balance), the box's movements up to a date with the in and out totals of the listed
// rows, and Delete of one movement (cash/monitoring.h), refused before its question when the
// movement's own date lies inside its box's lock. The list, its lock and its totals all
// belong to the box last looked up (at opening the first box): looking up another box takes
// the list of the former off the screen.
#include "cash/cashposting.h"
#include "ui/workingwindow.h"

#include <QDate>
#include <QPointer>

#include <memory>
#include <optional>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;

namespace melvork {
class BoxArray;
class CursorModel;
class Database;
} // namespace melvork

namespace melvork::cash {

class Kasaiz : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Kasaiz(QWidget *parent = nullptr);
    ~Kasaiz() override;

    const CashBookInfo &book() const { return *book_; }
    QLineEdit *text1(int i) const { return text1_[i]; } // 0 code, 1 date, 2 name, 3 lock, 4-6 card totals
    QLineEdit *text2(int i) const { return text2_[i]; } // 0-1 list totals, 2-3 "Gün Bakiyesi"
    QLabel *lockLabel() const { return label3_; }        // Label3
    QLabel *negativeLabel() const { return label1_; }    // Label1
    QTableView *grid() const { return grid_; }
    bool boxLocked() const { return boxLocked_; }
    // The code of the box last looked up.
    QString currentBox() const { return box_ ? box_->code : QString(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid shows `model` at the columns' widths, the movement number hidden.
    void setModel(QAbstractItemModel *model);
    // The columns without rows: the list's width before the first list and after Esc.
    void showColumns();
    bool headerKey(int index, int key);
    void lookUpBox();
    void showCard(const BoxCard &card, bool afterDeletion);
    void buildList();
    // `hareketlistele`: the list of the current box up to ListDate, its totals, the focus.
    void hareketlistele();
    bool gridKey(int key);
    void deleteCurrent();
    void clearList();

    const CashBookInfo *book_;
    BoxArray *boxes_;
    QLineEdit *text1_[7];
    QLineEdit *text2_[4];
    QLabel *label1_;
    QLabel *label3_;
    QTableView *grid_;
    QPointer<CursorModel> model_;
    std::optional<BoxCard> box_;
    QDate listDate_;
    bool boxLocked_ = false;
};

} // namespace melvork::cash
