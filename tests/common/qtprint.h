#pragma once
// Readable QString and QColor values in GoogleTest failure messages (found by argument lookup).
#include <QColor>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
[[maybe_unused]] inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
[[maybe_unused]] inline void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << colour.name().toStdString();
}
QT_END_NAMESPACE
