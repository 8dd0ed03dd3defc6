#pragma once

#include <QString>

#include <functional>

// One installed printer or scanner driver, and the user's selection of one.
class KXInstallDriverInfo
{
public:
    using Handler = std::function<void()>;

    // Printer: the queue's make-and-model name; scanner: the driver name (" Network" appended for
    // a network scanner found by discovery).
    QString driverName() const { return m_driverName; }
    void setDriverName(const QString &name) { m_driverName = name; }
    // Printer only: the name the user sees and the queue ID.
    QString driverFriendlyName() const { return m_driverFriendlyName; }
    void setDriverFriendlyName(const QString &name) { m_driverFriendlyName = name; }
    QString driverQueueName() const { return m_driverQueueName; }
    void setDriverQueueName(const QString &name) { m_driverQueueName = name; }
    bool isDefault() const { return m_isDefault; }
    void setIsDefault(bool isDefault) { m_isDefault = isDefault; }
    bool isNetwork() const { return m_isNetwork; }
    void setIsNetwork(bool isNetwork) { m_isNetwork = isNetwork; }
    // 1 printers and scanner-service drivers, 2 scanners found by discovery; a bit mask.
    int driverType() const { return m_driverType; }
    void setDriverType(int type) { m_driverType = type; }

    // Store this record as the selected printer or scanner (a record without a queue ID or name
    // clears the selection instead); a change of the stored value has the device-change reactions.
    void savePrinterDeviceSetting() const;
    void saveScannerDeviceSetting() const;
    // Clear the selection; only a selection already cleared is no change.
    static void clearPrinterDeviceSetting();
    static void clearScannerDeviceSetting();

    // Reactions to a changed selection: the eco monitor and news windows close, the news data is
    // cleared and the default shortcuts are applied again at the next catalogue rebuild.
    static void printerDeviceChanged();
    static void scannerDeviceChanged();
    // The window reactions, installed by the windows' owners; without one nothing is closed.
    static void setEcoMonitorCloseHandler(Handler handler);
    static void setNewsWindowCloseHandler(Handler handler);

private:
    static void deviceChanged();

    QString m_driverName;
    QString m_driverFriendlyName;
    QString m_driverQueueName;
    bool m_isDefault = false;
    bool m_isNetwork = false;
    int m_driverType = 1;
};
