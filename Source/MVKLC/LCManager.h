#pragma once

#include "Source/MVKLC/LCManagerInterface.h"

// The printer information interface: one printer handle at a time per use, its last error in
// _lcdwError (0 means none), set by the operations and never reset by them.
class LCManager : public LCManagerInterface
{
public:
    LCManager() = default;
    LCManager(const LCManager &) = delete;
    LCManager &operator=(const LCManager &) = delete;

    void *LCOpenPrinter(const QString &queueID) override;
    bool LCClosePrinter(void *printer) override;
    bool LCGetInkInfo(void *printer, tag_LC_INK_INFO *point2InkInfo) override;
    bool LCGetInkRegion(void *printer, tag_LC_INK_REGION *point2InkRegion) override;
    bool LCGetPrinterRegion(void *printer, tag_LC_PRINTER_REGION *point2PrinterRegion) override;
    bool LCGetDuplexPrintCount(void *printer, uint32_t dwDuplexPrintType, int32_t *pPrintCount) override;
    void LCSetLastError(uint32_t error) override;
    uint32_t LCGetLastError() override;

private:
    uint32_t _lcdwError = LCErrorNone;
};

extern "C" void *MVKLCCreateObject(const char *className);
