#pragma once
// Which cheque of a number is meant. Banks number their cheque books each on their own, so
// several cheques may carry one number (`cekn`). A cheque picked in a list is known by its row
// (`ref`); a typed number is settled only when it stands on one cheque the window could take,
// else the user chooses among them. A movement that changed a cheque's state finds its own
// cheque again by the number together with what the movement knows of it (the account, the
// amount, the state it set), never another cheque of the number.
#include "data/value.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::cheques {

// A cheque of a number as the choice reads it.
struct NumberedCheque
{
    qint64 ref = 0;
    QString dur;
    QString ckod, ckod1; // as codes are kept: trimmed, in Turkish capitals
    double amount = 0;   // `tut`
    Value tar1;
};

// Every cheque carrying `number` (trimmed; the one collation), in the `cekn` index's order.
// Throws DbError.
std::vector<NumberedCheque> chequesOfNumber(Database &company, const QString &number);

// Two amounts that are one amount to the cent.
bool sameAmount(double a, double b);

// The cheque of a number a window or a deletion takes.
struct ChequeChoice
{
    enum class Kind {
        None,    // no cheque carries the number (or the picked one is gone or renumbered)
        Refused, // cheques carry it, none of them is one `fits` takes
        One,     // `ref`
        Several, // several that `fits` takes carry it
    };
    Kind kind = Kind::None;
    qint64 ref = 0;
    // Refused: every cheque of the number; Several: those `fits` takes; as the choice read them.
    std::vector<NumberedCheque> cheques;
};

// The cheque meant by `number`: the cheque `picked` in a list (its `ref`) while it still
// carries the number, whatever its state (the caller refuses a state it does not take);
// otherwise the one cheque of the number that `fits`. Throws DbError.
ChequeChoice chooseCheque(Database &company, const QString &number, std::optional<qint64> picked,
                          const std::function<bool(const NumberedCheque &)> &fits);

// The cheque a window's number box names: picked in the list or shown by a look-up, while the
// box holds its number and nothing was typed over it (the window forgets it then).
class ChosenCheque
{
public:
    void choose(qint64 ref, const QString &number)
    {
        ref_ = ref;
        number_ = number.trimmed();
    }
    void forget() { ref_.reset(); }
    // The chosen cheque's `ref` while the box holds `number`; nothing otherwise.
    std::optional<qint64> refFor(const QString &number) const
    {
        return ref_ && number_ == number.trimmed() ? ref_ : std::nullopt;
    }

private:
    std::optional<qint64> ref_;
    QString number_;
};

// A window's word for a typed number several cheques it could take carry; it then lists them.
QString severalChequesMessage();
// A deletion's refusal when no cheque of the number is in the state the movement gave it with
// its account and amount (`state`: "Tahsil", "Karşılıksız"), and when several are.
QString chequeNotInStateMessage(const QString &number, const QString &state);
QString chequesNotToldApartMessage(const QString &number);

} // namespace melvork::cheques
