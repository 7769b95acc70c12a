/*
 * Converts a stored value to text or number and compares two values, branching on the kind its
 * variant holds.
 */
#include "data/value.h"

#include <cmath>

namespace melvork {

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Null: return QString();
    case Kind::Integer: return QString::number(std::get<qint64>(v_));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3".
    case Kind::Real: return QString::number(std::get<double>(v_), 'g', 15);
    case Kind::Text: return std::get<QString>(v_);
    }
    return QString();
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Integer: return double(std::get<qint64>(v_));
    case Kind::Real: return std::get<double>(v_);
    case Kind::Text: {
        bool ok = false;
        const double d = std::get<QString>(v_).trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    case Kind::Null: break;
    }
    return 0.0;
}

qint64 Value::toInt() const
{
    // Returned directly, because a double would lose digits beyond 2^53.
    if (kind() == Kind::Integer)
        return std::get<qint64>(v_);
    return qint64(std::llround(toDouble()));
}

bool Value::operator==(const Value &o) const
{
    if (isNumber() && o.isNumber())
        return toDouble() == o.toDouble();
    // Different kinds are unequal here: Null is not "", nor 2 the text "2".
    return v_ == o.v_;
}

} // namespace melvork
