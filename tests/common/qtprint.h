#pragma once
// Readable QString values in GoogleTest failure messages (found by argument lookup).
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
[[maybe_unused]] inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
