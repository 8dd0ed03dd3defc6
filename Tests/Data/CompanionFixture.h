#pragma once

#include "Tests/Catalogue/CatalogueFixture.h"
#include "Tests/Process/ProcessFixture.h"
#include "Tests/Data/QtPrinters.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QVariantMap>

// A catalogue fixture whose main bundle holds the stand-ins of Lumora and the Updater (links to
// LaunchRecorder, which records into recorderFile()), with a private runtime folder for the
// event sockets and named connections. The photo organiser (the Fernly stand-in) is installed on
// request. Programs the test started are ended in TearDown.
class CompanionFixture : public CatalogueFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The organiser's option texts the stand-in understands.
    static QVariantMap organiserLaunchOptions();

    // "Fernly" -> "/Applications/Morva/Fernly.app" (the built stand-in) in the installed list.
    void installOrganiser() const;
    // The organiser's system preferences with these launch options.
    void writeOrganiserPreferences(const QVariantMap &launchOptions) const;
    // A stored preference domain ("~/Library/Preferences/<domain>.plist").
    void writeDomain(const QString &domain, const QVariantMap &values) const;

    // What the organiser recorded, and what the LaunchRecorder stand-ins recorded with their
    // option text under "option"; the record number n (0-based) is waited for.
    QList<QJsonObject> organiserRecords();
    QJsonObject organiserRecord(int n);
    QList<QJsonObject> companionRecords();
    QJsonObject companionRecord(int n);

    PrivateRuntime m_runtime;

private:
    QList<QJsonObject> readRecords(const QString &path);
    QString m_recorderFile;
    QSet<qint64> m_pids;
};
