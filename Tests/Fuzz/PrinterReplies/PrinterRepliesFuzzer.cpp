#include "Source/MVKLC/lcprinter.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// Any bytes as a printer's status reply, raw (first byte even) or XML (odd): reading it and
// answering every query from it never faults, and region texts stay NUL-terminated.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const platform::Bundle noHost;
    LCPrinter printer(noHost);
    // A copy of exactly the reply's length, so that reading past it is caught.
    const std::vector<unsigned char> reply(data + 1, data + size);
    const bool read = data[0] % 2 == 0
        ? printer.GetStatusFromReadData(reply.data(), int(reply.size()))
        : printer.GetStatusFromUdraReadData(reinterpret_cast<const char *>(reply.data()), int(reply.size()));
    if (!read)
        return 0;
    tag_LC_INK_INFO ink{};
    printer.GetInkInfo(&ink);
    tag_LC_INK_REGION inkRegion{};
    if (printer.GetInkRegion(&inkRegion) && std::memchr(&inkRegion, 0, sizeof inkRegion) == nullptr)
        std::abort();
    tag_LC_PRINTER_REGION printerRegion{};
    printer.GetPrinterRegion(&printerRegion);
    for (uint32_t type = 0; type < 3; ++type) {
        int32_t count = 0;
        printer.GetDuplexPrintCount(type, &count);
    }
    return 0;
}
