#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The facts of one print queue that opening its printer needs.
class LCPrinterInfo
{
public:
    // USB location ID of the printer; 0 when none was found.
    uint32_t locationID() const { return _locationId; }
    // UTF-8 texts; null when the string is null.
    QByteArray printerURIUTF8String() const;
    QByteArray printerTypeUTF8String() const;

    QString printerURI() const { return _printerURI; }
    QString printerType() const { return _printerType; }
    void setLocationId(uint32_t locationId) { _locationId = locationId; }
    void setPrinterURI(const QString &printerURI) { _printerURI = printerURI; }
    void setPrinterType(const QString &printerType) { _printerType = printerType; }

private:
    uint32_t _locationId = 0;
    QString _printerURI;  // the queue's device URI
    QString _printerType; // the queue's make-and-model name
};
