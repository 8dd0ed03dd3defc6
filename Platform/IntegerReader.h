#pragma once

#include <QStringView>

namespace platform {

// The one integer reader of the suite: leading white space skipped, an optional sign, then
// decimal digits; the value saturates at the type's limits and is 0 when there are no digits.
qint64 readInteger(QStringView text);
int readInt(QStringView text);

} // namespace platform
