#include "Platform/EventRecord.h"

#include <cstdlib>

// Any bytes as a record's data: reading never faults, and a record that reads encodes back to the
// same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<platform::EventRecord> record =
        platform::EventRecord::fromDescriptor(platform::EventDescriptor(platform::typeAERecord, bytes));
    if (record && record->toDescriptor().data() != bytes)
        std::abort();
    return 0;
}
