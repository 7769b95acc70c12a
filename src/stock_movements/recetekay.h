#pragma once
// The window `recetekay` ("Reçete Kayıtları"): the recipe table, and the recipe picker of
// `recetekal` (caller 1). Opened as the picker, its close gives the focus back to the recipe
// box of `recetekal` instead of unlocking the menu.
#include "ui/cursormodel.h"
#include "ui/workingwindow.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QTableView;

namespace melvork {

class BoxArray;
class Database;

// The recipe picker's list name, under which `recetekal` registers its target.
inline const QString kRecipeList = QStringLiteral("recete");

namespace recipecaller {
inline constexpr int Recetekal = 1; // `recetekal` Text1(0)
} // namespace recipecaller

class Recetekay : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Recetekay(QWidget *parent = nullptr);
    ~Recetekay() override;

    QTableView *grid() const { return grid_; }
    QWidget *panel() const { return gruplar_; }
    QLineEdit *box(int i) const;

    // F3 in the panel: saves it; false keeps the panel open (the refusal was shown).
    bool recetekaydet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gridEnter();
    void openPanel(bool adding);
    void closePanel();
    void relist(const QString &current = QString());
    QString currentCode() const;

    QTableView *grid_;
    QPointer<CursorModel> model_;
    QWidget *gruplar_;
    BoxArray *boxes_;
    bool adding_ = false;
    // The row the panel edits, as the list showed it when the panel opened.
    LoadedRows shown_;
    // The window's height before the panel grew it, given back when the panel closes.
    int heightWithoutPanel_ = 0;
};

} // namespace melvork
