#pragma once
// The picker hand-over. A window that lets the user pick a code registers, when it is built,
// the box each caller number stands for in each list; a list in picker mode hands the picked
// code to that box. A registration lives only as long as its box, so a list never writes into
// a window that is not open.
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace melvork::picker {

// List names: "carikart", "stokkart", "proje", "perkart", "kasa", "recete" ...
void registerTarget(const QString &list, int caller, QLineEdit *box);
// The same for a box its window may have disabled: the hand-over (deliver, refocus) enables
// the box again before it gives it the focus.
void registerTarget(const QString &list, int caller, QLineEdit *box, bool enableOnHandOver);

// The same for a list whose code other rows may share (a cheque's number): the list hands over
// the row picked besides its code, and `picked` gets that row once the code is in the box.
void registerTarget(const QString &list, int caller, QLineEdit *box, std::function<void(qint64 row)> picked);

// The live box registered for (list, caller), or nullptr.
QLineEdit *target(const QString &list, int caller);

// Puts `code` into the registered box and gives it the focus; with `row`, hands the row
// picked to the box's registration (registerTarget with `picked`) once the code is in the box.
// Returns false, changing nothing, when no open window has that box.
bool deliver(const QString &list, int caller, const QString &code, std::optional<qint64> row = std::nullopt);

// Gives the registered box the focus again, its text unchanged (a list closed without a pick).
// Returns false, changing nothing, when no open window has that box.
bool refocus(const QString &list, int caller);

} // namespace melvork::picker
