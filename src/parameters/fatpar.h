#pragma once
// The parameters window `fatpar` ("Firma Parametreleri"): the company's parameter row in ten
// switch boxes and 24 text boxes. F3 saves and closes; a refused save (an incomplete form, or
// parameters another workstation changed since the window loaded them) keeps the window and
// what was typed. Esc closes without saving.
#include "core/loadedrows.h"
#include "ui/workingwindow.h"

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

namespace melvork {

class BoxArray;
class Database;

class Fatpar : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Fatpar(QWidget *parent = nullptr);
    ~Fatpar() override;

    QComboBox *isk(int i) const { return isk_[size_t(i)]; }    // Isk(0..9)
    QLineEdit *text1(int i) const { return text1_[size_t(i)]; } // Text1(0..23)

private:
    bool onKey(int index, int key);
    // parametrekaydet: true when the row was stored.
    bool save();

    BoxArray *boxes_;
    std::array<QComboBox *, 10> isk_{};
    std::array<QLineEdit *, 24> text1_{};
    // What the boxes were loaded from; nothing when the row could not be read, so nothing is
    // saved over it unchecked.
    std::optional<LoadedRows> loaded_;
};

} // namespace melvork
