#pragma once
// The window `recetekal` ("Reçete Kalemleri" with FormMode 1, "Reçete Uygulama" with FormMode
// 2), which edits a recipe's items or runs a production; its recipe code asks `recetekay`.
#include "stock_movements/recipes.h"
#include "ui/workingwindow.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace melvork {

class BoxArray;

class Recetekal : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Recetekal(QWidget *parent = nullptr);
    ~Recetekal() override;

    bool production() const { return production_; }
    QLineEdit *recipeBox(int i) const { return text1_[i]; } // Text1(0..1)
    QLineEdit *producedBox(int i) const { return text2_[i]; } // Text2(0..3)
    QLineEdit *consumedBox(int i) const { return text3_[i]; } // Text3(0..3)
    QLineEdit *runBox(int i) const { return text4_[i]; }     // Text4(0..3)
    QTableWidget *producedGrid() const { return flexCik_; }
    QTableWidget *consumedGrid() const { return flexGir_; }
    QPushButton *saveButton() const { return command1_; }
    // Image1 beside the recipe code, Image2 and Image3 beside the produced and consumed stock.
    QToolButton *image(int i) const { return images_[i - 1]; }
    const RecipeItems &items() const { return items_; }

    // Enter in the recipe code box.
    void lookupRecipe();
    // "Ekle" and "Çıkar" of one side (true: produced).
    void addItem(bool produced);
    void removeItem(bool produced);
    // "Reçete Kaydet" or "Reçete Çalıştır".
    void command1();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The recipe picker's caller goes with the window.
    void closing() override;

private:
    void pickRecipe();
    void pickStock(bool produced);
    void lookupStock(bool produced);
    void showItems();
    void clearEntry();

    bool production_;
    QLineEdit *text1_[2];
    QLineEdit *text2_[4];
    QLineEdit *text3_[4];
    QLineEdit *text4_[4];
    BoxArray *recipeBoxes_, *producedBoxes_, *consumedBoxes_, *runBoxes_;
    QTableWidget *flexCik_, *flexGir_;
    QPushButton *command1_;
    QToolButton *images_[3];
    QPushButton *add_[2];
    QPushButton *remove_[2];
    RecipeItems items_;
    QString lookedUp_;
};

} // namespace melvork
