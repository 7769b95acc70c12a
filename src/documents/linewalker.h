#pragma once
// The walk through the line grid `flex` of the document window: the cell editor over one cell
// after another (code, name, quantity, price, amount, the line discounts, the line's project),
// what Enter, Esc, Up, Delete, F9 and the typed characters do in it, the grid's own Enter,
// Insert and Delete, and the line discount frame. The walker works on the form's widgets and,
// through the small host below, on the window's document, company and messages; the plain
// functions of documententry.h decide each step.
#include "documents/document.h"
#include "ui/editorgrid.h"

#include <QString>

namespace melvork {

class Database;
class DocumentForm;

// What the walker needs of the window that holds it.
class LineWalkerHost
{
public:
    virtual ~LineWalkerHost() = default;
    virtual Document &document() = 0;
    // The open company; nullptr when it could not be opened.
    virtual Database *company() = 0;
    // The boxes the user types into, into the document; the document into every control.
    virtual void pull() = 0;
    virtual void push() = 0;
    // The totals of the document recomputed.
    virtual void totals() = 0;
    virtual void message(const QString &text, int style) = 0;
    virtual int ask(const QString &text, int style) = 0;
};

class LineWalker
{
public:
    // Takes over the keys of the cell editor and of the line discount boxes.
    LineWalker(DocumentForm &form, LineWalkerHost &host);

    // A walking key in the grid at GridRow, GridCol (Enter, Up, Down, Insert, Delete), the
    // document pulled; false when the grid goes on with the key itself.
    bool gridKey(int key);
    // "Sıra No": the grid's current row, counted from 1.
    void showRow();
    // A click on the grid: the cursor stands where it was put, not past the last row.
    void gridClicked() { pastLastRow_ = false; }
    // After F3 or F5 refused a line: the cursor on its cell (`col` -1: the row's first), the
    // editor open over it where the keys may change it, the line kept for Esc; else the grid.
    void reachCell(int row, int col);

private:
    // hucreac: the editor over the cell (GridRow, GridCol).
    void hucreac();
    // The editor over a cell of column `col` shows its text and takes no keys.
    bool readOnlyCell(int col) const;
    bool editorKey(int key, const QString &typed);
    bool enterInCell(int col, QString text);
    void editorKeyUp(int key);
    void commonEnd(const QString &text);
    void afterAmount();
    void nextRow();
    bool rateKey(int index, int key);
    void applyRates(bool byEnter);
    // The line of `row` as it stands whole (before the walk changed it, or once it was made
    // whole again), for Esc.
    void keepLine(int row);

    DocumentForm &form_;
    LineWalkerHost &host_;
    KeptLine<DocumentRow> kept_;
    // The walk finished the grid's last row: the next line has no row, and Enter says so.
    bool pastLastRow_ = false;
};

} // namespace melvork
