/*
 * Checks that paths read from property lists cannot lead out of the place they belong to. Small
 * bundles are built on disk with well-behaved and escaping executable names or symlinks, then
 * resolved through the bundle, launch and check-module code. The last test does the same for
 * application paths that reach the shared install manager through the fixture's
 * installed-applications list. Escaping targets of the bundle tests really exist, so a refusal
 * there cannot be put down to a missing file.
 */
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Catalogue/KXAppCheckModInfo.h"
#include "Define/KXDefine.h"
#include "Devices/KXInstallInfoManager.h"

#include "Platform/Bundle.h"
#include "Platform/LaunchServices.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Platform/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A bundle at path whose Info.plist names the executable; an executable file "Real" is inside.
void makeBundle(const QString &path, const QString &executable)
{
    // The name goes into Info.plist as given, whether or not such a file exists; the file created
    // is always "Real". A caller naming anything else must add that file or link afterwards, when
    // the MacOS folder is there to hold it. A failed ASSERT_TRUE leaves only this helper, and the
    // calling test carries on.
    QDir().mkpath(path + "/Contents/MacOS");
    platform::PropertyList::writeFile(path + "/Contents/Info.plist",
                                      QVariantMap{{"CFBundleExecutable", executable}, {"CFBundleIdentifier", "ork.t"}});
    QFile real(path + "/Contents/MacOS/Real");
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.write("#!/bin/sh\n");
    real.close();
    real.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString builtEcho()
{
    return platform::Bundle(QStringLiteral(CHECK_MODULES_DIR "/StateEcho.bundle")).executablePath();
}

} // namespace

using BundleConfinement = CatalogueFixture;

// The executable launched or loaded is the file the bundle names inside itself, or none at all.
TEST_F(BundleConfinement, AnExecutableNameLeadingOutOfItsBundleIsRefused)
{
    QTemporaryDir dir;
    // Three levels above B1.app/Contents/MacOS is the temporary directory itself, so
    // "../../../outside" lands exactly on this executable file.
    const QString outside = dir.filePath("outside");
    QFile(outside).open(QIODevice::WriteOnly);
    QFile::setPermissions(outside, QFile::ReadOwner | QFile::ExeOwner);
    struct Case
    {
        const char *name;
        const char *linkTarget; // for "Link": what Contents/MacOS/Link points at
        bool inside;
    };
    // "../MacOS/Real" is refused although it ends at the bundle's own file: the name has to be a
    // plain file name, not merely a path that finishes inside. For the two "Link" rows the name is
    // plain and the symlink target decides, read relative to Contents/MacOS.
    const Case cases[] = {
        {"Real", nullptr, true},
        {"../../../outside", nullptr, false},
        {"../MacOS/Real", nullptr, false},
        {"sub/Real", nullptr, false},
        {"..", nullptr, false},
        {".", nullptr, false},
        {"", nullptr, false},
        {"Link", "Real", true},
        {"Link", "../../../outside", false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case needs its own bundle: the two "Link" rows become B7.app and B8.app, and
        // creating the second link in the same folder would fail because the first already exists.
        const QString path = dir.filePath(QStringLiteral("B%1.app").arg(n++));
        makeBundle(path, c.name);
        if (c.linkTarget)
            ASSERT_TRUE(QFile::link(c.linkTarget, path + "/Contents/MacOS/Link"));
        const QString executable = platform::Bundle(path).executablePath();
        QString launched;
        QString identifier;
        const bool launchable = platform::LaunchServices::resolveApplication(path, &launched, &identifier);
        if (c.inside) {
            // For the link to "Real" the expected answer is the resolved target, not the link.
            // Canonical form also covers a temporary directory that is itself reached through a
            // symlink.
            EXPECT_EQ(executable, QFileInfo(path + "/Contents/MacOS/Real").canonicalFilePath()) << c.name;
            EXPECT_TRUE(launchable) << c.name;
            EXPECT_EQ(launched, executable) << "the path checked is the path launched";
        } else {
            EXPECT_TRUE(executable.isEmpty()) << c.name << " gave " << executable.toStdString();
            EXPECT_FALSE(launchable) << c.name;
        }
    }
}

TEST_F(BundleConfinement, ACheckModuleLoadsNothingOutsideItsBundle)
{
    const QString echo = builtEcho();
    // An empty path would mean the built module was not found, and the refusals below would then
    // pass without testing anything.
    ASSERT_FALSE(echo.isEmpty());
    const auto info = KXAppCheckModInfo::initWithNode(platform::XmlNode());
    const QString good = m_root.path("/Library/Morva/CheckModules/Good.bundle");
    makeBundle(good, "Echo");
    ASSERT_TRUE(QFile::copy(echo, good + "/Contents/MacOS/Echo"));
    // This is the control case: a real copy inside the bundle loads and returns its argument as a
    // number. The same argument gives -1 in the two refused cases, so the results cannot be
    // confused.
    EXPECT_EQ(info->callCheckModule(good, "7"), 7);

    const QString climbing = m_root.path("/Library/Morva/CheckModules/Climbing.bundle");
    // relativeFilePath works on the text of the paths, so it can be used before makeBundle has
    // created the folder. The result climbs from Contents/MacOS to the genuine built module.
    makeBundle(climbing, QDir(climbing + "/Contents/MacOS").relativeFilePath(echo));
    EXPECT_EQ(info->callCheckModule(climbing, "7"), -1);

    const QString linked = m_root.path("/Library/Morva/CheckModules/Linked.bundle");
    makeBundle(linked, "Echo");
    // Here the name "Echo" is harmless and only following the link shows that the file lies
    // elsewhere.
    ASSERT_TRUE(QFile::link(echo, linked + "/Contents/MacOS/Echo"));
    EXPECT_EQ(info->callCheckModule(linked, "7"), -1);
}

// Installed-application paths are absolute suite paths: a relative one names nothing, and ".."
// cannot climb above the system root.
TEST_F(BundleConfinement, InstalledApplicationPathsAreAbsoluteUnderTheRoot)
{
    KXInstallInfoManager *manager = KXInstallInfoManager::sharedManager();
    const QString relative = uniqueKey("Relative");
    const QString climbing = uniqueKey("Climbing");
    // Both entries go in with one call because each call rewrites the whole list file. The test
    // creates none of the four targets, so the non-null answers below show that existence is not a
    // condition for getting a path.
    installApps({{relative, QVariantMap{{"AppPath", "Applications/Morva/Tool.app"}, {"judgeAppPath", "./Check.bundle"}}},
                 {climbing, QVariantMap{{"AppPath", "/Applications/../../../etc"},
                                        {"judgeAppPath", "/Library/./Morva//Check.bundle"}}}});
    EXPECT_TRUE(manager->inatalledAppPath(relative).isNull());
    EXPECT_TRUE(manager->inatalledAppCheckModPath(relative).isNull());
    // The first ".." cancels "Applications" and the other two stay at the root, which leaves
    // "/etc" below the test root. In the check-module path the "." and the doubled slash simply
    // drop out.
    EXPECT_EQ(manager->inatalledAppPath(climbing).toStdString(), (m_root.root() + "/etc").toStdString());
    EXPECT_EQ(manager->inatalledAppCheckModPath(climbing).toStdString(),
              (m_root.root() + "/Library/Morva/Check.bundle").toStdString());
}
