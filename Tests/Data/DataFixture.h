#pragma once

#include "Tests/Devices/DevicesFixture.h"
#include "Rss/KXRSSManager.h"
#include "Tests/TestSupport/PrivateCups.h"
#include "Tests/Data/QtPrinters.h"

#include <QObject>
#include <QString>
#include <QVariantList>

// A small catalogue for the data manager's rebuild, over the devices fixture (no local scanners):
//   CategoryInfo_P.xml  printer "Morva P-200" (device P-1, SFP, fxp)
//   CategoryInfo_S.xml  scanner "S-300" and Image Capture "S-300 ICA" (S-1, SFS)
//   CategoryInfo_M.xml  printer "Morva M-500" and scanner "M-500" (M-1, MFP)
//   CategoryInfo.xml    the default file (DEFAULT)
// Each side lists the news function RSS/81 in view 0 and, in view 1, the launcher functions of
// application APP (f1..f10, h1..h10, x1; "nope" is in the master only) and ONLINEMANUAL/402, 403.
// CIM.xml's view 1 has the categories order 1 (nope, f1..f10), 0 (h1..h10) and 2 (x1).
class DataFixture : public DevicesFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // A private print server with the queues Q_P200, Q_M500 and Q_OTHER (a model without a file).
    ::testing::AssertionResult startPrintServer();

    // Selects devices as the settings window stores them; a null name is a cleared selection
    // (the empty text), so that clearing it again is no change.
    void select(const QString &printQueue, const QString &scanner) const;
    void storeShortcuts(const QString &key, const QVariantList &list) const;
    static QVariantList storedShortcuts(const QString &key);
    // "APP/f1 APP/f2 ..." of a stored list.
    static QString shortcutText(const QString &key);
    static QVariantList shortcuts(const QStringList &appSlashFunc);
    // "ID:bits" of the rebuilt catalogue's devices, in order.
    static QString devices();

    // What the news manager was asked.
    class RecordingNews : public KXRSSManager
    {
    public:
        void autoDownloadAtStartup() override { ++armed; }
        void cancelDownload() override { ++cancelled; }
        void reset() { armed = cancelled = 0; }
        int armed = 0;
        int cancelled = 0;
    };
    RecordingNews m_news;
    int m_notifications = 0;
    PrivateCups m_cups;

private:
    QObject m_observer;
};
