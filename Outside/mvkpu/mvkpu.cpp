// Stand-in of the maker's port plug-in. It talks to no hardware: each simulated printer is a
// folder of "/Library/Application Support/Morva/mvkpu/Printers/" (under the system root) holding
// a Printer.plist dictionary:
//   DeviceURI       string   the device URI the printer is opened with (exact match)
//   DeviceID        string   the device ID text; without it puDeviceID fails
//   DeviceIDLength  integer  the length puDeviceID reports instead of the text's
//   OpenError       integer  puOpenPort2 fails and puGetLastError answers this code
//   ReadError       integer  puRead fails and puGetLastError answers this code
//   ReplyFile       string   the file in the folder whose bytes puRead answers (default "Reply")
//   ReadLength      integer  the length puRead reports instead of the bytes it copied
//   LogCalls        boolean  each call is appended to Calls.log in the folder

#include "Source/MVKLC/mvkpu.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kNoSuchDevice = 0x20070003;
constexpr uint32_t kModuleVersion = 0x00010000;

uint32_t lastError = 0;

struct SimulatedPort
{
    QString folder;
    QVariantMap info;
};

QString printersFolder()
{
    return platform::SystemRoot::resolve(QStringLiteral("/Library/Application Support/Morva/mvkpu/Printers"));
}

SimulatedPort *findPrinter(const char *deviceURI)
{
    if (!deviceURI)
        return nullptr;
    const QDir folder(printersFolder());
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = folder.filePath(name);
        const QVariantMap info = platform::PropertyList::readDictionary(path + QStringLiteral("/Printer.plist"));
        if (info.value(QStringLiteral("DeviceURI")).toString() == QString::fromUtf8(deviceURI))
            return new SimulatedPort{path, info};
    }
    return nullptr;
}

void logCall(const SimulatedPort *port, const QString &line)
{
    if (!port || !port->info.value(QStringLiteral("LogCalls")).toBool())
        return;
    QFile log(port->folder + QStringLiteral("/Calls.log"));
    if (log.open(QIODevice::Append))
        log.write(line.toUtf8() + '\n');
}

// Copies what fits and reports the length the printer's file asks for, or the bytes copied.
int copyOut(const QByteArray &bytes, void *buffer, int bufferSize, int *length, const QVariant &reported)
{
    const int copied = std::clamp(int(bytes.size()), 0, std::max(bufferSize, 0));
    if (buffer && copied)
        std::memcpy(buffer, bytes.constData(), size_t(copied));
    if (length)
        *length = reported.isValid() ? reported.toInt() : copied;
    return copied;
}

SimulatedPort *portOf(PUPortHandle handle)
{
    return static_cast<SimulatedPort *>(handle);
}

} // namespace

extern "C" {

int puGetDeviceList(PUDeviceList **list, int *count)
{
    if (list)
        *list = nullptr;
    if (count)
        *count = 0;
    return 1;
}

void puDisposeDeviceList(PUDeviceList *)
{
}

PUPortHandle puOpenPort2(const uint32_t *locationID, const char *deviceURI, const char *makeAndModel, int mode)
{
    SimulatedPort *port = findPrinter(deviceURI);
    if (!port) {
        lastError = kNoSuchDevice;
        return nullptr;
    }
    logCall(port, QStringLiteral("puOpenPort2 %1 %2 %3 %4")
                      .arg(locationID ? QString::number(*locationID, 16) : QStringLiteral("NULL"),
                           QString::fromUtf8(deviceURI), QString::fromUtf8(makeAndModel ? makeAndModel : "NULL"))
                      .arg(mode));
    if (port->info.contains(QStringLiteral("OpenError"))) {
        lastError = uint32_t(port->info.value(QStringLiteral("OpenError")).toLongLong());
        delete port;
        return nullptr;
    }
    lastError = 0;
    return port;
}

PUPortHandle puOpenPort(const char *deviceURI, int mode)
{
    return puOpenPort2(nullptr, deviceURI, nullptr, mode);
}

void puClose(PUPortHandle handle)
{
    logCall(portOf(handle), QStringLiteral("puClose"));
    delete portOf(handle);
}

int puDeviceID(PUPortHandle handle, char *buffer, int bufferSize, int *length)
{
    const SimulatedPort *port = portOf(handle);
    logCall(port, QStringLiteral("puDeviceID %1").arg(bufferSize));
    if (!port || !port->info.contains(QStringLiteral("DeviceID"))) {
        lastError = kNoSuchDevice;
        return 0;
    }
    copyOut(port->info.value(QStringLiteral("DeviceID")).toString().toUtf8(), buffer, bufferSize, length,
            port->info.value(QStringLiteral("DeviceIDLength")));
    return 1;
}

int puGetStatus(PUPortHandle handle, uint32_t *status)
{
    if (status)
        *status = 0;
    return handle ? 1 : 0;
}

int puInputPrime(PUPortHandle handle)
{
    return handle ? 1 : 0;
}

int puRead(PUPortHandle handle, void *buffer, int bufferSize, int *length, int timeout)
{
    const SimulatedPort *port = portOf(handle);
    logCall(port, QStringLiteral("puRead %1 %2").arg(bufferSize).arg(timeout));
    if (!port) {
        lastError = kNoSuchDevice;
        return 0;
    }
    if (port->info.contains(QStringLiteral("ReadError"))) {
        lastError = uint32_t(port->info.value(QStringLiteral("ReadError")).toLongLong());
        return 0;
    }
    QFile reply(port->folder + '/' + port->info.value(QStringLiteral("ReplyFile"), QStringLiteral("Reply")).toString());
    const QByteArray bytes = reply.open(QIODevice::ReadOnly) ? reply.readAll() : QByteArray();
    copyOut(bytes, buffer, bufferSize, length, port->info.value(QStringLiteral("ReadLength")));
    return 1;
}

int puWrite(PUPortHandle handle, const void *, int length, int *written, int)
{
    if (written)
        *written = handle ? length : 0;
    return handle ? 1 : 0;
}

uint32_t puGetModuleVersion(void)
{
    return kModuleVersion;
}

uint32_t puGetLastError(void)
{
    return lastError;
}

} // extern "C"
