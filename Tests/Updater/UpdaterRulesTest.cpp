/*
 * Tests the decisions made around an update: whether a launch event starts the updater, which
 * address it asks, whether a downloaded description is complete, how an image is mounted and which
 * package inside it may be used. Where many inputs lead to the same kind of answer, a table of
 * named cases runs through one loop and the name is printed on failure. The UpdaterRules tests
 * work in a file tree reached through root(). Mount points are handled without the prefix of that
 * tree, so root().path() has to turn them into real paths before a file is touched.
 */
#include "UpdaterFixture.h"

#include "KXAppDelegator.h"

#include "Outside/UpdateFramework/WUDownloadInfo.h"

#include "Platform/AppleEvent.h"
#include "Platform/PropertyList.h"
#include "Platform/EventManager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>

using updater::KXAppDelegator;
using updater::KXUpdateManager;

TEST(UpdaterLaunchOption, OnlyVantoMenusTwoOptionsStartTheUpdater)
{
    // The explicit lengths count the closing NUL: "LaunchFromVantoMenu" has 19 letters, so 20
    // bytes are passed. The whole parameter must match. One space before the NUL makes it 21 bytes
    // and is refused, as is the longer AtInstallFRN option that merely begins with the accepted
    // text.
    const struct
    {
        const char *name;
        std::optional<QByteArray> prdt; // none: no parameter
        bool expected;
    } cases[] = {
        {"exact", QByteArray("LaunchFromVantoMenu", 20), true},
        {"at start-up", QByteArray("LaunchFromVantoMenuAtStartup", 29), true},
        {"trailing characters", QByteArray("LaunchFromVantoMenu \0", 21), false},
        {"another companion's option", QByteArray("LaunchFromVantoMenuAtInstallFRN", 32), false},
        {"wrong case", QByteArray("launchfromvantomenu", 20), false},
        {"only the NUL", QByteArray(1, '\0'), false},
        {"empty", QByteArray(), false},
        {"missing", std::nullopt, false},
    };
    for (const auto &c : cases) {
        platform::AppleEvent event(platform::kCoreEventClass, platform::kAEOpenApplication);
        if (c.prdt)
            event.setParamDescriptor(platform::keyAEPropData, platform::EventDescriptor(platform::typeChar, *c.prdt));
        // The event is current only while this object lives, that is for one pass of the loop. The
        // check after the loop therefore runs with no current event and expects false.
        platform::EventManager::CurrentEventScope current(event);
        EXPECT_EQ(KXAppDelegator::launchFromVantoMenu(), c.expected) << c.name;
    }
    EXPECT_FALSE(KXAppDelegator::launchFromVantoMenu()) << "no event";
}

using UpdaterRules = UpdaterFixture;

TEST_F(UpdaterRules, TheAddressCarriesEachValueEscapedOnItsOwn)
{
    root().write("/Library/Preferences/Morva/Vanto Menu/Setting.plist",
                 platform::PropertyList::toXml(QVariantMap{{"RES", "A&B=C"}, {"AREA", "X Y"}}));
    const QUrl url = manager().frnAppManageInfoRedirectURL();
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.toString(QUrl::RemoveQuery), server().origin() + "/redirect.cgi");
    // AREA from the preferences goes out as ARA. Escaping each value before joining keeps "A&B=C"
    // in one piece as A%26B%3DC; unescaped, its & would end RES early and start another parameter.
    EXPECT_EQ(url.query(QUrl::FullyEncoded), "FNC=VM_INSTALL_FRN&RES=A%26B%3DC&ARA=X%20Y&LNG=JA&OSV=M10.8.2");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("RES", QUrl::FullyDecoded), "A&B=C");

    QFile::remove(root().path("~/Library/Preferences/ork.morva.RZ.VantoMenu.plist"));
    EXPECT_TRUE(manager().frnAppManageInfoRedirectURL().isEmpty()) << "no VantoMenu preferences, no address";
}

TEST_F(UpdaterRules, ThePackageMustBeNamedByTheSetupInfoAndLieInsideTheImage)
{
    const QString mount = "/Volumes/Morva Vanto Menu Install20131105143012";
    root().write(mount + "/Install.pkg/Contents/Info.plist", "<plist/>");
    // This package really exists, so the cases that point to it fail because of where it lies, not
    // because it is missing. The link below gives it a second name inside the mount point, which
    // must not count as being inside.
    root().write("/Volumes/outside.pkg/Contents/Info.plist", "<plist/>");
    QFile::link(root().path("/Volumes/outside.pkg"), root().path(mount + "/link.pkg"));
    const struct
    {
        const char *name;
        std::optional<QByteArray> setupInfo; // none: no file
        bool found;
    } cases[] = {
        {"valid", setupInfo("Install.pkg"), true},
        {"valid below a folder", setupInfo("./sub/../Install.pkg"), true},
        {"no SetupInfo.plist", std::nullopt, false},
        {"not a property list", QByteArray("pkgPath"), false},
        {"no pkgPath", platform::PropertyList::toXml(QVariantMap{{"other", 1}}), false},
        {"pkgPath not a dictionary", platform::PropertyList::toXml(QVariantMap{{"pkgPath", "Install.pkg"}}), false},
        {"no vmenuCallPath", platform::PropertyList::toXml(QVariantMap{{"pkgPath", QVariantMap{{"x", "Install.pkg"}}}}), false},
        {"missing package", setupInfo("Missing.pkg"), false},
        {"parent folder", setupInfo("../outside.pkg"), false},
        {"absolute path", setupInfo(root().path("/Volumes/outside.pkg")), false},
        {"link leading outside", setupInfo("link.pkg"), false},
        {"the mount point itself", setupInfo("."), false},
    };
    for (const auto &c : cases) {
        // Each case starts without the file of the previous one. Otherwise the "no
        // SetupInfo.plist" case would still find the valid file written just before it.
        QFile::remove(root().path(mount + "/SetupInfo.plist"));
        if (c.setupInfo)
            root().write(mount + "/SetupInfo.plist", *c.setupInfo);
        const QString package = KXUpdateManager::packagePath(mount);
        // The accepted answer is the plain path of the package: "./sub/../Install.pkg" must come
        // back as Install.pkg directly below the mount point, although this test creates no folder
        // named sub.
        if (c.found)
            EXPECT_EQ(package, root().path(mount + "/Install.pkg")) << c.name;
        else
            EXPECT_TRUE(package.isNull()) << c.name << ": " << package.toStdString();
    }
}

TEST_F(UpdaterRules, AnImageIsMountedUnderVolumesAtTheTimeOfDayAndABrokenOneIsNot)
{
    const QString image = root().path("/tmp/image.tar");
    root().write("/tmp/image.tar", archive({{"SetupInfo.plist", setupInfo("x.pkg")}}));
    const QString mount = KXUpdateManager::mountFile(image);
    ASSERT_FALSE(mount.isEmpty());
    // The folder name ends in 14 digits, the length of a full date and time such as
    // 20131105143012. The returned path starts at /Volumes, without the test tree's prefix.
    EXPECT_TRUE(QRegularExpression("^/Volumes/Morva Vanto Menu Install\\d{14}$").match(mount).hasMatch()) << mount.toStdString();
    EXPECT_TRUE(QFile::exists(root().path(mount + "/SetupInfo.plist")));

    // The good mount has to go first, because the check below expects /Volumes to be completely
    // empty after the failed attempt.
    QDir(root().path(mount)).removeRecursively();
    root().write("/tmp/broken.tar", "not an archive at all");
    EXPECT_TRUE(KXUpdateManager::mountFile(root().path("/tmp/broken.tar")).isNull());
    EXPECT_TRUE(QDir(root().path("/Volumes")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "no leftover folder";
    EXPECT_TRUE(KXUpdateManager::mountFile(QString()).isNull());
}

TEST(UpdaterDownloadInfo, OnlyAWholeDictionaryReads)
{
    // 32 bytes give 64 hexadecimal characters in the property list, and sha256() must return the
    // 32 raw bytes again.
    const QByteArray digest(32, '\x5a');
    const QVariantMap valid{{"needCapacity", qlonglong(500)},
                            {"fileSize", qlonglong(52428800)},
                            {"downloadURL", "https://update.morva.example/i.tar"},
                            {"sha256", QString::fromLatin1(digest.toHex())}};
    const std::optional<WUDownloadInfo> info = WUDownloadInfo::infoWithData(platform::PropertyList::toXml(valid));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->needCapacity(), 500);
    EXPECT_EQ(info->fileSize(), 52428800);
    EXPECT_EQ(info->downloadURL(), "https://update.morva.example/i.tar");
    EXPECT_EQ(info->sha256(), digest);

    const struct
    {
        const char *name;
        const char *key;
        QVariant value; // invalid: the key is left out
    } broken[] = {
        {"no needCapacity", "needCapacity", QVariant()},
        {"fileSize as text", "fileSize", "52428800"},
        {"no downloadURL", "downloadURL", QVariant()},
        {"short digest", "sha256", "5a5a"},
        {"digest not hexadecimal", "sha256", QString(64, 'g')},
    };
    // Every case changes one key of a fresh copy of the valid dictionary, so a refusal can only
    // come from that key. The 64 letters g have the right length and fail for their content, while
    // "5a5a" is proper hexadecimal but only two bytes long.
    for (const auto &c : broken) {
        QVariantMap changed = valid;
        if (c.value.isValid())
            changed.insert(c.key, c.value);
        else
            changed.remove(c.key);
        EXPECT_FALSE(WUDownloadInfo::infoWithData(platform::PropertyList::toXml(changed))) << c.name;
    }
    EXPECT_FALSE(WUDownloadInfo::infoWithData("<plist><array/></plist>"));
    EXPECT_FALSE(WUDownloadInfo::infoWithData(QByteArray()));
}
