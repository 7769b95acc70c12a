#pragma once
// The file service window `servis` ("Dosya Servis İşlemleri"): a column of option buttons under
// a heading, each running one rebuild, service or check of the open company. Opening it warns
// the user; the arrow keys only move the mark; choosing an option (Enter on it, Space or a
// click) asks and runs it with a busy pointer, choosing it again runs it again; Esc or the close
// box unlocks the menu.
#include "maintenance/maintenancewindow.h"

#include <memory>
#include <vector>

class QRadioButton;

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

class Servis : public MaintenanceWindow
{
    Q_OBJECT
public:
    explicit Servis(QWidget *parent = nullptr);
    ~Servis() override;

    // servis1(0) .. servis1(22); servis1(16) is the heading.
    QRadioButton *servis1(int index) const;
    // Runs the option `index` as its choice does.
    void choose(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void warn();
    void serviskapat();
    void runWriting(int index);
    void runCheck(int index);

    std::vector<QRadioButton *> options_;  // by index
    std::vector<int> screenOrder_;          // indexes top to bottom
};

} // namespace melvork::maintenance
