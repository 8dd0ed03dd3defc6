#include "Tests/Regions/RegionFixture.h"

#include "Define/KXDefine.h"
#include "Setting/KXInstalledInfoFileManager.h"
#include "Setting/KXSystemToolPaths.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Authorization.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString builtBundle()
{
    return QStringLiteral(REGION_BUILT_BUNDLE);
}

QString defaultsTool()
{
    return builtBundle() + QStringLiteral("/Contents/Resources/Tools/defaults");
}

int runDefaults(const QStringList &arguments)
{
    QProcess process;
    process.start(defaultsTool(), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << process.errorString().toStdString() << process.readAllStandardError().toStdString();
        return -1;
    }
    return process.exitCode();
}

} // namespace

using InstallationRecordTest = RegionFixture;

TEST_F(InstallationRecordTest, PlainWritesKeepTheOtherKeys)
{
    EXPECT_TRUE(KXInstalledInfoFileManager::residenceID().isNull());
    const QString path = m_root.path(KXInstalledInfoPath);
    platform::PropertyList::writeFile(path, QVariantMap{{"PRODUCT", "driver"}, {"RES", qlonglong(4)}});
    EXPECT_TRUE(KXInstalledInfoFileManager::residenceID().isNull());

    EXPECT_TRUE(KXInstalledInfoFileManager::saveResidenceID("JP<&\"'>"));
    EXPECT_EQ(KXInstalledInfoFileManager::residenceID(), "JP<&\"'>");
    EXPECT_EQ(platform::PropertyList::readDictionary(path),
              (QVariantMap{{"PRODUCT", "driver"}, {"RES", "JP<&\"'>"}, {"PATH", KXEIDFilePath}}));
    EXPECT_FALSE(KXInstalledInfoFileManager::saveResidenceID(QString()));

    QFile::remove(path);
    EXPECT_TRUE(KXInstalledInfoFileManager::savePath());
    EXPECT_EQ(platform::PropertyList::readDictionary(path), (QVariantMap{{"PATH", KXEIDFilePath}}));
}

TEST_F(InstallationRecordTest, RecordTextHoldsExactlyTwoKeysWhateverTheArea)
{
    EXPECT_EQ(KXInstalledInfoFileManager::recordText("JP"),
              "<dict><key>PATH</key><string>/Library/Application Support/Morva/RZPrinter/WSptList</string>"
              "<key>RES</key><string>JP</string></dict>");
    EXPECT_EQ(KXInstalledInfoFileManager::recordText("a</string><key>X</key><string>&%1"),
              "<dict><key>PATH</key><string>/Library/Application Support/Morva/RZPrinter/WSptList</string>"
              "<key>RES</key><string>a&lt;/string&gt;&lt;key&gt;X&lt;/key&gt;&lt;string&gt;&amp;%1</string></dict>");
}

TEST_F(InstallationRecordTest, DefaultsToolReplacesTheDomainByTypedValues)
{
    QTemporaryDir dir;
    const QString domain = dir.filePath("Record");
    platform::PropertyList::writeFile(domain + ".plist", QVariantMap{{"OLD", "gone"}});

    ASSERT_EQ(runDefaults({"write", domain,
                           "<dict><key>S</key><string>a&lt;b&amp;&quot;&apos;&#x263A;</string>"
                           "<key>I</key><integer>-12</integer><key>T</key><true/>"
                           "<key>A</key><array><real>1.5</real><false/></array>"
                           "<key>D</key><date>2020-01-02T03:04:05Z</date></dict>"}),
              0);
    const QVariantMap written = platform::PropertyList::readDictionary(domain + ".plist");
    EXPECT_EQ(written.value("S"), QString::fromUtf8("a<b&\"'\u263A"));
    EXPECT_EQ(written.value("I"), QVariant(qlonglong(-12)));
    EXPECT_EQ(written.value("T"), QVariant(true));
    EXPECT_EQ(written.value("A"), QVariant(QVariantList{1.5, false}));
    EXPECT_EQ(written.value("D").toDateTime(), QDateTime::fromString("2020-01-02T03:04:05Z", Qt::ISODate));
    EXPECT_FALSE(written.contains("OLD"));

    // The record text of an area ID with markup in it comes back verbatim, with two keys only.
    const QString area = "a</string><key>X</key><string>&amp;";
    ASSERT_EQ(runDefaults({"write", domain, KXInstalledInfoFileManager::recordText(area)}), 0);
    EXPECT_EQ(platform::PropertyList::readDictionary(domain + ".plist"),
              (QVariantMap{{"PATH", KXEIDFilePath}, {"RES", area}}));
}

TEST_F(InstallationRecordTest, DefaultsToolRefusesWhatItCannotWriteSafely)
{
    QTemporaryDir dir;
    const QString domain = dir.filePath("Record");
    platform::PropertyList::writeFile(domain + ".plist", QVariantMap{{"KEEP", "me"}});
    const QStringList refused[] = {
        {"write", domain, "<dict><key>A</key><string>x</string>"},        // not well-formed
        {"write", domain, "<dict><key>A</key></dict>"},                   // key without value
        {"write", domain, "<dict><string>x</string></dict>"},             // value without key
        {"write", domain, "<dict><key>A</key><unknown/></dict>"},
        {"write", domain, "<string>x</string>"},                          // not a dictionary
        {"write", "Record", "<dict/>"},                                   // not an absolute path
        {"read", domain},
        {"write", domain},
    };
    for (const QStringList &arguments : refused)
        EXPECT_EQ(runDefaults(arguments), 1) << arguments.join(' ').toStdString();
    EXPECT_EQ(platform::PropertyList::readDictionary(domain + ".plist"), (QVariantMap{{"KEEP", "me"}}));
}

TEST_F(InstallationRecordTest, ToolTableMapsTheSuiteToolsOntoThisSystem)
{
    platform::Bundle::setMainBundlePath(builtBundle());
    EXPECT_EQ(KXSystemToolPaths::toolPath("/usr/bin/defaults"), defaultsTool());
    for (const char *tool : {"/bin/chmod", "/usr/sbin/chown"}) {
        const QFileInfo mapped(KXSystemToolPaths::toolPath(tool));
        EXPECT_TRUE(mapped.isExecutable()) << tool;
        EXPECT_EQ(mapped.fileName(), QFileInfo(tool).fileName());
    }
    EXPECT_EQ(KXSystemToolPaths::toolPath("/usr/bin/env"), "/usr/bin/env");
    EXPECT_EQ(KXSystemToolPaths::resourceOwner(), ::getgrnam("admin") ? "root:admin" : "root:root");

    platform::Bundle::setMainBundlePath(bundlePath());
    EXPECT_TRUE(KXSystemToolPaths::toolPath("/usr/bin/defaults").isEmpty());
}

// The tests run as root, so the rights come at once and the tools run directly.
TEST_F(InstallationRecordTest, PrivilegedWriteLeavesExactlyPathAndRes)
{
    ASSERT_EQ(::geteuid(), 0u) << "the privileged write is tested as root";
    platform::Bundle::setMainBundlePath(builtBundle());
    const std::unique_ptr<platform::Authorization> authorization = KXSystemUtility::createAuthorization();
    ASSERT_TRUE(authorization);

    const QString path = m_root.path(KXInstalledInfoPath);
    platform::PropertyList::writeFile(path, QVariantMap{{"PRODUCT", "driver"}, {"RES", "old"}, {"N", qlonglong(1)}});
    ::chmod(QFile::encodeName(path).constData(), 0600);

    const QString area = "JP<&\"'>%1";
    ASSERT_TRUE(KXInstalledInfoFileManager::writeFile(authorization.get(), area));
    EXPECT_EQ(platform::PropertyList::readDictionary(path), (QVariantMap{{"PATH", KXEIDFilePath}, {"RES", area}}));
    EXPECT_EQ(KXInstalledInfoFileManager::residenceID(), area);

    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_uid, 0u);
    const struct group *admin = ::getgrnam("admin");
    EXPECT_EQ(st.st_gid, admin ? admin->gr_gid : 0u);

    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(nullptr, area));
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(authorization.get(), QString()));
}

TEST_F(InstallationRecordTest, PrivilegedWriteFailsWithAFailingOrMissingTool)
{
    const std::unique_ptr<platform::Authorization> authorization = KXSystemUtility::createAuthorization();
    ASSERT_TRUE(authorization);
    const QString path = m_root.path(KXInstalledInfoPath);
    const QVariantMap before{{"PRODUCT", "driver"}};
    platform::PropertyList::writeFile(path, before);

    // The fixture bundle has no defaults tool; then one that starts and exits 3.
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(authorization.get(), "JP"));
    const QString tool = writeResource("Tools/defaults", "#!/bin/sh\nexit 3\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(authorization.get(), "JP"));
    EXPECT_EQ(platform::PropertyList::readDictionary(path), before);

    // A tool that succeeds without writing leaves chmod and chown to act on the old record.
    writeResource("Tools/defaults", "#!/bin/sh\nexit 0\n");
    EXPECT_TRUE(KXInstalledInfoFileManager::writeFile(authorization.get(), "JP"));
    QFile::remove(path);
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(authorization.get(), "JP")); // chmod fails
}
