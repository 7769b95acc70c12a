#pragma once
// The layout designer `dizayn`: one print layout (chosen by FormMode, 1 to 5) in 115 boxes
// built from the table of layout boxes. Enter, Down and Up follow the box indexes and wrap at
// both ends; F3 saves and closes (a refused save, such as one over a layout another
// workstation saved since the window loaded it, keeps the window and what was typed; a save of
// a layout where an item begins inside another's width tells which and keeps the window on that
// item's column); Esc closes without saving.
#include "core/loadedrows.h"
#include "ui/workingwindow.h"

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace melvork {

class BoxArray;
class Database;

class Dizayn : public WorkingWindow
{
    Q_OBJECT
public:
    // The layout kind is FormMode at the time the window opens.
    explicit Dizayn(QWidget *parent = nullptr);
    ~Dizayn() override;

    int layoutKind() const { return kind_; }
    QString layoutCode() const { return code_; }
    QLineEdit *text1(int i) const; // Text1(0..114)
    BoxArray *boxes() const { return boxes_; }
    QLabel *fontLabel() const { return fontLabel_; }         // beside the `FBuy` box
    QLabel *waybillLabel() const { return waybillLabel_; }   // beside the boxes 24 and 25

private:
    void build();
    void dizaynoku();
    bool dizaynkaydet(); // true when the window may close

    int kind_ = 0;
    QString code_;
    BoxArray *boxes_ = nullptr;
    std::array<QLineEdit *, 115> text1_{};
    QLabel *fontLabel_ = nullptr;
    QLabel *waybillLabel_ = nullptr;
    // What the boxes were loaded from; nothing when the file could not be read, so nothing is
    // saved over the row unchecked.
    std::optional<LoadedRows> loaded_;
};

} // namespace melvork
