#pragma once
// One stored value: Null, a whole number, a real number or a text. Null is distinct from the
// empty text everywhere, as in the stored files.
#include <QString>
#include <QtGlobal>
#include <variant>

namespace melvork {

class Value
{
public:
    enum class Kind { Null, Integer, Real, Text };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(qint64(v)) {}
    Value(qint64 v) : v_(v) {}
    Value(long v) : v_(qint64(v)) {}
    Value(unsigned v) : v_(qint64(v)) {}
    Value(double v) : v_(v) {}
    Value(const QString &v) : v_(v) {}
    Value(const char *v) : v_(QString::fromUtf8(v)) {}
    Value(bool) = delete; // a Boolean is never stored; say "E"/"H" or 0/1

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return v_.index() == 0; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }

    // Text of the value: "" for Null, numbers in plain form ("12", "2.5").
    QString toString() const;
    // The stored text itself, without a copy; null unless the value is a text.
    const QString *text() const { return std::get_if<QString>(&v_); }
    // Number of the value: 0 for Null and for a text that is not a number.
    double toDouble() const;
    qint64 toInt() const; // real values are rounded half away from zero

    // Same kind and same content (Null equals Null; 2 equals 2.0).
    bool operator==(const Value &o) const;

private:
    std::variant<std::monostate, qint64, double, QString> v_;
};

} // namespace melvork
