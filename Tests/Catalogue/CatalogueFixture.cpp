/*
 * Prepares the on-disk world the catalogue tests read: a main bundle with property list and string
 * table, application files, icons, defaults and the installed-applications list. SetUp points
 * process-wide objects at the private root, and TearDown detaches the state source and the main
 * bundle again. The writing helpers turn suite paths into real ones through SystemRoot and create
 * parent folders themselves, so tests may call them in any order. The CatalogueXml functions
 * supply file contents as unescaped concatenated text.
 */
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Catalogue/KXAppStateSource.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Define/KXDefine.h"
#include "Devices/KXInstallInfoManager.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUuid>

namespace {

// The standard defaults object keeps the path it was made with; make it anew for this home.
void renewStandardDefaults()
{
    // The object is requested once under a throwaway domain, and the real domain is put back last
    // so that later setDefault calls work on the menu's own preferences.
    platform::UserDefaults::setStandardDomain(QStringLiteral("renew"));
    platform::UserDefaults::standardUserDefaults();
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
}

// Existing content is truncated, so a second call replaces the file. The QFile destructor closes
// and flushes it on return, which lets installApps have it read straight away. A failed open is
// reported as a fatal failure but returns only from here, so callers still go on and hand out the
// path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

} // namespace

void CatalogueFixture::SetUp()
{
    // Comes first so that no step or test works with a defaults object made for an earlier test's
    // home.
    renewStandardDefaults();
    QDir().mkpath(categoryFolder());
    writeFile(bundlePath() + QStringLiteral("/Contents/Info.plist"),
              platform::PropertyList::toXml(QVariantMap{{QStringLiteral("CFBundleIdentifier"), QStringLiteral("ork.morva.test")}}));
    platform::Bundle::setMainBundlePath(bundlePath());
    setLanguageCode(QStringLiteral("EN"));
}

void CatalogueFixture::TearDown()
{
    // Both settings are static and would otherwise carry over into the next test. m_root is a
    // member and still exists at this point, since the fixture is destroyed only after TearDown.
    KXAppStateSource::setCurrent(nullptr);
    platform::Bundle::setMainBundlePath(QString());
}

QString CatalogueFixture::categoryFolder() const
{
    // No separator is added here or in writeCategoryFile, so the constant has to bring both its
    // leading and its trailing slash.
    return bundlePath() + QStringLiteral("/Contents/Resources") + KXCategoryInfoPath;
}

QString CatalogueFixture::writeCategoryFile(const QString &name, const QByteArray &xml) const
{
    const QString path = categoryFolder() + name;
    writeFile(path, xml);
    return path;
}

QString CatalogueFixture::writeAppFile(const QString &name, const QByteArray &xml) const
{
    const QString path = platform::SystemRoot::resolve(KXFunctionInfoDefaultPath + name);
    writeFile(path, xml);
    return path;
}

void CatalogueFixture::writeIcon(const QString &name) const
{
    const QString path = platform::SystemRoot::resolve(KXIconPath + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A tiny but real image, for code that decodes the icon and does not just look for the file.
    // The format is given explicitly, so the name's extension does not matter.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "PNG"));
}

void CatalogueFixture::setLanguageCode(const QString &code) const
{
    const QString folder = bundlePath() + QStringLiteral("/Contents/Resources/en.lproj");
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/Localizable.strings"),
              platform::PropertyList::toXml(QVariantMap{{QStringLiteral("LANGUAGE_STRING"), code}}));
}

void CatalogueFixture::setDefault(const QString &key, const QString &value) const
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(key, value);
    // Synchronized on each call, so the value is not left pending in memory; setRegion therefore
    // does this twice.
    defaults.synchronize();
}

void CatalogueFixture::setRegion(const QString &residenceID, const QString &areaID) const
{
    setDefault(QStringLiteral("ResidenceID"), residenceID);
    setDefault(QStringLiteral("AreaID"), areaID);
}

void CatalogueFixture::writeAppBundle(const QString &suitePath, const QString &version) const
{
    // Only the property list is written: the bundle has a version but no executable and no
    // identifier.
    writeFile(platform::SystemRoot::resolve(suitePath) + QStringLiteral("/Contents/Info.plist"),
              platform::PropertyList::toXml(QVariantMap{{QStringLiteral("CFBundleShortVersionString"), version}}));
}

void CatalogueFixture::installCheckModule(const QString &builtBundle, const QString &suitePath) const
{
    const QString link = platform::SystemRoot::resolve(suitePath);
    QDir().mkpath(QFileInfo(link).absolutePath());
    // Linking fails if something already exists at the suite path, so each path can be used once
    // per test root.
    ASSERT_TRUE(QFile::link(builtBundle, link)) << qPrintable(builtBundle);
}

void CatalogueFixture::installApps(const QVariantMap &applications) const
{
    const QString path = platform::SystemRoot::resolve(KXAppInfoFilePath);
    // The list holds just the applications of this call, so entries from an earlier call are gone
    // from the file. Writing uses the resolved path, while the manager is given the suite path.
    writeFile(path, platform::PropertyList::toXml(QVariantMap{{QStringLiteral("Applications"), applications}}));
    KXInstallInfoManager::sharedManager()->readFromPath(KXAppInfoFilePath);
}

QString CatalogueFixture::uniqueKey(const QString &name) const
{
    // The shared inventory outlives a single test and TearDown does not reset it. "Relative"
    // becomes "Relative-" followed by a 36-character UUID.
    return name + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace CatalogueXml {

QByteArray func(const QString &app, const QString &id, const QByteArray &inner)
{
    // Only a null inner brings in the default area, with unit "all" and empty text. A non-null
    // empty array gives a func without any cover area, and coverAreas with an empty list gives one
    // with an empty set.
    const QByteArray body = inner.isNull() ? coverAreas({{QStringLiteral("all"), QString()}}) : inner;
    return "<func app=\"" + app.toUtf8() + "\" id=\"" + id.toUtf8() + "\">" + body + "</func>";
}

QByteArray coverAreas(const QList<std::pair<QString, QString>> &areas)
{
    QByteArray xml = "<cover_area_set>";
    for (const auto &[unit, text] : areas)
        xml += "<cover_area unit=\"" + unit.toUtf8() + "\">" + text.toUtf8() + "</cover_area>";
    return xml + "</cover_area_set>";
}

QByteArray view(int id, const QByteArray &funcs)
{
    return "<view id=\"" + QByteArray::number(id) + "\"><func_set>" + funcs + "</func_set></view>";
}

QByteArray deviceFunc(const QString &side, const QByteArray &views)
{
    return "<device_func device_type=\"" + side.toUtf8() + "\"><view_set>" + views + "</view_set></device_func>";
}

QByteArray categoryFile(const QString &deviceID, const QByteArray &deviceInner, const QByteArray &deviceFuncs)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vm_device_inf><revision>7</revision>"
           "<device id=\"" + deviceID.toUtf8() + "\">" + deviceInner + "</device>"
           "<device_func_set>" + deviceFuncs + "</device_func_set></vm_device_inf>";
}

QByteArray driver(const QString &side, const QStringList &names, const QString &driverType)
{
    QByteArray xml = "<driver device_type=\"" + side.toUtf8() + "\"";
    // A null driverType omits the attribute; an empty non-null string writes it with an empty
    // value.
    if (!driverType.isNull())
        xml += " driver_type=\"" + driverType.toUtf8() + "\"";
    xml += ">";
    for (const QString &name : names)
        xml += "<driver_name>" + name.toUtf8() + "</driver_name>";
    return xml + "</driver>";
}

} // namespace CatalogueXml
