/*
 * Offers printer queries through opaque handles and a last-error code. MVKLCCreateObject makes the
 * manager; LCOpenPrinter then opens an LCPrinter whose address serves as the handle, and the
 * queries reach it through askPrinter. LCClosePrinter closes and frees it, which ends the handle's
 * life.
 */
#include "Source/MVKLC/LCManager.h"

#include "Platform/Bundle.h"
#include "Source/MVKLC/LCPrinterController.h"
#include "Source/MVKLC/lcprinter.h"

#include <cstring>
#include <new>

namespace {

// Runs one query on the printer behind the handle. A null handle gives LCErrorInvalidHandle
// without running it; when the query fails, the printer's own code is copied into error.
template<typename Query>
bool askPrinter(void *handle, uint32_t &error, Query query)
{
    // The cast cannot be checked, so only a handle from LCOpenPrinter that is not yet closed may
    // come in.
    auto *printer = static_cast<LCPrinter *>(handle);
    if (!printer) {
        error = LCErrorInvalidHandle;
        return false;
    }
    if (query(*printer))
        return true;
    error = printer->GetLastError();
    return false;
}

} // namespace

void *LCManager::LCOpenPrinter(const QString &queueID)
{
    // The nothrow form gives null on failure, which can then be reported as a code instead of an
    // exception.
    LCPrinter *printer = new (std::nothrow) LCPrinter(platform::Bundle::mainBundle());
    if (!printer) {
        _lcdwError = LCErrorNoMemory;
        return nullptr;
    }
    const std::unique_ptr<LCPrinterInfo> info = LCPrinterController().printerInfo(queueID);
    if (!info) {
        delete printer;
        return nullptr;
    }
    uint32_t locationID = info->locationID();
    // Held in variables so that the constData pointers stay valid during Open.
    const QByteArray deviceURI = info->printerURIUTF8String();
    const QByteArray makeAndModel = info->printerTypeUTF8String();
    // A location ID of 0 counts as absent and is passed as a null pointer.
    if (!printer->Open(locationID ? &locationID : nullptr, deviceURI.constData(), makeAndModel.constData())) {
        // The code must be fetched before the printer is deleted.
        _lcdwError = printer->GetLastError();
        delete printer;
        return nullptr;
    }
    return printer;
}

bool LCManager::LCClosePrinter(void *printer)
{
    if (!printer) {
        _lcdwError = LCErrorInvalidHandle;
        return false;
    }
    auto *lcPrinter = static_cast<LCPrinter *>(printer);
    lcPrinter->Close();
    delete lcPrinter;
    return true;
}

bool LCManager::LCGetInkInfo(void *printer, tag_LC_INK_INFO *point2InkInfo)
{
    // Capturing by reference works because askPrinter runs the query before it returns.
    return askPrinter(printer, _lcdwError, [&](LCPrinter &p) { return p.GetInkInfo(point2InkInfo); });
}

bool LCManager::LCGetInkRegion(void *printer, tag_LC_INK_REGION *point2InkRegion)
{
    return askPrinter(printer, _lcdwError, [&](LCPrinter &p) { return p.GetInkRegion(point2InkRegion); });
}

bool LCManager::LCGetPrinterRegion(void *printer, tag_LC_PRINTER_REGION *point2PrinterRegion)
{
    return askPrinter(printer, _lcdwError, [&](LCPrinter &p) { return p.GetPrinterRegion(point2PrinterRegion); });
}

bool LCManager::LCGetDuplexPrintCount(void *printer, uint32_t dwDuplexPrintType, int32_t *pPrintCount)
{
    return askPrinter(printer, _lcdwError,
                      [&](LCPrinter &p) { return p.GetDuplexPrintCount(dwDuplexPrintType, pPrintCount); });
}

// Passing LCErrorNone clears an older code, so that a later failure can be told from it.
void LCManager::LCSetLastError(uint32_t error)
{
    _lcdwError = error;
}

uint32_t LCManager::LCGetLastError()
{
    return _lcdwError;
}

extern "C" void *MVKLCCreateObject(const char *className)
{
    // The object is cast to the interface before it becomes a void pointer, so the receiver must
    // cast it back to LCManagerInterface. Nothing here keeps it, so it belongs to the caller.
    if (className && !std::strcmp(className, "LCManager"))
        return static_cast<LCManagerInterface *>(new (std::nothrow) LCManager);
    return nullptr;
}
