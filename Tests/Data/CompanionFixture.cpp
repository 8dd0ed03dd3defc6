/*
 * Works with started programs through files. SetUp links the recorder into the bundle and hands it
 * a file path through the environment, a test launches programs, and the record readers parse the
 * JSON lines these leave behind. Reading also collects the process ids in m_pids, from which
 * TearDown ends the programs. The install and write helpers prepare application lists and
 * preferences, so a test calls them before the code that reads those.
 */
#include "Tests/Data/CompanionFixture.h"

#include "Share/Classes/KXShareDefine.h"

#include "Platform/EventDescriptor.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <signal.h>

namespace {

// A failed ASSERT_TRUE leaves only this function, so the test is marked as failed but the caller
// carries on. QFile::link doesn't replace an existing file, so a second link at the same place
// fails.
void linkBundle(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    ASSERT_TRUE(QFile::link(target, link)) << qPrintable(link);
}

QJsonObject recordedWithOption(const QJsonObject &record)
{
    // A missing key yields an undefined value at each step, so a record without event data ends in
    // empty bytes and not in an error.
    const QByteArray data = QByteArray::fromBase64(record["params"]["prdt"]["data"].toString().toLatin1());
    QJsonObject withOption = record;
    withOption.insert("option", platform::EventDescriptor(platform::typeChar, data).text());
    return withOption;
}

} // namespace

void CompanionFixture::SetUp()
{
    CatalogueFixture::SetUp();
    m_recorderFile = m_runtime.path() + "/companions.jsonl";
    qputenv("LAUNCH_RECORDER_FILE", m_recorderFile.toUtf8());
    const QString resources = bundlePath() + "/Contents/Resources/";
    linkBundle(VANTO_LAUNCH_RECORDER_APP, resources + "Lumora.app");
    linkBundle(VANTO_LAUNCH_RECORDER_APP, resources + "Updater.app");
}

void CompanionFixture::TearDown()
{
    // The results are dropped on purpose: reading adds the pids of programs that a test started
    // but never looked at.
    organiserRecords();
    companionRecords();
    for (qint64 pid : std::as_const(m_pids))
        ::kill(pid_t(pid), SIGTERM);
    qunsetenv("LAUNCH_RECORDER_FILE");
    CatalogueFixture::TearDown();
}

QVariantMap CompanionFixture::organiserLaunchOptions()
{
    return {
        {"Presentation", R"(-f="PR" -m="create")"},
        {"DeletePR", R"(-f="PR" -m="delete" -c="%FilePathCommandList%")"},
        {"FXP_TOP", R"(-f="FXP" -m="top")"},
        {"FXP_RSS", R"(-f="FXP" -m="rss" -u="%FilePathFXPURL%")"},
    };
}

void CompanionFixture::installOrganiser() const
{
    linkBundle(VANTO_FERNLY_APP, platform::SystemRoot::resolve("/Applications/Morva/Fernly.app"));
    m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{
        {"Applications", QVariantMap{{KXFernlyKey, QVariantMap{{"AppName", "Fernly"},
                                                              {"AppPath", "/Applications/Morva/Fernly.app"},
                                                              {"judgeAppPath", ""}}}}}}));
}

void CompanionFixture::writeOrganiserPreferences(const QVariantMap &launchOptions) const
{
    m_root.write(KXMainAppPreferenePath, platform::PropertyList::toXml(QVariantMap{{"LaunchOptions", launchOptions}}));
}

void CompanionFixture::writeDomain(const QString &domain, const QVariantMap &values) const
{
    const QString path = platform::UserDefaults::preferencesFilePath(domain);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(platform::PropertyList::writeFile(path, values));
}

QList<QJsonObject> CompanionFixture::readRecords(const QString &path)
{
    QList<QJsonObject> list;
    QFile file(path);
    // A program that hasn't written yet has no file. That counts as no records, so the waiting
    // readers can start polling at once.
    if (!file.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Splitting after the last line break leaves an empty piece at the end.
        if (line.isEmpty())
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        // The waiting readers parse the same lines many times; the set keeps each pid once.
        m_pids.insert(record.value("pid").toInteger());
        list.append(record);
    }
    return list;
}

QList<QJsonObject> CompanionFixture::organiserRecords()
{
    return readRecords(m_root.path("~/Library/Caches/ork.morva.Fernly/launches.jsonl"));
}

QJsonObject CompanionFixture::organiserRecord(int n)
{
    QList<QJsonObject> list;
    // Every poll reads the whole file again and keeps the result in list. If the wait ends too
    // early, the empty object makes the caller's comparison fail, where at(n) would be out of
    // range.
    spinUntil([&] { return (list = organiserRecords()).size() > n; }, 20000);
    return list.size() > n ? list.at(n) : QJsonObject();
}

QList<QJsonObject> CompanionFixture::companionRecords()
{
    QList<QJsonObject> list = readRecords(m_recorderFile);
    for (QJsonObject &record : list)
        record = recordedWithOption(record);
    return list;
}

QJsonObject CompanionFixture::companionRecord(int n)
{
    QList<QJsonObject> list;
    spinUntil([&] { return (list = companionRecords()).size() > n; }, 20000);
    return list.size() > n ? list.at(n) : QJsonObject();
}
