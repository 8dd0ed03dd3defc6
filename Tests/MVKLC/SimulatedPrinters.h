#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Simulated printers of the stand-in port plug-in, in the system root of the running test
// (TestRoot), with their calls logged.
namespace SimulatedPrinters {

inline const QByteArray kReadyDeviceID = "MFG:Morva;CMD:ESCPL2,BDC,D4,UDRA;MDL:PX-105;CLS:PRINTER;STA:10;";
inline const QByteArray kRawDeviceID = "MFG:Morva;CMD:ESCPL2,BDC,D4;MDL:PX-105;CLS:PRINTER;STA:10;";

// Writes the printer's folder: Printer.plist (the info with DeviceURI and LogCalls added) and
// its reply; answers the device URI ("usb://Morva/<name>?serial=<name>&interface=1").
QString add(const QString &name, QVariantMap info, const QByteArray &reply);
// The port calls logged for the printer, one line each.
QStringList calls(const QString &name);
int callCount(const QString &name, const QString &function);

// A status reply in XML carrying readData; the other fields as a printer answers them.
QByteArray udraReply(const QByteArray &readData, const QByteArray &operation = "GetStatusResponse",
                     const QByteArray &name = "KSVQe", const QByteArray &response = "OK",
                     const QByteArray &serviceType = "print");
// A raw reply: the big-endian length (the text's plus 2), then the text.
QByteArray rawReply(const QByteArray &text);

// The main bundle of the build tree, whose PlugIns folder holds the stand-in.
QString buildBundlePath();

} // namespace SimulatedPrinters
