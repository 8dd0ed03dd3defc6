/*
 * Exercises the two ways the installed-info record gets written: directly through the property
 * list, which keeps foreign keys, and through a separate helper program that runs as root and
 * rewrites the record whole. The fixture points the authorization layer at the freshly built
 * helper and places the record inside a private root, so tests can start the helper themselves
 * with chosen arguments or reach it through the file manager. Refusals are checked twice, by exit
 * code and by the files on disk, since a refused run must leave nothing behind. The suite has to
 * run as root, because ownership and mode are part of what is compared.
 */
#include "Tests/Regions/RegionFixture.h"

#include "AppDelegate/KXAppDelegatorRegionServices.h"
#include "Define/KXDefine.h"
#include "Setting/KXInstalledInfoFileManager.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Authorization.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The exit codes expected from the helper, with the same values as EX_USAGE and EX_NOPERM in
// sysexits.h: the first for arguments it cannot accept, the second for a caller or a place it
// refuses.
constexpr int Usage = 64;
constexpr int NotPermitted = 77;

QString builtHelper()
{
    return QStringLiteral(REGION_RECORD_HELPER);
}

struct HelperRun
{
    // Stays -1 when the program did not finish normally, which equals none of the codes the tests
    // expect (0, 64, 77), so such a run cannot pass for a refusal.
    int status = -1;
    QByteArray errors;
};

// Runs a program to its end with the given environment (none but PATH unless told).
HelperRun runProgram(const QString &program, const QStringList &arguments, const QStringList &environment = {})
{
    QProcess process;
    // Starts empty instead of copying the test's own environment, so a PKEXEC_UID set around the
    // test run cannot reach the helper and change its answer.
    QProcessEnvironment env;
    env.insert("PATH", "/usr/sbin:/usr/bin:/sbin:/bin");
    // Each entry is NAME=value, cut at the first '=' only: "PKEXEC_UID=1000" gives the name
    // PKEXEC_UID and the value 1000, and a value may itself contain '='.
    for (const QString &entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // A timeout after 30 seconds, a failed start and a crash all end here; the test is marked
    // failed but goes on with the default result.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << ": " << process.errorString().toStdString();
        return {};
    }
    return {process.exitCode(), process.readAllStandardError()};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one, so compare against known
    // non-empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

int chownPath(const QString &path, uid_t uid)
{
    // Uses lchown so that a link would change owner itself, not its target. The one number serves
    // as user and group, so 65534 gives 65534:65534; 0 is returned on success.
    return ::lchown(QFile::encodeName(path).constData(), uid, uid);
}

} // namespace

class InstallationRecordTest : public RegionFixture
{
protected:
    void SetUp() override
    {
        RegionFixture::SetUp();
        // When this fails the test body is skipped, yet TearDown still runs.
        ASSERT_EQ(::geteuid(), 0u) << "the privileged write is tested as root, as in CI";
        // This setting outlives the test object, so TearDown puts the empty path back.
        platform::Authorization::setRegionRecordHelper(builtHelper());
        m_record = m_root.path(KXInstalledInfoPath);
        m_folder = QFileInfo(m_record).path();
        QDir().mkpath(m_folder);
    }
    void TearDown() override
    {
        platform::Authorization::setRegionRecordHelper(QString());
        RegionFixture::TearDown();
    }

    HelperRun helper(const QStringList &arguments, const QStringList &environment = {}) const
    {
        return runProgram(builtHelper(), arguments, environment);
    }
    HelperRun helperFor(const QString &area) const { return helper({"--root", m_root.root(), area}); }

    QString m_record;
    QString m_folder;
};

// The unprivileged path merges into the stored dictionary. A RES that is a number reads as null,
// markup characters survive the round trip, and saving a residence also stores PATH beside the
// keys already there.
TEST_F(InstallationRecordTest, PlainWritesKeepTheOtherKeys)
{
    EXPECT_TRUE(KXInstalledInfoFileManager::residenceID().isNull());
    platform::PropertyList::writeFile(m_record, QVariantMap{{"PRODUCT", "driver"}, {"RES", qlonglong(4)}});
    EXPECT_TRUE(KXInstalledInfoFileManager::residenceID().isNull());

    EXPECT_TRUE(KXInstalledInfoFileManager::saveResidenceID("JP<&\"'>"));
    EXPECT_EQ(KXInstalledInfoFileManager::residenceID(), "JP<&\"'>");
    EXPECT_EQ(platform::PropertyList::readDictionary(m_record),
              (QVariantMap{{"PRODUCT", "driver"}, {"RES", "JP<&\"'>"}, {"PATH", KXEIDFilePath}}));
    // A null ID is refused before the last part, where savePath must create a missing record
    // holding PATH alone.
    EXPECT_FALSE(KXInstalledInfoFileManager::saveResidenceID(QString()));

    QFile::remove(m_record);
    EXPECT_TRUE(KXInstalledInfoFileManager::savePath());
    EXPECT_EQ(platform::PropertyList::readDictionary(m_record), (QVariantMap{{"PATH", KXEIDFilePath}}));
}

// End to end as root: one run of the helper, which writes exactly two keys, mode and owner.
TEST_F(InstallationRecordTest, PrivilegedWriteLeavesExactlyPathAndResRootsAlone)
{
    const std::unique_ptr<platform::Authorization> authorization = KXSystemUtility::createAuthorization();
    ASSERT_TRUE(authorization);
    QDir(m_root.root()).removeRecursively(); // the helper makes the record's folders
    QDir().mkpath(m_root.root());
    ASSERT_TRUE(KXInstalledInfoFileManager::writeFile(authorization.get(), "JP"));
    EXPECT_EQ(platform::PropertyList::readDictionary(m_record), (QVariantMap{{"PATH", KXEIDFilePath}, {"RES", "JP"}}));

    // Prepares a record that differs in every respect checked next: an extra key, an old RES and
    // mode 0600. PRODUCT must vanish, unlike in the plain write, and the mode must be set anew,
    // not carried over.
    platform::PropertyList::writeFile(m_record, QVariantMap{{"PRODUCT", "driver"}, {"RES", "old"}});
    ::chmod(QFile::encodeName(m_record).constData(), 0600);
    ASSERT_TRUE(KXInstalledInfoFileManager::writeFile(authorization.get(), "Others"));
    EXPECT_EQ(KXInstalledInfoFileManager::residenceID(), "Others");
    EXPECT_EQ(platform::PropertyList::readDictionary(m_record),
              (QVariantMap{{"PATH", KXEIDFilePath}, {"RES", "Others"}}));
    // lstat does not follow links, so a link left in place of the record would fail the regular
    // file check.
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(m_record).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_uid, 0u);
    // getgrnam returns null where the system has no such group; the record is then expected to
    // belong to group 0.
    const struct group *admin = ::getgrnam("admin");
    EXPECT_EQ(st.st_gid, admin ? admin->gr_gid : 0u);
    // The pattern matches leftover temporary files beside the record. Their names begin with a
    // dot, so without the Hidden filter the list would be empty whatever was left.
    EXPECT_TRUE(QDir(m_folder).entryList({".InstalledInfo.plist.*"}, QDir::Hidden | QDir::Files).isEmpty());

    // As the application delegate changes the region.
    EXPECT_TRUE(KXAppDelegatorRegionServices().writeInstalledInfoWithRights("US"));
    EXPECT_EQ(KXInstalledInfoFileManager::residenceID(), "US");

    // Three calls that must fail: no authorization, a null ID, and an ID carrying markup that
    // would add a key. The record still says US afterwards.
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(nullptr, "JP"));
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(authorization.get(), QString()));
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(authorization.get(), "JP</string><key>X</key>"));
    EXPECT_EQ(KXInstalledInfoFileManager::residenceID(), "US");
}

TEST_F(InstallationRecordTest, HelperRefusesBadIDsAndArguments)
{
    platform::PropertyList::writeFile(m_record, QVariantMap{{"KEEP", "me"}});
    const QByteArray before = contents(m_record);
    // Covers an empty ID, markup, path parts, a leading hyphen, a space, a trailing newline, 65
    // characters and a non-ASCII letter. Together with the accepted IDs below this fixes the limit
    // at 64 characters and shows that underscores, digits and inner hyphens are allowed.
    const QStringList ids = {"", "JP<x>", "a</string><key>X</key><string>", "a/b", "../../etc/passwd", "-JP", "J P",
                             "JP\n", QString(65, 'A'), QString::fromUtf8("J\u00c9")};
    for (const QString &id : ids)
        EXPECT_EQ(helperFor(id).status, Usage) << id.toStdString();
    // In turn: no arguments, an option without its value, a root without an area, two areas, and a
    // root that is not an absolute path.
    const QStringList malformed[] = {{}, {"--root"}, {"--root", m_root.root()}, {"JP", "US"}, {"--root", "relative", "JP"}};
    for (const QStringList &arguments : malformed)
        EXPECT_EQ(helper(arguments).status, Usage) << arguments.join(' ').toStdString();
    // Must come before the two accepted runs, which replace the record.
    EXPECT_EQ(contents(m_record), before);
    EXPECT_EQ(helperFor(QString(64, 'A')).status, 0);
    EXPECT_EQ(helperFor("eu_west-1").status, 0);
}

// Only a caller that is root itself may name a root: under pkexec (PKEXEC_UID) or as another user
// the helper refuses, and the folder it was pointed at stays untouched.
TEST_F(InstallationRecordTest, HelperRefusesAForeignRootAndRunsAsRootOnly)
{
    // The caller is still root here; the variable alone brings the refusal, as the same arguments
    // without it succeed in other tests.
    EXPECT_EQ(helper({"--root", m_root.root(), "JP"}, {"PKEXEC_UID=1000"}).status, NotPermitted);
    EXPECT_FALSE(QFileInfo::exists(m_record));

    // Skipping leaves the test at this point, so the PKEXEC_UID half above has already been
    // checked.
    if (!QFileInfo::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "setpriv is needed to run the helper as another user";
    // QTemporaryDir opens its folder to the owner only. Mode 0755 lets the other user reach the
    // copy; otherwise the start itself would fail and the helper's own check would not be tested.
    QTemporaryDir copyDir;
    ::chmod(QFile::encodeName(copyDir.path()).constData(), 0755);
    const QString copy = copyDir.filePath("region-record-helper");
    ASSERT_TRUE(QFile::copy(builtHelper(), copy));
    // setpriv changes user and group, drops the extra groups and then becomes the helper, so the
    // status seen is the helper's own.
    const HelperRun asNobody = runProgram("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", copy,
                                                         "--root", m_root.root(), "JP"});
    EXPECT_EQ(asNobody.status, NotPermitted) << asNobody.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_record));
}

TEST_F(InstallationRecordTest, ACopyNotOwnedByRootIsRefusedByTheRightsAndByItself)
{
    QTemporaryDir copyDir;
    const QString copy = copyDir.filePath("region-record-helper");
    ASSERT_TRUE(QFile::copy(builtHelper(), copy));
    ASSERT_EQ(chownPath(copy, 65534), 0);

    // Root is the caller, so it is the owner of the program file that makes the helper refuse.
    EXPECT_EQ(runProgram(copy, {"--root", m_root.root(), "JP"}).status, NotPermitted);
    EXPECT_FALSE(QFileInfo::exists(m_record));
    // Now the same copy goes through the authorization layer. Creating the authorization still
    // succeeds; the failure appears only when the tool is to be executed, both through writeFile
    // and in the direct call.
    platform::Authorization::setRegionRecordHelper(copy);
    const std::unique_ptr<platform::Authorization> authorization = KXSystemUtility::createAuthorization();
    ASSERT_TRUE(authorization);
    EXPECT_FALSE(KXInstalledInfoFileManager::writeFile(authorization.get(), "JP"));
    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(authorization.get(), copy, 0, {"--root", m_root.root(), "JP"}),
              platform::Authorization::ToolExecuteFailure);

    // Root's own copy that others may change is refused alike.
    ASSERT_EQ(chownPath(copy, 0), 0);
    ::chmod(QFile::encodeName(copy).constData(), 0757);
    // Mode 0757 gives others write permission, which is enough for a refusal although the owner is
    // root again.
    EXPECT_EQ(runProgram(copy, {"--root", m_root.root(), "JP"}).status, NotPermitted);
    EXPECT_FALSE(QFileInfo::exists(m_record));
}

// A link at the record's place is replaced, and what it pointed at is untouched; a link, a
// foreign owner or a writable mode anywhere on the way to the folder refuses the write.
TEST_F(InstallationRecordTest, HelperFollowsNoLinkAndWritesOnlyIntoRootsOwnFolder)
{
    QTemporaryDir outside;
    const QString target = outside.filePath("passwd");
    writeBytes(target, "root:x:0:0::/root:/bin/sh\n");
    ::chmod(QFile::encodeName(target).constData(), 0644);
    ASSERT_TRUE(QFile::link(target, m_record));
    ASSERT_EQ(helperFor("JP").status, 0);
    EXPECT_EQ(contents(target), "root:x:0:0::/root:/bin/sh\n");
    struct stat st;
    // stat looks at the target itself: had the helper written or changed mode through the link,
    // 0644 would have become the record's 0664.
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_FALSE(QFileInfo(m_record).isSymLink());
    EXPECT_EQ(platform::PropertyList::readDictionary(m_record), (QVariantMap{{"PATH", KXEIDFilePath}, {"RES", "JP"}}));

    // The record's folder swapped for a link to another folder.
    QDir(m_folder).removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), m_folder));
    EXPECT_EQ(helperFor("US").status, NotPermitted);
    // Hidden files are listed too, so a temporary file made behind the link would show up next to
    // passwd.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"passwd"});
    // Removes the link only, not the folder it leads to, so that mkpath below can build a real
    // folder.
    QFile::remove(m_folder);

    struct Unsafe
    {
        const char *what;
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    // Each row spoils one property of the parent folder: its owner, write permission for others,
    // or write permission for a group other than root's.
    const Unsafe unsafe[] = {{"owned by another user", 65534, 0, 0755}, {"writable by others", 0, 0, 0777},
                             {"writable by a user group", 0, 100, 0775}};
    for (const Unsafe &u : unsafe) {
        QDir().mkpath(m_folder);
        const QString parent = QFileInfo(m_folder).path(); // ".../Morva": on the way to the folder
        ASSERT_EQ(::chown(QFile::encodeName(parent).constData(), u.owner, u.group), 0);
        ::chmod(QFile::encodeName(parent).constData(), u.mode);
        EXPECT_EQ(helperFor("JP").status, NotPermitted) << u.what;
        EXPECT_TRUE(QDir(m_folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << u.what;
        ::chown(QFile::encodeName(parent).constData(), 0, 0);
        ::chmod(QFile::encodeName(parent).constData(), 0755);
    }
    // With owner and mode restored the same call succeeds, so the refusals above came from those
    // properties alone.
    EXPECT_EQ(helperFor("JP").status, 0);
}

// Root loads nothing a user could change: the helper carries no RUNPATH, so neither $ORIGIN nor
// the build folder can supply its libraries.
TEST_F(InstallationRecordTest, HelperCarriesNoRunPath)
{
    if (!QFileInfo::exists("/usr/bin/readelf"))
        GTEST_SKIP() << "readelf is needed to read the dynamic section";
    QProcess readelf;
    readelf.start("/usr/bin/readelf", {"--dynamic", builtHelper()});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QByteArray dynamic = readelf.readAllStandardOutput();
    // Guards the checks below: empty output from readelf would contain none of the unwanted names
    // and they would pass without proving anything.
    ASSERT_TRUE(dynamic.contains("NEEDED"));
    EXPECT_FALSE(dynamic.contains("RUNPATH")) << dynamic.toStdString();
    EXPECT_FALSE(dynamic.contains("RPATH")) << dynamic.toStdString();
    EXPECT_FALSE(dynamic.contains("VantoPlatform")) << dynamic.toStdString();
}
