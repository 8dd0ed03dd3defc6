/*
 * Turns the leading integer of a text into a number through one template that both public readers
 * instantiate with their own type, so each saturates at its own limits.
 */
#include "Platform/IntegerReader.h"

#include <limits>

namespace platform {

namespace {

template<typename T>
T readSaturated(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr T max = std::numeric_limits<T>::max();
    constexpr T min = std::numeric_limits<T>::min();
    T value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        const T digit = T(c - u'0');
        // Accumulate towards the sign so that the minimum is reachable.
        if (negative) {
            // The bound is tested before multiplying, since signed overflow is undefined. For int
            // and value -214748364, digit 8 gives the bound -214748364 and reaches -2147483648,
            // while digit 9 gives -214748363 and returns the minimum.
            if (value < (min + digit) / 10)
                return min;
            value = value * 10 - digit;
        } else {
            if (value > (max - digit) / 10)
                return max;
            value = value * 10 + digit;
        }
    }
    return value;
}

} // namespace

qint64 readInteger(QStringView text)
{
    return readSaturated<qint64>(text);
}

int readInt(QStringView text)
{
    return readSaturated<int>(text);
}

} // namespace platform
