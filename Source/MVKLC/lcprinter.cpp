/*
 * Opens a printer through functions looked up at run time in a port plug-in and answers ink,
 * region and counter queries from its status text. The constructor loads the library, Open checks
 * the device's state and keeps the port handle, and the first query reads a reply through
 * GetStatus; the text kept from it serves the later queries. The device ID decides whether the
 * reply is taken as XML or as a length-prefixed block. Either way the result is one string of
 * fields ending in ";", which fieldList cuts out and each query parses.
 */
#include "Source/MVKLC/lcprinter.h"

#include "Source/MVKLC/vrxml.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <dlfcn.h>

using std::string_view;

namespace {

constexpr int kDeviceIDSize = 1024;
constexpr int kReplySize = 4096;
constexpr int kStatusPortMode = 12;
constexpr int kReadTimeoutMs = 1000;

constexpr size_t kInkListLength = 1023;
constexpr int kInkSteps = 20;
constexpr size_t kInkTokenLength = 255;
constexpr size_t kCounterListLength = 1024;
constexpr int kCounterSteps = 15;

// The fields of an XML status reply, and what the first four must say.
constexpr const char *kUdraPaths[] = {
    "cmd/udra:contents/udra:operation",
    "cmd/udra:contents/udra:param_set servicetype",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/udra:response",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/mrzn:RZPrinterStatus/mrzn:Name",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/mrzn:RZPrinterStatus/mrzn:ReadData",
};
// Paired by index with the first four paths; the fifth, ReadData, has no fixed text because it
// carries the status itself.
constexpr const char *kUdraExpected[] = {"GetStatusResponse", "\"print\"", "OK", "KSVQe"};
constexpr size_t kUdraReadData = 4;

bool contains(string_view text, string_view what)
{
    return text.find(what) != string_view::npos;
}

// The value passes when it is the expected text or a leading part of it.
bool passesExpected(string_view value, string_view expected)
{
    // For "OK", the values "OK", "O" and an empty one pass, while "OKAY" does not.
    return value.size() <= expected.size() && expected.substr(0, value.size()) == value;
}

// Compared over the state's first (at most 3) characters against the code and its NUL, so a
// leading part of the code also counts as the code.
bool stateIs(string_view state, string_view code)
{
    // Against "DC", "D" and "DC" match, but "DCX" fails because its third character is compared
    // with the NUL. An empty state would match any code, so GetInkInfo sorts those out first.
    const size_t n = std::min<size_t>(state.size(), 3);
    for (size_t i = 0; i < n; ++i) {
        if (state[i] != (i < code.size() ? code[i] : '\0'))
            return false;
    }
    return true;
}

// Leading hexadecimal digits after an optional "0x"; saturates at 0xFFFFFFFF.
uint32_t readHex(string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    uint64_t value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // Clamping at each digit keeps the next value * 16 from overflowing 64 bits, however long
        // the text. Text without a leading digit gives 0.
        value = std::min<uint64_t>(value * 16 + uint64_t(digit), UINT32_MAX);
    }
    return uint32_t(value);
}

// The token from pos up to the next "," or, when none follows, the next ";".
std::optional<string_view> tokenUpToCommaOrEnd(string_view list, size_t pos, bool &last)
{
    // The ";" counts only when no comma follows anywhere after pos; last then tells the caller
    // that the list is used up.
    size_t end = list.find(',', pos);
    last = end == string_view::npos;
    if (last)
        end = list.find(';', pos);
    if (end == string_view::npos)
        return std::nullopt;
    return list.substr(pos, end - pos);
}

template<typename Function>
Function bind(void *library, const char *name)
{
    // dlsym answers null for a missing symbol, which hasPortFunctions later detects.
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

void LCPrinter::LibraryCloser::operator()(void *library) const
{
    dlclose(library);
}

LCPrinter::LCPrinter(const platform::Bundle &hostBundle)
    : m_hostBundle(hostBundle)
{
    loadPort();
}

LCPrinter::~LCPrinter()
{
    // Must run here, while m_portBundle still keeps the library loaded: members are destroyed
    // after this body, and puClose lives in that library.
    Close();
}

void LCPrinter::loadPort()
{
    // Each early return below leaves the function pointers null; the constructor reports nothing,
    // and Open is where the failure shows.
    if (!m_hostBundle.isValid())
        return;
    const platform::Bundle port(m_hostBundle.builtInPlugInsPath() + '/' + QLatin1String(PUPlugInName));
    const QString executable = port.executablePath();
    if (!port.isValid() || executable.isEmpty())
        return;
    void *library = dlopen(executable.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return;
    // From here the library is unloaded with this object, so the bound pointers are good only for
    // its lifetime.
    m_portBundle.reset(library);
    m_puGetDeviceList = bind<puGetDeviceListProc>(library, "puGetDeviceList");
    m_puDisposeDeviceList = bind<puDisposeDeviceListProc>(library, "puDisposeDeviceList");
    m_puOpenPort = bind<puOpenPortProc>(library, "puOpenPort");
    m_puOpenPort2 = bind<puOpenPort2Proc>(library, "puOpenPort2");
    m_puClose = bind<puCloseProc>(library, "puClose");
    m_puDeviceID = bind<puDeviceIDProc>(library, "puDeviceID");
    m_puGetStatus = bind<puGetStatusProc>(library, "puGetStatus");
    m_puInputPrime = bind<puInputPrimeProc>(library, "puInputPrime");
    m_puRead = bind<puReadProc>(library, "puRead");
    m_puWrite = bind<puWriteProc>(library, "puWrite");
    m_puGetModuleVersion = bind<puGetModuleVersionProc>(library, "puGetModuleVersion");
    m_puGetLastError = bind<puGetLastErrorProc>(library, "puGetLastError");
}

bool LCPrinter::hasPortFunctions() const
{
    // Just the functions that opening, reading and closing call; the others may be absent without
    // stopping Open.
    return m_puOpenPort2 && m_puClose && m_puDeviceID && m_puRead && m_puGetLastError;
}

void LCPrinter::failPort()
{
    m_lastError = ConvertErrorCode(m_puGetLastError());
}

uint32_t LCPrinter::ConvertErrorCode(uint32_t portError)
{
    // For example 0x20070007 passes as it is, 0x2007000C becomes 0x20070004, and 0x2007000B, which
    // no case names, ends as 0x20070010.
    if (portError == LCErrorNone || (portError >= 0x20070001 && portError <= 0x2007000A) || portError == 0x2007000F)
        return portError;
    if (portError == LCPortErrorBusy)
        return LCErrorPrinterBusy;
    if (portError == LCPortErrorPrinter)
        return LCErrorPrinterError;
    return LCErrorBadReply;
}

bool LCPrinter::Open(const uint32_t *locationID, const char *deviceURI, const char *makeAndModel)
{
    // Without the port plug-in's functions no printer can be opened.
    if (!hasPortFunctions()) {
        m_lastError = LCErrorBadReply;
        return false;
    }
    // Releases a port left from an earlier Open, whose handle would otherwise be overwritten and
    // lost.
    Close();
    PUPortHandle port = m_puOpenPort2(locationID, deviceURI, makeAndModel, kStatusPortMode);
    if (!port) {
        failPort();
        return false;
    }
    std::array<char, kDeviceIDSize> deviceID{};
    int length = 0;
    // When the port gives no device ID, the state check is skipped, the port is kept and m_udra
    // holds its earlier value, initially 1 for XML.
    if (m_puDeviceID(port, deviceID.data(), kDeviceIDSize, &length) == 1) {
        // Only the bytes the port says it returned are the device ID.
        const string_view id(deviceID.data(), size_t(std::clamp(length, 0, kDeviceIDSize)));
        m_udra = contains(id, "UDRA") ? 1 : 0;
        // Only states 10 and 19 go on; 20 and 30 report busy, and anything else, including an ID
        // without a state, a printer error.
        if (!contains(id, "STA:10") && !contains(id, "STA:19")) {
            m_lastError = contains(id, "STA:20") || contains(id, "STA:30") ? LCErrorPrinterBusy : LCErrorPrinterError;
            // Closed directly because m_port is not set yet, so Close would not reach this handle.
            m_puClose(port);
            return false;
        }
    }
    m_port = port;
    return true;
}

bool LCPrinter::Close()
{
    if (m_port)
        m_puClose(m_port);
    // Clearing the handle makes a second Close, such as the destructor's, do nothing.
    m_port = nullptr;
    return true;
}

uint32_t LCPrinter::GetLastError()
{
    return m_lastError;
}

bool LCPrinter::GetStatus()
{
    // All queries share one reply, so their answers describe the same moment and the port is not
    // read again.
    if (m_statusText)
        return true;
    if (!m_port)
        return false;
    std::array<unsigned char, kReplySize> reply{};
    int length = 0;
    if (!m_puRead(m_port, reply.data(), kReplySize, &length, kReadTimeoutMs)) {
        failPort();
        return false;
    }
    // Keeps the parsers inside the buffer whatever length the port reports.
    length = std::clamp(length, 0, kReplySize);
    // Nothing read: no text, and the next query reads again.
    if (length == 0)
        return true;
    return m_udra ? GetStatusFromUdraReadData(reinterpret_cast<const char *>(reply.data()), length)
                  : GetStatusFromReadData(reply.data(), length);
}

bool LCPrinter::GetStatusFromReadData(const unsigned char *data, int length)
{
    // The length counts its own two bytes and must lie within what was read.
    const int statusLength = data && length >= 2 ? (data[0] << 8 | data[1]) : 0;
    // The bytes 00 06 and four characters give statusLength 6 and a text of 4 bytes. Null data or
    // fewer than 2 bytes give 0 and fail here.
    if (statusLength < 2 || statusLength > length) {
        m_lastError = LCErrorBadReply;
        return false;
    }
    m_statusText.emplace(reinterpret_cast<const char *>(data) + 2, size_t(statusLength - 2));
    return true;
}

bool LCPrinter::GetStatusFromUdraReadData(const char *data, int length)
{
    constexpr size_t count = std::size(kUdraPaths);
    VrXmlParameter parameters[count] = {};
    for (size_t i = 0; i < count; ++i) {
        parameters[i].path = kUdraPaths[i];
        parameters[i].pathLength = int32_t(std::strlen(kUdraPaths[i]));
    }
    VrXmlRequest request = {};
    request.document = data;
    request.documentLength = data && length > 0 ? uint32_t(length) : 0;
    request.paths = parameters;
    request.pathCount = int32_t(count);
    bool valid = VrXmlRequestParameter(&request) == VrXmlSuccess;
    // Stops at the first field that is missing or has the wrong text, so an offset is used only
    // after its field was found.
    for (size_t i = 0; valid && i < count; ++i) {
        valid = parameters[i].status == VrXmlStatusFound;
        if (valid && i < std::size(kUdraExpected))
            valid = passesExpected(string_view(data + parameters[i].valueOffset, parameters[i].valueLength), kUdraExpected[i]);
    }
    if (!valid) {
        m_lastError = LCErrorBadReply;
        return false;
    }
    // Copies the text, because GetStatus passes a local buffer that is gone when it returns.
    m_statusText.emplace(data + parameters[kUdraReadData].valueOffset, parameters[kUdraReadData].valueLength);
    return true;
}

std::optional<string_view> LCPrinter::statusText()
{
    if (!m_statusText && !GetStatus())
        return std::nullopt;
    // Going through c_str() ends the view at the first NUL. The view points into m_statusText and
    // is valid only while that is kept. A read that returned nothing gives an empty text, not an
    // empty optional.
    return m_statusText ? string_view(m_statusText->c_str()) : string_view();
}

std::optional<string_view> LCPrinter::fieldList(string_view text, string_view key, size_t maxLength)
{
    const size_t at = text.find(key);
    if (at == string_view::npos)
        return std::nullopt;
    const string_view rest = text.substr(at + key.size());
    const size_t end = rest.find(';');
    if (end == string_view::npos)
        return std::nullopt;
    // "TCA:A,AC;" gives "A,AC;" for the key "TCA:". The closing ";" is kept as an end mark for the
    // parsers, but is cut off when the field exceeds maxLength.
    return rest.substr(0, std::min(end + 1, maxLength));
}

bool LCPrinter::GetInkInfo(tag_LC_INK_INFO *inkInfo)
{
    // A null result pointer leaves by the same path as a failed read, without touching the port.
    const auto text = inkInfo ? statusText() : std::nullopt;
    if (!text)
        return false;
    const auto list = fieldList(*text, "TCA:", kInkListLength);
    if (!list) {
        m_lastError = LCErrorBadReply;
        return false;
    }
    uint32_t state = 1;
    size_t pos = 0;
    // The list alternates ink and state. In "A,AC,B,DC;" ink A is fine and the scan goes on at 5;
    // B's state ends at the ";" and is "DC", so the answer is 0.
    for (int step = 0; step < kInkSteps && pos < list->size(); ++step) {
        const size_t comma = list->find(',', pos);
        if (comma == string_view::npos) {
            m_lastError = LCErrorBadReply;
            return false;
        }
        const string_view ink = list->substr(pos, comma - pos).substr(0, kInkTokenLength);
        pos = comma + 1;
        // A blank or "/" entry stands alone: only its own comma is passed, and the next entry is
        // read as an ink again.
        if (ink.empty() || ink == "/")
            continue;
        bool last = false;
        const auto inkState = tokenUpToCommaOrEnd(*list, pos, last);
        if (!inkState) {
            m_lastError = LCErrorBadReply;
            return false;
        }
        // After the last state pos moves to the end, which ends the loop; otherwise the extra 1
        // steps over the comma.
        pos = last ? list->size() : pos + inkState->size() + 1;
        const string_view value = inkState->substr(0, kInkTokenLength);
        if (value.empty() || stateIs(value, "AC"))
            continue;
        // The first state that is neither empty nor "AC" decides the answer; later inks are not
        // looked at.
        state = stateIs(value, "DC") ? 0 : 2;
        break;
    }
    inkInfo->dwInkState = state;
    return true;
}

bool LCPrinter::GetRegion(string_view key, char (&region)[8])
{
    const auto text = statusText();
    if (!text)
        return false;
    // The full text size as limit means no cut, so the list is sure to end in ";".
    const auto list = fieldList(*text, key, text->size());
    if (!list)
        return false;
    // Drops the ";" and leaves one byte for the NUL: "US;" gives "US", and longer texts are cut to
    // 7 characters.
    const string_view value = list->substr(0, std::min(list->size() - 1, sizeof region - 1));
    std::memcpy(region, value.data(), value.size());
    region[value.size()] = '\0';
    return true;
}

bool LCPrinter::GetInkRegion(tag_LC_INK_REGION *inkRegion)
{
    return inkRegion && GetRegion("HRI:", inkRegion->szInkRegion);
}

bool LCPrinter::GetPrinterRegion(tag_LC_PRINTER_REGION *printerRegion)
{
    return printerRegion && GetRegion("PDR:", printerRegion->szPrinterRegion);
}

bool LCPrinter::GetDuplexPrintCount(uint32_t printType, int32_t *printCount)
{
    const auto text = printCount ? statusText() : std::nullopt;
    if (!text)
        return false;
    const auto list = fieldList(*text, "DSI:", kCounterListLength);
    if (!list) {
        m_lastError = LCErrorBadReply;
        return false;
    }
    *printCount = 0;
    size_t pos = 0;
    // The list alternates type code and count, both hexadecimal. In "01,5,02,1A;" type 2 skips the
    // first pair and gets 0x1A, so 26.
    for (int step = 0; step < kCounterSteps; ++step) {
        const size_t comma = list->find(',', pos);
        if (comma == string_view::npos)
            return false;
        const string_view code = list->substr(pos, comma - pos);
        pos = comma + 1;
        if (code.empty() || code == "/")
            continue;
        // Types up to 15 also answer to their code plus 0x20.
        const uint32_t value = readHex(code);
        // Type 1 matches the codes 01 and 21; type 16 matches only 10.
        if (value == printType || (printType <= 15 && value == printType + 0x20)) {
            bool last = false;
            // The matching count may be the last entry, so it may end at the ";" instead of a
            // comma.
            const auto count = tokenUpToCommaOrEnd(*list, pos, last);
            if (!count)
                return false;
            *printCount = int32_t(readHex(*count));
            return true;
        }
        const size_t countEnd = list->find(',', pos);
        if (countEnd == string_view::npos)
            return false;
        pos = countEnd + 1;
        // Another pair needs a comma of its own; without one the type is not in the list and the
        // query fails with a count of 0.
        if (list->find(',', pos) == string_view::npos)
            return false;
    }
    // Reached only after 15 entries, skipped ones included, without a match; the query then
    // succeeds with a count of 0.
    return true;
}
