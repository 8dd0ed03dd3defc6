#pragma once

// Result records and error codes of the printer information plug-in.

#include <cstdint>

// Ink state: 1 every ink examined is fine, 0 an ink is out, 2 another ink condition.
struct tag_LC_INK_INFO
{
    uint32_t dwInkState;
};

// NUL-terminated region texts of at most 7 characters.
struct tag_LC_INK_REGION
{
    char szInkRegion[8];
};

struct tag_LC_PRINTER_REGION
{
    char szPrinterRegion[8];
};

// Error codes (0 is none). The port plug-in's own codes 0x20070001-0x20070003,
// 0x20070005-0x2007000A and 0x2007000F are passed on unchanged.
enum : uint32_t {
    LCErrorNone = 0,
    LCErrorPrinterBusy = 0x20070004,    // device status 20 or 30
    LCErrorNoMemory = 0x20070005,
    LCErrorInvalidHandle = 0x2007000A,  // a nil printer handle
    LCErrorBadReply = 0x20070010,       // a missing or malformed reply or field; an unknown port code
    LCErrorPrinterError = 0x20070011,   // any other device status
    LCPortErrorBusy = 0x2007000C,       // port codes mapped onto the two above
    LCPortErrorPrinter = 0x20070013,
};
