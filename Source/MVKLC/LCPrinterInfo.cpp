/*
 * Hands out the stored queue texts as UTF-8 bytes, with a null string answered by a null array.
 */
#include "Source/MVKLC/LCPrinterInfo.h"

namespace {

QByteArray utf8OrNull(const QString &text)
{
    return text.isNull() ? QByteArray() : text.toUtf8();
}

} // namespace

QByteArray LCPrinterInfo::printerURIUTF8String() const
{
    return utf8OrNull(_printerURI);
}

QByteArray LCPrinterInfo::printerTypeUTF8String() const
{
    return utf8OrNull(_printerType);
}
