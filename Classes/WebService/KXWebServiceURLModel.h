#pragma once

#include <QString>
#include <QUrl>

// The four fixed pages of the maker's redirect service ("/rd2.cgi"): on-line manual, ink
// information, useful functions and help. The system-version arguments are not used: these pages
// carry OSV "M" alone.
class KXWebServiceURLModel
{
public:
    KXWebServiceURLModel() = delete;

    static QUrl webManualURLWithOSVersion(const QString &osVersion, const QString &deviceID, const QString &language);
    static QUrl webInkInfoURLWithDeviceID(const QString &deviceID, const QString &language, const QString &inkRegion);
    static QUrl webCoalitionURLWithOSVersion(const QString &osVersion, const QString &deviceID,
                                             const QString &language);
    static QUrl webHelpURLWithSoftwareVersion(const QString &softwareVersion, const QString &contentsVersion,
                                              const QString &language);
};
