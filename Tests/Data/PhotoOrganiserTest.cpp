/*
 * Runs the photo organiser as a separate program and checks what it answers and what it leaves on
 * disk. A test first registers an AnswerServer, then calls request(), which launches the organiser
 * with one option and spins until enough statuses have come in. The statuses pile up in one list
 * for the whole test, so the expected counts and indexes go on rising from request to request. Two
 * plain tests check the status bytes and the option text without starting anything.
 */
#include "Tests/Data/CompanionFixture.h"

#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXMainAppOptionText.h"
#include "Share/Classes/KXMainAppStatus.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/EventSocket.h"
#include "Platform/NamedConnectionServer.h"
#include "Platform/PropertyList.h"
#include "Platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <cstring>

using namespace platform;

namespace {

// Lumora's side of the organiser's answers: the connection it vends, recording each status.
struct AnswerServer
{
    AnswerServer()
    {
        // Set before the name is registered, so that no status can arrive while there is no
        // handler. The lambda holds this, so an AnswerServer must stay where it was built. Data
        // that cannot be decoded is recorded as 0 and still counts as an answer.
        server.setHandler(KXMainAppEndWriteMethod, [this](const QByteArray &data) {
            statuses.append(KXMainAppStatus::statusWithData(data).value_or(0));
            return QByteArray();
        });
        registered = server.registerName(KXMainAppConnectionName);
    }
    NamedConnectionServer server;
    QList<qint32> statuses;
    // Asserted by the tests before they launch anything: without the name no status could arrive,
    // and request() would wait out its full time.
    bool registered = false;
};

class PhotoOrganiser : public CompanionFixture
{
protected:
    void SetUp() override
    {
        CompanionFixture::SetUp();
        installOrganiser();
        writeOrganiserPreferences(organiserLaunchOptions());
    }
    // Starts the organiser with the option and waits until it has answered count times in all.
    // The organiser ends after each request; a new one waits for that, or it would reach the
    // ending instance.
    QList<qint32> request(AnswerServer &answers, const QString &option, int count)
    {
        spinUntil([] { return !EventSocket::isRunning("ork.morva.Fernly"); }, 20000);
        KXSystemUtility::launchApplication(KXMainAppDataManager::appPath(), option);
        // The result of the wait is not looked at. After 20 seconds without enough answers the
        // list is returned short, and the caller's comparison fails on it.
        spinUntil([&] { return answers.statuses.size() >= count; }, 20000);
        return answers.statuses;
    }
    // The path is the same on each call, so a new command takes the place of the former one. Write
    // the next only after request() has returned for the last.
    QString writeCommand(const QByteArray &fileInfoList) const
    {
        return m_root.write("~/Library/Caches/Morva/ork.morva.Exhibo/caches/workconfiglist.xml",
                            "<?xml version=\"1.0\" encoding=\"utf-8\"?><command>" + fileInfoList + "</command>");
    }
};

} // namespace

TEST(PhotoOrganiserStatus, TheFirstFourBytesAreTheStatusInHostOrder)
{
    // Both signs and both ends of the 32-bit range, so that a lost sign or a cut-off byte shows
    // up.
    for (const qint32 status : {1, -1, 2, -2, 3, 4, 5, -3, 0x7fffffff, qint32(0x80000000)}) {
        const QByteArray data = KXMainAppStatus::dataWithStatus(status);
        // Asserted, not just expected, because the memcpy below reads four bytes.
        ASSERT_EQ(data.size(), 4);
        qint32 host = 0;
        std::memcpy(&host, data.constData(), 4);
        EXPECT_EQ(host, status);
        EXPECT_EQ(KXMainAppStatus::statusWithData(data), status);
        EXPECT_EQ(KXMainAppStatus::statusWithData(data + "trailing"), status) << "bytes after the fourth are ignored";
    }
    // The result is an optional: false here means that there is no status at all, not a status of
    // 0.
    EXPECT_FALSE(KXMainAppStatus::statusWithData(QByteArray()));
    EXPECT_FALSE(KXMainAppStatus::statusWithData(QByteArray(3, '\1'))) << "short data is refused";
}

TEST(PhotoOrganiserOption, NamesAreEscapedInsideTheirQuotesAndFilledInOnePass)
{
    EXPECT_EQ(KXMainAppOptionText::quotedValue(QString()), "");
    // The quote and the backslash each get a backslash in front: a"b\c becomes a\"b\\c.
    EXPECT_EQ(KXMainAppOptionText::quotedValue(R"(a"b\c)"), R"(a\"b\\c)");
    // The queue name is itself the scanner's placeholder. Filling the names in one after the other
    // would turn it into S; a single pass leaves it as given and puts S only after -s=.
    EXPECT_EQ(KXMainAppOptionText::optionWithDeviceNames(KXMainAppDefaultLaunchOption, "%scannerName%", "S"),
              R"(-f="OB" -p="%scannerName%" -s="S")");
    // A placeholder that occurs twice is filled both times, giving x/x.
    EXPECT_EQ(KXMainAppOptionText::optionWithDeviceNames("%printQueueName%/%printQueueName%", "x", QString()), "x/x");
}

TEST_F(PhotoOrganiser, ItWritesItsListsWhereItsPreferencesSayAndAnswersOneThenTwo)
{
    AnswerServer answers;
    ASSERT_TRUE(answers.registered);
    // The order counts as well: the picture list is reported before the work lists.
    EXPECT_EQ(request(answers, KXMainAppDataManager::presentationLaunchOption(), 2),
              (QList<qint32>{KXMainAppStatus::ImageListWritten, KXMainAppStatus::WorkListWritten}));
    EXPECT_EQ(organiserRecord(0)["statuses"].toArray().size(), 2);

    // The picture list names existing pictures.
    const XmlDocument images = XmlDocument::fromFile(KXMainAppDataManager::imageListFilePath(), XmlDocument::Mode::Plain);
    const QList<XmlNode> pictures = images.documentNode().nodesForXPath("/imageList/info");
    ASSERT_EQ(pictures.size(), 3);
    for (const XmlNode &info : pictures) {
        EXPECT_EQ(info.attribute("type"), "image");
        // value(0) gives a default node when originalPath is missing, so a malformed entry does
        // not index past the end of the list.
        EXPECT_TRUE(QFileInfo(info.nodesForXPath("originalPath").value(0).stringValue()).isFile());
    }
    EXPECT_EQ(images.documentNode().nodesForXPath("/imageList/createTime").size(), 1);

    // Work list files: the list name, 15 characters with ".xml", each work's files there.
    const QString folder = KXMainAppDataManager::workListFolderPath();
    // Sorted by name, because the comparison with the expected list depends on the order.
    const QStringList names = QDir(folder).entryList({"*.xml"}, QDir::Files, QDir::Name);
    EXPECT_EQ(names, (QStringList{"WorkList001.xml", "WorkList002.xml"}));
    for (const QString &name : names) {
        const XmlDocument work = XmlDocument::fromFile(QDir(folder).filePath(name), XmlDocument::Mode::Plain);
        const XmlNode info = work.documentNode().nodesForXPath("/workList/info").value(0);
        ASSERT_FALSE(info.isNull()) << qPrintable(name);
        // The original only has to exist, so a folder would do too; the thumbnail must be a file.
        EXPECT_TRUE(QFileInfo(info.nodesForXPath("originalPath").value(0).stringValue()).exists());
        EXPECT_TRUE(QFileInfo(info.nodesForXPath("thumbnailPath").value(0).stringValue()).isFile());
        EXPECT_EQ(info.nodesForXPath("src/info[@type='srcimage']").size(), 3);
    }
}

TEST_F(PhotoOrganiser, ItCarriesOutADeleteCommandWithinItsWorkListsOnly)
{
    AnswerServer answers;
    ASSERT_TRUE(answers.registered);
    // Makes the two work lists to delete. Its two answers stay in the list, which is why the
    // commands below wait for 3, 4 and 5.
    request(answers, KXMainAppDataManager::presentationLaunchOption(), 2);
    const QString folder = KXMainAppDataManager::workListFolderPath();
    const QString first = QDir(folder).filePath("WorkList001.xml");
    ASSERT_TRUE(QFileInfo::exists(first));
    // Puts the path of the command file in place of the label in the delete option.
    const auto deleteOption = [](const QString &commandFile) {
        return KXSystemUtility::replaceString(KXMainAppDataManager::deletePROption(), KXMainAppCommandListFilePathRplTgtLbl,
                                              commandFile);
    };

    const QString outside = m_root.write("~/precious.xml", "<keep/>");
    QString command = writeCommand("<fileInfoList type=\"delete\"><fileInfo path=\"" + outside.toUtf8() + "\"/></fileInfoList>");
    // Index 2 is the third answer, the first one after the two from the listing. value() gives 0
    // if it never came.
    EXPECT_EQ(request(answers, deleteOption(command), 3).value(2), KXMainAppStatus::DeleteFailed);
    EXPECT_TRUE(QFileInfo::exists(outside));

    command = writeCommand("<fileInfoList type=\"delete\"><fileInfo path=\"" + first.toUtf8() + "\"/></fileInfoList>");
    EXPECT_EQ(request(answers, deleteOption(command), 4).value(3), KXMainAppStatus::DeleteDone);
    EXPECT_FALSE(QFileInfo::exists(first));
    // A command that names one file leaves its neighbour in place.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("WorkList002.xml")));

    // This command names no file; it stands for all the work lists.
    command = writeCommand("<fileInfoList type=\"deleteAll\"/>");
    EXPECT_EQ(request(answers, deleteOption(command), 5).value(4), KXMainAppStatus::DeleteDone);
    EXPECT_TRUE(QDir(folder).entryList({"WorkList*.xml"}, QDir::Files).isEmpty());
}

TEST_F(PhotoOrganiser, StatusesCanBeSetForTestsOfTheirHandling)
{
    // Set before the launch, since a program takes its environment from the one that starts it.
    qputenv("FERNLY_STATUSES", "3,-1");
    AnswerServer answers;
    ASSERT_TRUE(answers.registered);
    const QList<qint32> statuses = request(answers, KXMainAppDataManager::presentationLaunchOption(), 2);
    // Removed before the results are checked, so that later launches answer with their own
    // statuses again.
    qunsetenv("FERNLY_STATUSES");
    EXPECT_EQ(statuses, (QList<qint32>{3, -1}));
    // With statuses given, no picture list is written: either there is no path for it or no file
    // at the path.
    EXPECT_TRUE(KXMainAppDataManager::imageListFilePath().isNull() || !QFileInfo::exists(KXMainAppDataManager::imageListFilePath()));
}
