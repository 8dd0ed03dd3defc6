/*
 * Checks the schedules and launch-option texts of KXSystemUtility against preferences, files and
 * events that the tests set up themselves. Time is not waited for: a test stores a date relative
 * to the fixture's now() and asks the helper whether something is due. The launch-option tests
 * pass a template through replaceLaunchOption() and compare the returned text or the file it
 * points to. The last test makes an event current for one scope and reads the option back from it.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "Others/KXExhiboDefine.h"
#include "Others/KXSystemUtility.h"

#include "Platform/AppleEvent.h"
#include "Platform/EventManager.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"
#include "Share/Classes/KXShareDefine.h"

#include <QFile>

using namespace exhibo;

namespace {

class LumoraSystemUtility : public LumoraFixture
{
protected:
    // Turns on the pictures switch and sets the work-list switch, because createWorkList() answers
    // false when either is off, whatever the stored date says.
    void acceptUserImages(bool createWorkList = true)
    {
        setPreference(KXAcceptUseUserImagePrefKey, true);
        setPreference(KXCreateWorkListPrefKey, createWorkList);
    }
    static QString readFile(const QString &path)
    {
        // A file that cannot be opened yields an empty text, so a missing option file shows up as
        // a failed comparison.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(LumoraSystemUtility, ListCreationIsDueOneDayAfterTheLastOne)
{
    struct Case
    {
        qint64 secondsAgo;
        bool due;
    };
    acceptUserImages();
    // The limit of 86400 seconds is inclusive: 86399 is not due, 86400 is. The value -3600 puts
    // the stored date an hour ahead of now(), which must not count as due.
    for (const Case &c : {Case{86399, false}, Case{86400, true}, Case{90000, true}, Case{-3600, false}}) {
        setPreference(KXCreateWorkListDatePrefKey, now().addSecs(-c.secondsAgo));
        EXPECT_EQ(KXSystemUtility::createWorkList(), c.due) << c.secondsAgo;
    }
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(KXCreateWorkListDatePrefKey);
    EXPECT_TRUE(KXSystemUtility::createWorkList()) << "never created";

    // The date is still absent here, which alone would make creation due, so a false answer can
    // only come from the switch.
    setPreference(KXCreateWorkListPrefKey, false);
    EXPECT_FALSE(KXSystemUtility::createWorkList());
    setPreference(KXCreateWorkListPrefKey, true);
    setPreference(KXAcceptUseUserImagePrefKey, false);
    EXPECT_FALSE(KXSystemUtility::createWorkList()) << "the user's pictures not accepted";
}

TEST_F(LumoraSystemUtility, ReminderIsDueOnceAWeekAndStartsANewWeek)
{
    acceptUserImages();
    setPreference(KXLaunchExhiboAtStartupPrefKey, false);
    ASSERT_TRUE(KXSystemUtility::remindSetting());
    EXPECT_FALSE(KXSystemUtility::remind()) << "no week started yet";

    // One second short of seven days (604800). A false answer must also leave the stored start
    // alone, or asking often would keep pushing the reminder back.
    const QDateTime started = now().addSecs(-604799);
    setPreference(KXExhiboRemindDatePrefKey, started);
    EXPECT_FALSE(KXSystemUtility::remind());
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().objectForKey(KXExhiboRemindDatePrefKey).toDateTime(), started);

    setPreference(KXExhiboRemindDatePrefKey, now().addSecs(-604800));
    // A due answer stores now() as the new start, so the same question asked again right away is
    // false. The order of these two calls matters.
    EXPECT_TRUE(KXSystemUtility::remind());
    EXPECT_FALSE(KXSystemUtility::remind()) << "the new week starts now";
    // The new week's start reached the file.
    const QVariantMap stored = platform::PropertyList::readDictionary(
        platform::UserDefaults::preferencesFilePath(KXExhiboPreferenceDomain));
    EXPECT_EQ(stored.value(KXExhiboRemindDatePrefKey).toDateTime(), now());

    setPreference(KXLaunchExhiboAtStartupPrefKey, true);
    EXPECT_FALSE(KXSystemUtility::remindSetting());
}

TEST_F(LumoraSystemUtility, OptionFilesAreUsedInTurnAndHoldTheItemPath)
{
    QStringList names;
    for (int click = 0; click < 10; ++click) {
        const QString option = KXSystemUtility::replaceLaunchOption(QStringLiteral("-o=\"%OptionFilePath%\""),
                                                                    QStringLiteral("/Pictures/ä %1.jpg").arg(click));
        // Cuts the path out of the quotes: four characters go in front and one behind. For
        // -o="/x.txt", 11 characters long, mid(4, 6) leaves /x.txt.
        const QString path = option.mid(4, option.size() - 5);
        names.append(QFileInfo(path).fileName());
        // The content has to be read inside the loop, since the tenth call writes
        // vm_launchopt1.txt again.
        EXPECT_EQ(readFile(path), QStringLiteral("/Pictures/ä %1.jpg").arg(click));
    }
    QStringList expected;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 1})
        expected.append(QStringLiteral("vm_launchopt%1.txt").arg(n));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(QFileInfo(m_root.path("~/Library/Caches/Morva/ork.morva.Exhibo/caches/vm_launchopt1.txt")).isFile(), true);
}

TEST_F(LumoraSystemUtility, OptionPlaceholdersTakeVantoMenusStoredDevices)
{
    const QString plain = QStringLiteral("-f=\"OB\"");
    EXPECT_EQ(KXSystemUtility::replaceLaunchOption(plain, "/a.jpg"), plain);
    EXPECT_EQ(KXSystemUtility::replaceLaunchOption("-p=\"%printQueueName%\"", "/a.jpg"), "-p=\"\"") << "nothing stored";

    // The names go straight into the other domain's property list, not through setPreference().
    // The quotes in the printer name check that they come back escaped with backslashes.
    m_root.write(QStringLiteral("~/Library/Preferences/%1.plist").arg(KXVantoMenuPreferenceDomain),
                 platform::PropertyList::toXml(QVariantMap{{KXPrinterQueueNamePrefKey, "Morva \"RZ\""},
                                                           {KXScannerTWAINDSNamePrefKey, "Scan"}}));
    EXPECT_EQ(KXSystemUtility::replaceLaunchOption("-p=\"%printQueueName%\" -s=\"%scannerName%\" -x=\"%other%\"", "/a.jpg"),
              "-p=\"Morva \\\"RZ\\\"\" -s=\"Scan\" -x=\"%other%\"")
        << "names stay inside their quotes; other placeholders stay";
}

TEST_F(LumoraSystemUtility, LaunchOptionOfTheCurrentEvent)
{
    EXPECT_TRUE(KXSystemUtility::currentLaunchOption().isNull()) << "no event";
    struct Case
    {
        std::optional<platform::EventDescriptor> parameter;
        QString expected;
    };
    // An absent parameter, an empty one and bytes that are not valid UTF-8 all have to give an
    // empty option.
    const QList<Case> cases{
        {std::nullopt, QString()},
        {platform::EventDescriptor::fromText("LaunchFromVantoMenu"), "LaunchFromVantoMenu"},
        {platform::EventDescriptor(platform::typeChar, QByteArray()), QString()},
        {platform::EventDescriptor(platform::typeChar, QByteArray("\xFF\xFE", 2) + '\0'), QString()},
    };
    for (const Case &c : cases) {
        platform::AppleEvent event(platform::kCoreEventClass, platform::kAEOpenApplication);
        if (c.parameter)
            event.setParamDescriptor(platform::keyAEPropData, *c.parameter);
        // The event stays current until the scope ends with the iteration. It is declared first,
        // so it outlives the scope that refers to it.
        platform::EventManager::CurrentEventScope scope(event);
        EXPECT_EQ(KXSystemUtility::currentLaunchOption(), c.expected);
    }
}

} // namespace
