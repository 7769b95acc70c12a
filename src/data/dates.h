#pragma once
// Day serials: a date is stored as the number of days since 30.12.1899 (serial 0), with the
// time of day as the fraction. Serials below 0 reach back to the year 1000; for them the
// whole part is the day and the fraction's magnitude the time (-1.25 is 29.12.1899 06:00).
#include <QDate>
#include <QDateTime>

namespace melvork {

double dateSerial(const QDate &d);
double dateTimeSerial(const QDateTime &dt);
QDate dateFromSerial(double serial);
QDateTime dateTimeFromSerial(double serial);

} // namespace melvork
