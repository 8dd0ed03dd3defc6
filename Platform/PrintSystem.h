#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// The print system of the local machine: the queues of the default CUPS server (CUPS_SERVER,
// client.conf, else the local scheduler), asked over IPP on every call; nothing is cached. A server
// that does not connect or answer within a few seconds counts as one that cannot be asked.
class PrintSystem
{
public:
    // One print queue as the server describes it. A value the server does not give is a null
    // QString.
    struct Printer
    {
        QString printerID;    // the queue name ("printer-name"), the ID the suite stores
        QString deviceURI;    // "device-uri"; null for a class
        QString makeAndModel; // "printer-make-and-model"
        QString printerInfo;  // "printer-info", the name the user sees
        bool isDefault = false; // the user's default destination (lpoptions, else the server's)
    };

    // Every destination of the server in its order (queues and classes; a class has no device
    // URI); an empty optional when the server cannot be asked, an empty list when it has none.
    static std::optional<QList<Printer>> printerList();
    // The queue with that ID; an empty optional when there is none or the server cannot be asked.
    static std::optional<Printer> printerWithID(const QString &printerID);
    // The value of a main keyword of the queue's printer description ("*Keyword: value", quotes
    // removed), or a null QString when the queue, its description or the keyword is missing.
    static QString ppdValue(const QString &printerID, const QString &keyword);
};

} // namespace platform
