#pragma once
// The window of a small code table (`proje`, `tevkifat`): a read-only list of every row, in the
// order the rows were entered, over a hidden edit panel. In the list Insert opens the panel
// for a new code, Enter shows the current row for editing (its code cannot change) or, as a
// picker, hands the row's code to the asking box; Esc closes. In the panel Enter in the code
// box refuses a code that is already stored, F3 saves and hides the panel, Esc hides it; a
// save refused (a row changed or deleted elsewhere since the list showed it, a code taken)
// keeps the panel with what was typed and reads the list again.
// Nothing is deleted here, and the list has no search frame, key help or printing.
#include "parameters/codetable.h"
#include "ui/listwindow.h"

class QFrame;
class QLineEdit;

namespace melvork {

class BoxArray;

class CodeTableWindow : public ListWindow
{
    Q_OBJECT
public:
    explicit CodeTableWindow(const CodeTableDef &def, QWidget *parent = nullptr);
    ~CodeTableWindow() override;

    const CodeTableDef &codeTable() const { return table_; }
    QFrame *panel() const { return panel_; }
    QLineEdit *text1(int i) const; // the panel's boxes, the code box first

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keepPicked(const QString &) override {} // the project list keeps no PickedCode

private:
    bool picking() const;
    void pick();
    void clearPanel();     // projetemizle
    void showCurrentRow(); // projeoku
    void hidePanel();
    bool panelKey(int index, int key);
    bool duplicateTest();  // Enter in the code box: true when the code is free
    bool save();           // projekaydet

    const CodeTableDef &table_;
    QFrame *panel_ = nullptr;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> text1_;
    std::optional<LoadedRow> edited_; // the row shown in the panel while editing
};

} // namespace melvork
