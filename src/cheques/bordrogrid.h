#pragma once
// The bordro grid `flex` of both bordro windows: 50 rows without fixed rows, the column titles
// above it, cells never edited in place. It shows a BordroGrid; the window keeps the grid's
// texts and calls show() after every change.
#include "cheques/bordro.h"

#include <QTableWidget>

#include <memory>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cheques {

class BordroGridView : public QTableWidget
{
    Q_OBJECT
public:
    // `columns`: 7 for the cheque-in bordro, 8 with the cheque's `ref` for the cheque-out one.
    explicit BordroGridView(int columns, QWidget *parent = nullptr);

    void display(const BordroGrid &grid);
    int gridRow() const; // the current row, 0 when none
    void setGridRow(int row); // makes the row current with column 0
};

// The background picture of every cheque window.
inline const QString kChequePicture = QStringLiteral("cek");

// What a row dialog needs of the bordro window that opened it.
class ChequeRowHost
{
public:
    virtual ~ChequeRowHost() = default;
    virtual BordroGrid &rows() = 0;
    virtual int currentRow() const = 0;
    // The name shown beside the account box (MusName).
    virtual QString accountName() const = 0;
    // A row was written: show it and recompute the totals (AltToplam).
    virtual void rowWritten() = 0;
    // The dialog closed: column 0 of the grid current, the grid focused.
    virtual void rowDialogClosed() = 0;
};

} // namespace melvork::cheques
