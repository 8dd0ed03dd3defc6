/*
 * Checks the helpers around a download that need no transfer: reducing, extracting and shortening
 * file names, removing files, reading the system version and choosing a private temporary folder.
 * The name tests are tables of inputs and results. The removal and version tests write a system
 * version file below a test root and change it between cases, so the code under test has to read
 * it afresh. The temporary folder test redirects TMPDIR, which the whole process shares, and works
 * inside a folder of its own.
 */
#include "Tests/Download/DownloadFixture.h"

#include "MRZMVURLDownload/MRZWebCommonTool.h"

#include "Platform/Error.h"
#include "Platform/Gestalt.h"
#include "Platform/TemporaryDirectory.h"
#include "Platform/URLResponse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using platform::URLResponse;

TEST(FileNameTest, SuggestedNamesAreReducedToPlainBaseNames)
{
    // What follows the last slash is kept, so "a/b/report.xml" gives "report.xml" and "dir/" gives
    // nothing. A name of dots that means a folder, or one with a control character, becomes empty
    // as a whole instead of being repaired. The literal "a\x01" "b" is in two parts because
    // "\x01b" would be read as a single hex escape.
    const struct
    {
        const char *name;
        const char *plain;
    } cases[] = {
        {"../x", "x"},        {"a/b/report.xml", "report.xml"}, {"/etc/passwd", "passwd"},
        {"", ""},             {".", ""},                         {"..", ""},
        {"dir/", ""},         {"a\x01" "b", ""},                  {"tab\tname", ""},
        {"feed.xml", "feed.xml"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(URLResponse::plainFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.plain)) << c.name;
    // U+0085 is a control character outside ASCII, so a check for codes below 0x20 alone would let
    // it through.
    EXPECT_EQ(URLResponse::plainFileName(QStringLiteral("a\u0085b")), QString());
}

TEST(FileNameTest, DispositionFileNames)
{
    EXPECT_EQ(URLResponse::dispositionFileName("attachment; filename=\"rss_etc.xml\""), "rss_etc.xml");
    EXPECT_EQ(URLResponse::dispositionFileName("attachment; filename=plain.txt"), "plain.txt");
    // A semicolon inside quotes belongs to the name and does not end the parameter.
    EXPECT_EQ(URLResponse::dispositionFileName("attachment; filename=\"a;b.txt\""), "a;b.txt");
    // The encoded filename* wins over the plain filename, and its bytes C3 AF are decoded as UTF-8
    // into one character.
    EXPECT_EQ(URLResponse::dispositionFileName("attachment; filename*=UTF-8''na%C3%AFve.txt; filename=\"fallback\""),
              QStringLiteral("na\u00efve.txt"));
    EXPECT_EQ(URLResponse::dispositionFileName("inline"), QString());
    // Neither a disposition nor a URL name.
    EXPECT_EQ(URLResponse().suggestedFilename(), "Unknown");
}

TEST(FileNameTest, LongNamesAreShortenedAtACharacterBoundaryKeepingTheExtension)
{
    const QString smile = QString::fromUcs4(U"\U0001F600"); // 4 bytes, two UTF-16 units
    // The limit of 10 counts UTF-8 bytes, the extension included. ".txt" takes 4 and leaves 6: six
    // letters "a", three characters of 2 bytes, or one smile of 4 bytes, where the 2 bytes left
    // over stay unused. A 20-letter ending is too long to be kept as an extension, so the name is
    // simply cut after 10 bytes. The leading dot of ".hidden-and-long" does not start an extension
    // either.
    const struct
    {
        QString name;
        QString shortened;
    } cases[] = {
        {"short.txt", "short.txt"},
        {QString(20, 'a') + ".txt", QString(6, 'a') + ".txt"},
        {QString(20, QChar(0xE9)) + ".txt", QString(3, QChar(0xE9)) + ".txt"}, // 2 bytes each, never half
        {smile.repeated(5) + ".txt", smile + ".txt"},
        {QString(20, 'a'), QString(10, 'a')},
        {QString(12, 'a') + "." + QString(20, 'e'), QString(10, 'a')}, // no short extension
        {".hidden-and-long", ".hidden-an"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MRZWebCommonTool::shortenedFileName(c.name, 10), c.shortened) << c.name.toStdString();
}

using RemovalTest = DownloadFixture;

TEST_F(RemovalTest, RemovesOnlyOnSystemsFrom10_5)
{
    // Without a version file nothing is removed. "11.2" guards against comparing the minor number
    // alone, since its 2 is less than the 5 of 10.5.
    const struct
    {
        const char *version; // null: no system version file
        bool removed;
    } cases[] = {{nullptr, false}, {"10.4.11", false}, {"10.5", true}, {"10.6.8", true}, {"11.2", true}};
    for (const auto &c : cases) {
        const QString versionFile =
            m_root.path(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist"));
        if (c.version)
            m_root.write(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist"),
                         systemVersionPlist(c.version));
        else
            QFile::remove(versionFile);
        const QString path = destinationPath("file");
        // Made anew on each pass, because the cases that remove it leave nothing for the next one.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_EQ(MRZWebCommonTool::removeFileItemAtPath(path, nullptr, nullptr), c.removed)
            << (c.version ? c.version : "none");
        EXPECT_EQ(QFileInfo::exists(path), !c.removed);
    }
}

TEST_F(RemovalTest, FoldersLinksAndMissingPaths)
{
    const QString folder = destinationPath("folder");
    // The folder has a subfolder with a file in it, so removing only an empty folder would not be
    // enough.
    ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
    QFile inner(folder + "/inner/file");
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();
    EXPECT_TRUE(MRZWebCommonTool::removeFileItemAtPath(folder, nullptr, nullptr));
    EXPECT_FALSE(QFileInfo::exists(folder));

    // A link goes, not what it points to.
    const QString target = destinationPath("target");
    ASSERT_TRUE(QDir().mkpath(target));
    QFile kept(target + "/kept");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    const QString link = destinationPath("link");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(MRZWebCommonTool::removeFileItemAtPath(link, nullptr, nullptr));
    // isSymLink asks about the link itself, whereas QFileInfo::exists would follow it to the
    // target.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target + "/kept"));

    platform::Error error;
    EXPECT_FALSE(MRZWebCommonTool::removeFileItemAtPath(destinationPath("missing"), &error, nullptr));
    EXPECT_EQ(error.domain(), platform::CocoaErrorDomain);
    // In the Cocoa error domain, 4 is the code for a file that does not exist.
    EXPECT_EQ(error.code(), 4);
    EXPECT_FALSE(MRZWebCommonTool::removeFileItemAtPath(QString(), nullptr, nullptr));
}

TEST(GestaltTest, SystemVersionSelectors)
{
    TestRoot root;
    const QString file = QStringLiteral("/System/Library/CoreServices/SystemVersion.plist");
    // A value that no case yields, which shows that a failed call leaves the response untouched.
    qint32 response = 7;
    EXPECT_EQ(platform::Gestalt(platform::gestaltSystemVersion, &response), platform::gestaltUnknownErr);
    EXPECT_EQ(response, 7);
    // The combined value has two digits for the major number and one each for the others: 10.6.8
    // gives 0x1068. A part above 9 is held at 9, so 10.12.1 gives 0x1091, and only the separate
    // selectors tell the true 12. A missing third part counts as 0.
    const struct
    {
        const char *version;
        qint32 bcd;
        qint32 major, minor, bugFix;
    } cases[] = {{"10.6.8", 0x1068, 10, 6, 8}, {"10.5", 0x1050, 10, 5, 0}, {"10.12.1", 0x1091, 10, 12, 1}};
    for (const auto &c : cases) {
        root.write(file, QByteArray("<plist version=\"1.0\"><dict><key>ProductVersion</key><string>") + c.version
                             + "</string></dict></plist>");
        qint32 value = 0;
        EXPECT_EQ(platform::Gestalt(platform::gestaltSystemVersion, &value), platform::gestaltNoErr);
        EXPECT_EQ(value, c.bcd) << c.version;
        platform::Gestalt(platform::gestaltSystemVersionMajor, &value);
        EXPECT_EQ(value, c.major);
        platform::Gestalt(platform::gestaltSystemVersionMinor, &value);
        EXPECT_EQ(value, c.minor);
        platform::Gestalt(platform::gestaltSystemVersionBugFix, &value);
        EXPECT_EQ(value, c.bugFix);
    }
    // An unknown selector has an error of its own, even though the version file is now readable.
    EXPECT_EQ(platform::Gestalt(platform::fourCharCode("sysa"), &response), platform::gestaltUndefSelectorErr);
}

TEST(TemporaryDirectoryTest, PrivateFolderThatAPlantedNameCannotTake)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", base.path().toUtf8());
    // The name contains the effective user id, so each user has a different one in a shared
    // temporary folder.
    const QString fixed = base.path() + QStringLiteral("/vanto-%1").arg(geteuid());

    const QString path = platform::TemporaryDirectory::path();
    EXPECT_EQ(path, fixed);
    struct stat st;
    // lstat does not follow links, so a link at this path would show up as a link and fail the
    // check for a directory.
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Someone else's link at the fixed name: not followed, a fresh private folder instead.
    ASSERT_TRUE(QDir(path).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), fixed));
    const QString fallback = platform::TemporaryDirectory::path();
    EXPECT_NE(fallback, fixed);
    EXPECT_TRUE(fallback.startsWith(base.path()));
    ASSERT_EQ(lstat(QFile::encodeName(fallback).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call gives the same fallback folder, so files put there by separate calls end up
    // together.
    EXPECT_EQ(platform::TemporaryDirectory::path(), fallback);

    qputenv("TMPDIR", oldTmp);
}
