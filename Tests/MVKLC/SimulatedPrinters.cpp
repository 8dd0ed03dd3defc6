/*
 * Describes printers to the port plug-in through files and reads its call log back. add() writes
 * one folder per printer under the system root, and calls() and callCount() look into the same
 * folder, so the root must not change between them. udraReply() and rawReply() only build the
 * bytes that a test hands to add().
 */
#include "Tests/MVKLC/SimulatedPrinters.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>

namespace SimulatedPrinters {

namespace {

QString folderOf(const QString &name)
{
    return platform::SystemRoot::resolve("/Library/Application Support/Morva/mvkpu/Printers/" + name);
}

} // namespace

QString add(const QString &name, QVariantMap info, const QByteArray &reply)
{
    const QString folder = folderOf(name);
    QDir().mkpath(folder);
    const QString uri = QStringLiteral("usb://Morva/%1?serial=%1&interface=1").arg(name);
    // info is a copy, so the caller's map stays as it was; a DeviceURI or LogCalls already in it
    // is replaced.
    info.insert("DeviceURI", uri);
    info.insert("LogCalls", true);
    platform::PropertyList::writeFile(folder + "/Printer.plist", info);
    // A ReplyFile entry in info picks another file name.
    QFile file(folder + "/" + info.value("ReplyFile", "Reply").toString());
    if (file.open(QIODevice::WriteOnly))
        file.write(reply);
    return uri;
}

QStringList calls(const QString &name)
{
    QFile log(folderOf(name) + "/Calls.log");
    // A missing log gives the same empty list as a log without lines.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

int callCount(const QString &name, const QString &function)
{
    int count = 0;
    for (const QString &line : calls(name))
        count += line.section(' ', 0, 0) == function;
    return count;
}

QByteArray udraReply(const QByteArray &readData, const QByteArray &operation, const QByteArray &name,
                     const QByteArray &response, const QByteArray &serviceType)
{
    // The values go in unescaped, so special characters in them would change the XML.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<cmd xmlns=\"http://www.morva.example/ns/cmd/2008/07/common/\""
           " xmlns:u=\"http://www.morva.example/ns/cmd/2008/07/common/\""
           " xmlns:p=\"http://www.morva.example/ns/wdp/2008/01/print/\">\n"
           " <u:contents>\n"
           "  <u:operation>" + operation + "</u:operation>\n"
           "  <u:param_set servicetype=\"" + serviceType + "\">\n"
           "   <u:response>" + response + "</u:response>\n"
           "   <p:RZPrinterStatus>\n"
           "    <p:Name>" + name + "</p:Name>\n"
           "    <p:ReadData>" + readData + "</p:ReadData>\n"
           "   </p:RZPrinterStatus>\n"
           "  </u:param_set>\n"
           " </u:contents>\n"
           "</cmd>\n";
}

QByteArray rawReply(const QByteArray &text)
{
    // "HRI:JP;" has 7 bytes, so its reply starts with 00 09. Two bytes hold the length, which
    // limits the text to 65533 bytes.
    const int length = int(text.size()) + 2;
    return QByteArray(1, char(length >> 8)) + QByteArray(1, char(length & 0xFF)) + text;
}

QString buildBundlePath()
{
    return qEnvironmentVariable("VANTO_BUILD_DIR") + "/VantoMenu.app";
}

} // namespace SimulatedPrinters
