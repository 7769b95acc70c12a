#pragma once
// The key-help window `yardim`: a fixed sheet of the keys the program's windows and its main
// menu use. F1 in a list or entry window opens it (its opener stays as it is); Esc closes it.
#include <QWidget>

namespace melvork {

class Yardim : public QWidget
{
    Q_OBJECT
public:
    explicit Yardim(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace melvork
