#include "Platform/PropertyList.h"

#include <cstdlib>

// Any bytes, XML or binary: reading never faults, and whatever reads is written back to an XML
// form that reads as the same value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QVariant value = platform::PropertyList::fromData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!value.isValid())
        return 0;
    bool ok = false;
    const QByteArray xml = platform::PropertyList::toXml(value, &ok);
    if (!ok)
        std::abort();
    bool again = false;
    if (platform::PropertyList::toXml(platform::PropertyList::fromData(xml), &again) != xml || !again)
        std::abort();
    return 0;
}
