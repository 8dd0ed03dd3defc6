/*
 * Gives the current time from a replaceable function, or the system's UTC time when none is set.
 */
#include "Others/KXClock.h"

namespace exhibo {

namespace {
std::function<QDateTime()> &nowFunction()
{
    // A local static is built on first use, so the clock does not depend on the initialisation
    // order of other globals.
    static std::function<QDateTime()> function;
    return function;
}
} // namespace

QDateTime KXClock::now()
{
    const std::function<QDateTime()> &function = nowFunction();
    return function ? function() : QDateTime::currentDateTimeUtc();
}

void KXClock::setNowFunction(std::function<QDateTime()> now)
{
    nowFunction() = std::move(now);
}

} // namespace exhibo
