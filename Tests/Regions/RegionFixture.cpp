/*
 * Prepares the surroundings shared by the region tests: fresh standard defaults, copied fixture
 * trees for the system root and the main bundle, and a handler that counts news clears. Tests may
 * change the copies freely, since the fixture folders are only read.
 */
#include "Tests/Regions/RegionFixture.h"

#include "Region/KXNewsClearHook.h"
#include "Share/Classes/KXShareDefine.h"

#include "Platform/Bundle.h"
#include "Platform/UserDefaults.h"

#include "Tests/TestSupport/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The standard defaults object keeps the path it was made with; make it anew for this home.
void renewStandardDefaults()
{
    platform::UserDefaults::setStandardDomain(QStringLiteral("renew"));
    platform::UserDefaults::standardUserDefaults();
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
}

} // namespace

void RegionFixture::SetUp()
{
    renewStandardDefaults();
    installFixtureRoot();
    installFixtureBundle();
    platform::Bundle::setMainBundlePath(bundlePath());
    // The handler captures this fixture, so TearDown must remove it before the object goes away.
    KXNewsClearHook::setHandler([this] { ++m_newsClears; });
}

void RegionFixture::TearDown()
{
    KXNewsClearHook::setHandler({});
    platform::Bundle::setMainBundlePath(QString());
}

void RegionFixture::installFixtureRoot() const
{
    copyTree(QStringLiteral(REGION_FIXTURES "/root"), m_root.root());
}

void RegionFixture::installFixtureBundle() const
{
    copyTree(QStringLiteral(REGION_FIXTURES "/bundle"), bundlePath() + QStringLiteral("/Contents"));
}

QString RegionFixture::writeResource(const QString &name, const QByteArray &bytes) const
{
    const QString path = bundlePath() + QStringLiteral("/Contents/Resources/") + name;
    // Makes missing folders, so a name may contain a subfolder. The path is returned even when the
    // file could not be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}
