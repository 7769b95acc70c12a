#pragma once
// The group table window `grup`: keeps one of the four group code tables, chosen by FormMode
// (1, 2: account groups 1 and 2; 3, 4: stock groups 1 and 2). The list shows the rows; Insert
// opens the edit panel for a new row, Enter for the current row's description; Delete removes
// a row that no card uses; Esc closes. A save or Delete that finds the row changed elsewhere
// since the list showed it writes nothing, says so and reads the list again.
#include "core/loadedrows.h"
#include "ui/workingwindow.h"

#include <memory>
#include <optional>

class QFrame;
class QLineEdit;
class QTableView;

namespace melvork {

class BoxArray;
class CursorModel;
class Database;
struct GroupTableInfo;

class Grup : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Grup(QWidget *parent = nullptr);
    ~Grup() override;

    QTableView *grid() const { return grid_; }
    CursorModel *model() const { return model_; }
    QFrame *panel() const { return panel_; } // `gruplar`
    QLineEdit *text1(int i) const;           // 0 code, 1 description
    int currentRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reread();
    void toLastRow();
    void gruptemizle();
    void grupoku();
    bool panelKey(int index, int key);
    bool codeCheck();
    void grupkaydet();
    void grupsil();
    void hidePanel();

    const GroupTableInfo *info_ = nullptr;
    int formMode_ = 0;
    CursorModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QFrame *panel_ = nullptr;
    BoxArray *boxes_ = nullptr;
    QLineEdit *code_ = nullptr;
    QLineEdit *ack_ = nullptr;
    std::optional<LoadedRow> edited_; // the row the panel shows for a change
};

} // namespace melvork
