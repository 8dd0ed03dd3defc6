#pragma once

#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// A private system root with a VantoMenu bundle in it (its "CatInfo/Xml" folder, string table),
// fresh standard defaults, the icon folder and the installed-applications list.
class CatalogueFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    QString bundlePath() const { return m_root.root() + QStringLiteral("/Applications/VantoMenu.app"); }
    QString categoryFolder() const;
    // Writes a file into the bundle's "CatInfo/Xml" folder; answers its path.
    QString writeCategoryFile(const QString &name, const QByteArray &xml) const;
    // An application file in the default application-file folder; answers its real path.
    QString writeAppFile(const QString &name, const QByteArray &xml) const;
    void writeIcon(const QString &name) const;
    // The interface language code, through the bundle's string table ("EN" unless a test sets
    // another before the first text is read: the bundle keeps a table once read).
    void setLanguageCode(const QString &code) const;
    void setDefault(const QString &key, const QString &value) const;
    void setRegion(const QString &residenceID, const QString &areaID) const;
    // An application bundle at a suite path with that short version.
    void writeAppBundle(const QString &suitePath, const QString &version) const;
    // Symlinks a built check-module bundle to a suite path.
    void installCheckModule(const QString &builtBundle, const QString &suitePath) const;
    // Writes the installed-applications list ({key: {"AppName", "AppPath", "judgeAppPath"}}) and
    // has the shared inventory read it.
    void installApps(const QVariantMap &applications) const;
    // Keys unique to this test, so that entries of the shared inventory from other tests never match.
    QString uniqueKey(const QString &name) const;

protected:
    TestRoot m_root;
};

// Small builders of catalogue XML.
namespace CatalogueXml {

// <func app= id=> with a "all" cover area unless areas are given as (unit, text) pairs.
QByteArray func(const QString &app, const QString &id, const QByteArray &inner = QByteArray());
QByteArray coverAreas(const QList<std::pair<QString, QString>> &areas);
QByteArray view(int id, const QByteArray &funcs);
QByteArray deviceFunc(const QString &side, const QByteArray &views);
// A whole category file.
QByteArray categoryFile(const QString &deviceID, const QByteArray &deviceInner, const QByteArray &deviceFuncs);
QByteArray driver(const QString &side, const QStringList &names, const QString &driverType = QString());

} // namespace CatalogueXml
