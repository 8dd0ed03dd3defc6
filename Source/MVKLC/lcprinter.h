#pragma once

#include "Platform/Bundle.h"
#include "Source/MVKLC/lcdefine.h"
#include "Source/MVKLC/mvkpu.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The printer behind a handle: opens its port through the port plug-in, reads one status reply
// with the first query and answers every query of the handle from it.
class LCPrinter
{
public:
    // Loads the port plug-in from the host bundle's built-in plug-ins folder.
    explicit LCPrinter(const platform::Bundle &hostBundle);
    virtual ~LCPrinter();
    LCPrinter(const LCPrinter &) = delete;
    LCPrinter &operator=(const LCPrinter &) = delete;

    // locationID is null when the printer has none.
    virtual bool Open(const uint32_t *locationID, const char *deviceURI, const char *makeAndModel);
    virtual bool Close();
    virtual bool GetInkInfo(tag_LC_INK_INFO *inkInfo);
    virtual bool GetInkRegion(tag_LC_INK_REGION *inkRegion);
    virtual bool GetPrinterRegion(tag_LC_PRINTER_REGION *printerRegion);
    virtual bool GetDuplexPrintCount(uint32_t printType, int32_t *printCount);
    virtual uint32_t GetLastError();
    // Reads the status reply unless one is kept.
    virtual bool GetStatus();

    // A raw reply: a big-endian length that counts itself, then the status text.
    bool GetStatusFromReadData(const unsigned char *data, int length);
    // A status reply in XML.
    bool GetStatusFromUdraReadData(const char *data, int length);
    // A port plug-in code as this plug-in reports it.
    static uint32_t ConvertErrorCode(uint32_t portError);

    bool isUdra() const { return m_udra != 0; }

private:
    struct LibraryCloser
    {
        void operator()(void *library) const;
    };

    void loadPort();
    bool hasPortFunctions() const;
    void failPort();
    // The status text up to its first NUL, read first when needed; empty optional when reading failed.
    std::optional<std::string_view> statusText();
    // The text after key up to and including the next ";", at most maxLength bytes; empty when
    // the key or the ";" is missing.
    static std::optional<std::string_view> fieldList(std::string_view text, std::string_view key, size_t maxLength);
    bool GetRegion(std::string_view key, char (&region)[8]);

    PUPortHandle m_port = nullptr;
    uint32_t m_lastError = LCErrorNone;
    std::optional<std::string> m_statusText;
    int32_t m_udra = 1;
    platform::Bundle m_hostBundle;
    std::unique_ptr<void, LibraryCloser> m_portBundle;

    puGetDeviceListProc m_puGetDeviceList = nullptr;
    puDisposeDeviceListProc m_puDisposeDeviceList = nullptr;
    puOpenPortProc m_puOpenPort = nullptr;
    puOpenPort2Proc m_puOpenPort2 = nullptr;
    puCloseProc m_puClose = nullptr;
    puDeviceIDProc m_puDeviceID = nullptr;
    puGetStatusProc m_puGetStatus = nullptr;
    puInputPrimeProc m_puInputPrime = nullptr;
    puReadProc m_puRead = nullptr;
    puWriteProc m_puWrite = nullptr;
    puGetModuleVersionProc m_puGetModuleVersion = nullptr;
    puGetLastErrorProc m_puGetLastError = nullptr;
};
