/*
 * Drives the shared connection manager that asks the organiser to create or delete work lists, and
 * checks how it reacts to the status bytes that come back. Closures replace the launch and the "is
 * it running" check, so a request shows up as a line in launches instead of starting a program.
 * Statuses arrive over the named connection or straight through endWrite(), and the outcome is
 * read from the recorded viewer calls, the stored preferences and the manager's timers and
 * delegates. Because the manager is shared, leftovers have to be reset or cleared between cases.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXDeleteListManager.h"
#include "Others/KXExhiboDefine.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXMainAppDataManagerLumoraCategory.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXViewerDataManager.h"

#include "Platform/ModalSession.h"
#include "Platform/NamedConnection.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"
#include "Platform/XmlDocument.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXMainAppStatus.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Share/Classes/KXShareDefine.h"
#include "Tests/Process/ProcessFixture.h"

#include <QDir>
#include <QFile>

using namespace exhibo;

namespace {

// Stands in for the viewer window and logs each callback in order, so a test can compare the whole
// sequence. Tests change mode to 3 to act as a viewer showing a work, which holds back list
// creation.
struct Viewer : KXViewerCtrl
{
    void successCreateImageList() override { calls.append("success"); }
    void failedCreateImageList() override
    {
        // Samples createList() at the moment of the callback. The status table expects plain
        // "failed", so the manager must clear that flag before it tells the viewer.
        calls.append(KXMainAppDataManager::shareManager()->createList() ? "failed, still creating" : "failed");
    }
    void endCreateWorkList() override { calls.append("work lists"); }
    void endDelete(bool success) override { calls.append(success ? "deleted" : "not deleted"); }
    qint32 playMode() const override { return mode; }
    QStringList calls;
    qint32 mode = 1;
};

// Gives every test a fake root with an installed organiser of version 1.1, a recording viewer set
// as the shared controller, and the user's pictures accepted.
class LumoraOrganiserLink : public LumoraFixture
{
protected:
    void SetUp() override
    {
        LumoraFixture::SetUp();
        m_viewer = std::make_shared<Viewer>();
        KXViewerCtrl::setShareController(m_viewer);
        writePresentation(m_root.path("~/Pictures"), m_root.path("~/Works"));
        // The organiser's path in the installed list; it is never started here.
        m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{
            {"Applications", QVariantMap{{KXFernlyKey, QVariantMap{{"AppName", "Fernly"},
                                                                  {"AppPath", "/Applications/Morva/Fernly.app"}}}}}}));
        m_root.write("/Applications/Morva/Fernly.app/Contents/Info.plist",
                     platform::PropertyList::toXml(QVariantMap{{"CFBundleShortVersionString", "1.1"}}));
        // Keeps just the bundle's file name and the option string, so expected launches do not
        // depend on where the organiser is installed.
        manager()->setLaunchFunction([this](const QString &path, const QString &option) {
            launches.append(QFileInfo(path).fileName() + " " + option);
        });
        // Reads the member at each call, so a test can make the organiser quit between two retry
        // ticks.
        manager()->setRunningFunction([this] { return organiserRuns; });
        setPreference(KXAcceptUseUserImagePrefKey, true);
    }
    static KXMainAppConnectionManager *manager() { return KXMainAppConnectionManager::shareManager(); }
    // Reads the preference file itself rather than the defaults object, which proves that a value
    // was written out. A missing key gives an invalid QVariant, which reads as false or as an
    // invalid date.
    QVariant stored(const QString &key) const
    {
        return platform::PropertyList::readDictionary(platform::UserDefaults::preferencesFilePath(KXExhiboPreferenceDomain))
            .value(key);
    }

    PrivateRuntime m_runtime;
    std::shared_ptr<Viewer> m_viewer;
    QStringList launches;
    bool organiserRuns = true;
};

// A start-up request must launch the organiser, mark the viewer as starting with its work list
// disabled, and have the connection ready for the answer.
TEST_F(LumoraOrganiserLink, CreateListStartsTheOrganiserAndVendsTheConnection)
{
    manager()->launchMainAppWithCreateListAtStartup();
    EXPECT_EQ(launches, QStringList{R"(Fernly.app -f="PR" -m="create")"});
    EXPECT_TRUE(m_viewer->isStartup());
    EXPECT_TRUE(m_viewer->isWorkImageViewerDisabled());
    EXPECT_TRUE(KXMainAppDataManager::shareManager()->createList());
    EXPECT_TRUE(manager()->isConnectionVended());

    // The organiser answers over the connection.
    const auto reply = onThread([] {
        // An unresolved name and a call without an answer both end as nullopt, so the has_value()
        // check below covers the two failures together.
        auto connection = platform::NamedConnection::connectionWithRegisteredName(KXMainAppConnectionName);
        return connection ? connection->call(KXMainAppEndWriteMethod, KXMainAppStatus::dataWithStatus(1)) : std::nullopt;
    });
    EXPECT_TRUE(reply.has_value());
    EXPECT_EQ(m_viewer->calls, QStringList{"success"});
}

// Feeds one status per case into a manager that has just asked for lists. The columns after the
// data are the viewer calls, whether the image list is marked as created, whether the creation
// date is stored, whether the viewer stays registered, and whether a retry is scheduled.
TEST_F(LumoraOrganiserLink, StatusTable)
{
    struct Case
    {
        QByteArray data;
        QStringList calls;
        bool createdImageList;
        bool dateSet;
        bool delegateKept;
        bool retry;
    };
    // Status 1 keeps the viewer registered because the work lists are still to come; -1, 2 and -2
    // end the wait and store the date. 3 and 4 schedule a retry, and 99 changes nothing. Two bytes
    // are too short to count as status 1, while bytes after a complete status are ignored.
    const QList<Case> cases{
        {KXMainAppStatus::dataWithStatus(1), {"success"}, true, false, true, false},
        {KXMainAppStatus::dataWithStatus(-1), {"failed"}, true, true, false, false},
        {KXMainAppStatus::dataWithStatus(2), {"work lists"}, false, true, false, false},
        {KXMainAppStatus::dataWithStatus(-2), {"work lists"}, false, true, false, false},
        {KXMainAppStatus::dataWithStatus(3), {}, false, false, true, true},
        {KXMainAppStatus::dataWithStatus(4), {}, false, false, true, true},
        {KXMainAppStatus::dataWithStatus(99), {}, false, false, true, false},
        {QByteArray("\x01\x00", 2), {}, false, false, true, false},
        {KXMainAppStatus::dataWithStatus(2) + "trailing", {"work lists"}, false, true, false, false},
    };
    for (const Case &c : cases) {
        // Without the reset, the delegate and timers left by the previous case would decide this
        // one.
        manager()->reset();
        // The date is removed so that a match with now() can come only from this case's
        // endWrite().
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(KXCreateWorkListDatePrefKey);
        setPreference(KXIsCreatedImageListPrefKey, false);
        m_viewer->calls.clear();
        manager()->createList();
        manager()->endWrite(c.data);
        const QString name = QString::fromLatin1(c.data.toHex());
        EXPECT_EQ(m_viewer->calls, c.calls) << qPrintable(name);
        EXPECT_EQ(stored(KXIsCreatedImageListPrefKey).toBool(), c.createdImageList) << qPrintable(name);
        EXPECT_EQ(stored(KXCreateWorkListDatePrefKey).toDateTime() == now(), c.dateSet) << qPrintable(name);
        EXPECT_EQ(manager()->createDelegate() != nullptr, c.delegateKept) << qPrintable(name);
        EXPECT_EQ(manager()->retryTimer() != nullptr, c.retry) << qPrintable(name);
        // The daily timer is expected exactly in the cases that store a date, since the next
        // creation is counted from it.
        EXPECT_EQ(manager()->createListTimer() != nullptr, c.dateSet) << qPrintable(name) << " timer re-armed";
    }
}

// Creation and deletion have separate delegates. A separate viewer asks for the deletion here, so
// a status sent to the wrong one shows up in the wrong call list.
TEST_F(LumoraOrganiserLink, DeleteStatusesGoToTheDeletingControllerOnly)
{
    auto lister = std::make_shared<Viewer>();
    manager()->createList();
    ASSERT_TRUE(manager()->requestDeleteWorkList("/cmd.xml", lister));
    EXPECT_EQ(launches.last(), R"(Fernly.app -f="PR" -m="delete" -c="/cmd.xml")");
    EXPECT_TRUE(manager()->createDelegate()) << "the viewer waiting for its lists keeps waiting";

    EXPECT_FALSE(manager()->requestDeleteWorkList(QString(), lister)) << "no command file";
    EXPECT_EQ(manager()->deleteDelegate(), lister) << "a refused request keeps the one waiting";

    // The answer, even a failed one, releases the deleting controller, so the next status finds
    // nobody to call.
    manager()->endWrite(KXMainAppStatus::dataWithStatus(-3));
    EXPECT_EQ(lister->calls, QStringList{"not deleted"});
    EXPECT_TRUE(m_viewer->calls.isEmpty());
    EXPECT_FALSE(manager()->deleteDelegate());
    manager()->endWrite(KXMainAppStatus::dataWithStatus(5));
    EXPECT_EQ(lister->calls, QStringList{"not deleted"}) << "nobody waits any more";
}

// The interval is what remains of one day since the last creation, held between 0 and 86400
// seconds.
TEST_F(LumoraOrganiserLink, DailyTimerInterval)
{
    struct Case
    {
        std::optional<qint64> secondsAgo;
        double interval;
    };
    // 23 hours ago leaves 86400 - 82800 = 3600 seconds, and two days ago is overdue and gives 0. A
    // missing date, or one three days in the future, gives a full day, so a clock set back cannot
    // delay creation any longer than that.
    for (const Case &c : {Case{std::nullopt, 86400}, Case{23 * 3600, 3600}, Case{2 * 86400, 0}, Case{-3 * 86400, 86400}}) {
        if (c.secondsAgo)
            setPreference(KXCreateWorkListDatePrefKey, now().addSecs(-*c.secondsAgo));
        else
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(KXCreateWorkListDatePrefKey);
        manager()->restartCreateListTimer();
        ASSERT_TRUE(manager()->createListTimer());
        EXPECT_DOUBLE_EQ(manager()->createListTimer()->timeInterval(), c.interval);
    }
    // Turning the preference off stops both the timer and the ordinary request. The variant
    // without deletion ignores it and still launches.
    setPreference(KXCreateWorkListPrefKey, false);
    manager()->restartCreateListTimer();
    EXPECT_FALSE(manager()->createListTimer());
    manager()->requestCreateWorkList();
    EXPECT_TRUE(launches.isEmpty()) << "CreateWorkList NO asks for nothing";
    manager()->requestCreateWorkListWithNoDeleteWorkList();
    EXPECT_EQ(launches.size(), 1);
}

// Follows one overdue request: held during a modal session, then parked while a work is shown, and
// sent once the viewer has left the work.
TEST_F(LumoraOrganiserLink, DailyTimerWaitsWhileAWorkIsShownAndStandsStillInModalSessions)
{
    // Two days ago gives an interval of 0, so the timer would fire as soon as the event loop runs
    // if nothing held it.
    setPreference(KXCreateWorkListDatePrefKey, now().addSecs(-2 * 86400));
    m_viewer->mode = 3;
    manager()->restartCreateListTimer();
    {
        platform::ModalSession modal;
        spinFor(100);
        EXPECT_TRUE(manager()->createListTimer()) << "held while a modal window runs";
    }
    ASSERT_TRUE(spinUntil([] { return !manager()->createListTimer(); }));
    // The timer has fired and is gone, but mode 3 turned the request into a waiting flag instead
    // of a launch.
    EXPECT_TRUE(manager()->isWaitingPostEvent());
    EXPECT_TRUE(launches.isEmpty());

    manager()->checkRequestCreateWorkList();
    EXPECT_TRUE(launches.isEmpty()) << "still on the work";
    // Leaving the work does not launch by itself; the next check does, and it also clears the
    // waiting flag.
    m_viewer->mode = 1;
    auto works = KXViewerDataManager::shareManager()->workListManager();
    manager()->checkRequestCreateWorkList();
    EXPECT_EQ(launches.size(), 1);
    EXPECT_FALSE(manager()->isWaitingPostEvent());
    EXPECT_EQ(KXViewerDataManager::shareManager()->workListManager(), nullptr) << "the old works are dropped";

    // An open list viewer blocks creation too, even though the viewer's mode is back at 1.
    KXListViewerCtrl::setOpenWindowHooks([] { return true; }, {});
    EXPECT_FALSE(manager()->canRequestCreateWorkList());
}

// Ticks are called by hand, so the test needs no real waiting. Six ticks of 10 seconds stand for
// one minute of retrying.
TEST_F(LumoraOrganiserLink, RetryTimeline)
{
    // The organiser keeps running: six ticks, then the retry stops without a new start.
    manager()->createList();
    // createList() has already launched once; clearing leaves only what the retry itself sends.
    launches.clear();
    manager()->endWrite(KXMainAppStatus::dataWithStatus(3));
    ASSERT_TRUE(manager()->retryTimer());
    EXPECT_DOUBLE_EQ(manager()->retryTimer()->timeInterval(), 10.0);
    for (int tick = 1; tick <= 6; ++tick) {
        ASSERT_TRUE(manager()->retryTimer()) << tick;
        manager()->tryLaunchMainAppWithCreateList();
    }
    EXPECT_FALSE(manager()->retryTimer());
    EXPECT_TRUE(launches.isEmpty());

    // It quits after 25 seconds: the third tick starts it again with the create option.
    manager()->endWrite(KXMainAppStatus::dataWithStatus(4));
    manager()->tryLaunchMainAppWithCreateList();
    manager()->tryLaunchMainAppWithCreateList();
    // Ticks fall at 10, 20 and 30 seconds, so an organiser that quits after 25 is first found gone
    // at the third.
    organiserRuns = false;
    manager()->tryLaunchMainAppWithCreateList();
    EXPECT_EQ(launches, QStringList{R"(Fernly.app -f="PR" -m="create")"});
    EXPECT_FALSE(manager()->retryTimer());

    // A pending deletion is what the retry sends again.
    manager()->endWrite(KXMainAppStatus::dataWithStatus(2));
    // Status 2 has ended the creation request, leaving the deletion as the one thing to resend.
    // The organiser still counts as not running, so the first tick launches: one entry comes from
    // the request, the second from the retry.
    launches.clear();
    ASSERT_TRUE(manager()->requestDeleteWorkList("/cmd.xml", m_viewer));
    manager()->endWrite(KXMainAppStatus::dataWithStatus(3));
    manager()->tryLaunchMainAppWithCreateList();
    EXPECT_EQ(launches, (QStringList{R"(Fernly.app -f="PR" -m="delete" -c="/cmd.xml")",
                                     R"(Fernly.app -f="PR" -m="delete" -c="/cmd.xml")"}));
}

// A null path must write no file, because the organiser would otherwise be handed a command that
// names nothing.
TEST_F(LumoraOrganiserLink, CommandFileReadsBackWithLibxml2)
{
    EXPECT_TRUE(KXDeleteListManager::writeDeleteList(QString()).isNull());
    EXPECT_FALSE(QFile::exists(KXDeleteListManager::deleteFileSavePath()));

    // Holds the characters XML has to escape plus a non-ASCII letter, so a missing escape or a
    // wrong encoding breaks the comparison after parsing.
    const QString tricky = QStringLiteral("/Works/Tom & \"Jerry\" <ü>.xml");
    const QString path = KXDeleteListManager::writeDeleteList(tricky);
    ASSERT_EQ(path, m_root.path("~/Library/Caches/Morva/ork.morva.Exhibo/caches/workconfiglist.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checked on the raw bytes, because a parsed document no longer shows how its declaration was
    // written.
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="utf-8"?>)")) << bytes.constData();
    const platform::XmlDocument document = platform::XmlDocument::fromData(bytes, platform::XmlDocument::Mode::Plain);
    EXPECT_EQ(NodeValues::valueForXPath(document.documentNode(), "/command/fileInfoList/@type"), "delete");
    EXPECT_EQ(NodeValues::valueForXPath(document.documentNode(), "/command/fileInfoList/fileInfo/@path"), tricky);

    // Goes to the same path and must replace the earlier command completely; a leftover fileInfo
    // would contradict deleteAll.
    ASSERT_EQ(KXDeleteListManager::writeAllDeleteList(), path);
    const platform::XmlDocument all = platform::XmlDocument::fromFile(path, platform::XmlDocument::Mode::Plain);
    EXPECT_EQ(NodeValues::valueForXPath(all.documentNode(), "/command/fileInfoList/@type"), "deleteAll");
    EXPECT_TRUE(all.documentNode().nodesForXPath("//fileInfo").isEmpty());

    KXDeleteListManager::cleanDeleteList();
    EXPECT_FALSE(QFile::exists(path));
}

// Both conditions are needed: the organiser's preference must be true and its version at least
// 1.1.
TEST_F(LumoraOrganiserLink, DeletionNeedsDeletePRInfoAndVersion110)
{
    const auto writeOrganiser = [this](const QVariant &deletePRInfo, const QString &version) {
        QVariantMap presentation;
        // An invalid variant leaves the key out, which is how the "never written" case differs
        // from an explicit false.
        if (deletePRInfo.isValid())
            presentation.insert(KXMainAppDeletePRInfoKey, deletePRInfo);
        m_root.write(KXMainAppPreferenePath, platform::PropertyList::toXml(QVariantMap{{KXMainAppPresentationKey, presentation}}));
        m_root.write("/Applications/Morva/Fernly.app/Contents/Info.plist",
                     platform::PropertyList::toXml(QVariantMap{{"CFBundleShortVersionString", version}}));
    };
    struct Case
    {
        QVariant info;
        QString version;
        bool enabled;
    };
    // 1.1 and 1.1.0 both pass, 1.0.9 falls just short, and an empty version fails even with the
    // preference on. The results alternate, so each call has to see the files just written.
    for (const Case &c : {Case{true, "1.1", true}, Case{true, "1.1.0", true}, Case{true, "2.0", true},
                          Case{true, "1.0.9", false}, Case{false, "1.2", false}, Case{QVariant(), "1.2", false},
                          Case{true, "", false}}) {
        writeOrganiser(c.info, c.version);
        EXPECT_EQ(KXMainAppDataManagerLumoraCategory::enableDeletePRInfo(), c.enabled) << qPrintable(c.version);
    }
}

} // namespace
