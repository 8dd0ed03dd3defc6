#pragma once

#include <QDateTime>

#include <functional>

namespace exhibo {

// Lumora's wall clock: the current date for its day and week rules and its timers' schedules.
// Tests set a clock of their own; an empty function restores the system's.
class KXClock
{
public:
    KXClock() = delete;

    static QDateTime now();
    static void setNowFunction(std::function<QDateTime()> now);
};

} // namespace exhibo
