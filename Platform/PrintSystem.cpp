#include "Platform/PrintSystem.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>

#include <memory>

namespace platform {

namespace {

// A print server that does not connect, or does not answer a request, is given up after this long.
constexpr int kConnectTimeoutMs = 5000;

struct HttpCloser
{
    void operator()(http_t *http) const { httpClose(http); }
};
struct IppDeleter
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

Http connectToServer()
{
    Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                           nullptr));
    // Without a time-out callback, a request that waits this long fails.
    if (http)
        httpSetTimeout(http.get(), kConnectTimeoutMs / 1000.0, nullptr, nullptr);
    return http;
}

// The user's default destination: LPDEST or PRINTER, the lpoptions files, else the server's.
QString defaultDestination(http_t *http)
{
    cups_dest_t *dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest)
        return {};
    const QString name = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return name;
}

// The attributes a Printer is made of; a new Printer field adds its attribute here.
const char *const kPrinterAttributes[] = {"printer-name", "device-uri", "printer-make-and-model", "printer-info",
                                          "printer-type"};

// One printer group of a response. A class is no device: its "device-uri" is a placeholder.
struct PrinterGroup
{
    PrintSystem::Printer printer;
    bool isClass = false;
};

void setPrinterAttribute(PrinterGroup &group, ipp_attribute_t *attribute)
{
    const char *name = ippGetName(attribute);
    if (name && !strcmp(name, "printer-type")) {
        group.isClass = ippGetInteger(attribute, 0) & CUPS_PRINTER_CLASS;
        return;
    }
    const char *value = ippGetString(attribute, 0, nullptr);
    if (!name || !value)
        return;
    PrintSystem::Printer &printer = group.printer;
    const QString text = QString::fromUtf8(value);
    if (!strcmp(name, "printer-name"))
        printer.printerID = text;
    else if (!strcmp(name, "device-uri"))
        printer.deviceURI = text;
    else if (!strcmp(name, "printer-make-and-model"))
        printer.makeAndModel = text;
    else if (!strcmp(name, "printer-info"))
        printer.printerInfo = text;
}

void appendPrinter(QList<PrintSystem::Printer> &printers, std::optional<PrinterGroup> &group)
{
    if (group && !group->printer.printerID.isEmpty()) {
        if (group->isClass)
            group->printer.deviceURI = QString();
        printers.append(group->printer);
    }
    group.reset();
}

// The printer groups of a CUPS-Get-Printers response, each closed by a separator or another group.
QList<PrintSystem::Printer> printersOfResponse(ipp_t *response)
{
    QList<PrintSystem::Printer> printers;
    std::optional<PrinterGroup> current;
    for (ipp_attribute_t *attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER || !ippGetName(attribute)) {
            appendPrinter(printers, current);
            continue;
        }
        if (!current)
            current.emplace();
        setPrinterAttribute(*current, attribute);
    }
    appendPrinter(printers, current);
    return printers;
}

} // namespace

std::optional<QList<PrintSystem::Printer>> PrintSystem::printerList()
{
    Http http = connectToServer();
    if (!http)
        return std::nullopt;
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(kPrinterAttributes)), nullptr, kPrinterAttributes);
    const Ipp response(cupsDoRequest(http.get(), request, "/"));
    // A server without queues answers "not found".
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return QList<Printer>();
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    QList<Printer> printers = printersOfResponse(response.get());
    const QString defaultName = defaultDestination(http.get());
    for (Printer &printer : printers)
        printer.isDefault = !defaultName.isEmpty() && printer.printerID == defaultName;
    return printers;
}

std::optional<PrintSystem::Printer> PrintSystem::printerWithID(const QString &printerID)
{
    if (printerID.isEmpty())
        return std::nullopt;
    const auto printers = printerList();
    if (!printers)
        return std::nullopt;
    for (const Printer &printer : *printers) {
        if (printer.printerID == printerID)
            return printer;
    }
    return std::nullopt;
}

QString PrintSystem::ppdValue(const QString &printerID, const QString &keyword)
{
    if (printerID.isEmpty() || keyword.isEmpty())
        return {};
    Http http = connectToServer();
    if (!http)
        return {};
    char path[1024] = "";
    time_t modified = 0;
    // Printer descriptions are read with libcups' PPD calls, the only reader it has for them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (cupsGetPPD3(http.get(), printerID.toUtf8().constData(), &modified, path, sizeof path)
        != HTTP_STATUS_OK)
        return {};
    QString value;
    if (ppd_file_t *ppd = ppdOpenFile(path)) {
        if (ppd_attr_t *attribute = ppdFindAttr(ppd, keyword.toUtf8().constData(), nullptr);
            attribute && attribute->value)
            value = QString::fromUtf8(attribute->value);
        ppdClose(ppd);
    }
#pragma GCC diagnostic pop
    QFile::remove(QString::fromLocal8Bit(path));
    return value;
}

} // namespace platform
