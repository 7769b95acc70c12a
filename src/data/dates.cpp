/*
 * Counts days from one epoch and back; the date-time pair builds on the date pair.
 */
#include "data/dates.h"

#include <cmath>

namespace melvork {

namespace {
const QDate kEpoch(1899, 12, 30);
}

double dateSerial(const QDate &d)
{
    return double(kEpoch.daysTo(d));
}

double dateTimeSerial(const QDateTime &dt)
{
    const double day = dateSerial(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Adding below zero would turn day -1 at 06:00 into -0.75, which truncates to day 0.
    return day < 0 ? day - frac : day + frac;
}

QDate dateFromSerial(double serial)
{
    return kEpoch.addDays(qint64(std::trunc(serial)));
}

QDateTime dateTimeFromSerial(double serial)
{
    const double whole = std::trunc(serial);
    const double frac = std::fabs(serial - whole);
    const int ms = int(std::llround(frac * 86400000.0));
    QDateTime dt(dateFromSerial(serial), QTime(0, 0));
    // Rounding can give 86400000 ms, a full day, which added to midnight carries into the next
    // date.
    return dt.addMSecs(ms);
}

} // namespace melvork
