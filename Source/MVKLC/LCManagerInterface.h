#pragma once

#include "Source/MVKLC/lcdefine.h"

#include <QString>

#include <cstdint>

// What a host calls on the plug-in's LCManager. Everything is virtual and defined here or by the
// plug-in, so a host includes this header and links nothing of the plug-in. A host makes one with
// MVKLCCreateObject("LCManager") for one use: LCOpenPrinter, LCGetLastError, the queries while
// the error is 0, always LCClosePrinter with the handle it got, then delete.
class LCManagerInterface
{
public:
    virtual ~LCManagerInterface() = default;

    // A printer handle for the print-queue ID, or null. Port failures set the error; an unknown
    // queue leaves it as it was.
    virtual void *LCOpenPrinter(const QString &queueID) = 0;
    // Closes the port and frees the printer; false with 0x2007000A for a null handle.
    virtual bool LCClosePrinter(void *printer) = 0;
    // The queries: false with 0x2007000A for a null handle, false with the printer's last error
    // when the query fails, true with the error untouched when it succeeds.
    virtual bool LCGetInkInfo(void *printer, tag_LC_INK_INFO *point2InkInfo) = 0;
    virtual bool LCGetInkRegion(void *printer, tag_LC_INK_REGION *point2InkRegion) = 0;
    virtual bool LCGetPrinterRegion(void *printer, tag_LC_PRINTER_REGION *point2PrinterRegion) = 0;
    virtual bool LCGetDuplexPrintCount(void *printer, uint32_t dwDuplexPrintType, int32_t *pPrintCount) = 0;
    virtual void LCSetLastError(uint32_t error) = 0;
    virtual uint32_t LCGetLastError() = 0;
};

// The plug-in's entry point: a new object of the named class, owned by the caller, or null.
// "LCManager" answers an LCManagerInterface.
using MVKLCCreateObjectProc = void *(*)(const char *className);
inline constexpr char MVKLCCreateObjectSymbol[] = "MVKLCCreateObject";
