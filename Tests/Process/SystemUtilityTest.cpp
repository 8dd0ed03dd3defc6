/*
 * Checks the static helpers of KXSystemUtility with tables of inputs and expected results. The
 * version tests write a property list under a temporary TestRoot and read it back through the
 * class, while the comparison, text replacement and frame tests pass plain values and need no
 * setup. The locale test goes through the shared user defaults and removes its key afterwards. The
 * alert test is the only one that needs a running event loop: it queues a timer first, because the
 * call under test blocks until that timer clicks a button.
 */
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/ModalSession.h"
#include "Platform/Screens.h"
#include "Tests/TestSupport/TestRoot.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

namespace {

// The version is inserted without XML escaping, so callers must pass text that holds no markup
// characters.
QByteArray systemVersionPlist(const QByteArray &version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>ProductName</key><string>Mac OS X</string>"
           "<key>ProductVersion</key><string>" + version + "</string></dict></plist>\n";
}

// Although it looks absolute, TestRoot resolves this path below its own folder for both write()
// and path(), so the real system file is not touched.
const char *SystemVersionPath = "/System/Library/CoreServices/SystemVersion.plist";

} // namespace

TEST(KXSystemUtility, ChecksTheSystemVersionAgainst1057)
{
    struct Case
    {
        const char *version; // null: no file
        bool passes;
    };
    // The parts count in order, which is why 10.4.11 fails although 11 is greater than 8. A
    // version without a third part is accepted when its second part already decides, as 10.6
    // shows.
    const Case cases[] = {
        {"10.5.7", false}, {"10.5.8", true}, {"10.6.0", true}, {"11.0.0", true},
        {"10.4.11", false}, {"10.6", true}, {"9.9.9", false}, {nullptr, false}, {"", false},
    };
    for (const Case &c : cases) {
        // A fresh root for each case keeps the file of the previous case from answering for the
        // one that writes none.
        TestRoot root;
        if (c.version)
            root.write(SystemVersionPath, systemVersionPlist(c.version));
        EXPECT_EQ(KXSystemUtility::checkOSVersion(), c.passes) << (c.version ? c.version : "no file");
    }
}

TEST(KXSystemUtility, ReadsTheVersionPartsFromSystemVersionPlist)
{
    TestRoot root;
    root.write(SystemVersionPath, systemVersionPlist("10.6.8"));
    // 10.6.8 is split into the text "10.6" and the number 8, while the two full-version calls give
    // all three parts.
    EXPECT_EQ(KXSystemUtility::systemVersion(), "10.6");
    EXPECT_EQ(KXSystemUtility::systemBugFixVersion(), 8);
    EXPECT_EQ(KXSystemUtility::osVersion(), "10.6.8");
    EXPECT_EQ(KXSystemUtility::currentOSVersion(), "10.6.8");

    // Removing the file between the two groups of checks also shows that the values read before it
    // are not kept.
    QFile::remove(root.path(SystemVersionPath));
    EXPECT_TRUE(KXSystemUtility::systemVersion().isNull());
    // A missing file gives -1, since 0 could be a real bug fix number.
    EXPECT_EQ(KXSystemUtility::systemBugFixVersion(), -1);
    EXPECT_TRUE(KXSystemUtility::osVersion().isNull());
    EXPECT_TRUE(KXSystemUtility::currentOSVersion().isNull());
}

TEST(KXSystemUtility, ComparesMajorThenMinor)
{
    struct Case
    {
        int major, minor, otherMajor, otherMinor, result;
    };
    // Only the sign of the order is returned. The major number decides first, so 10.9 is below
    // 11.0 although 9 is greater than 0, and the parts compare as numbers, so 10.10 is above 10.9.
    const Case cases[] = {
        {10, 4, 10, 5, -1}, {10, 6, 10, 5, 1}, {11, 0, 10, 9, 1}, {10, 9, 11, 0, -1},
        {10, 5, 10, 5, 0}, {0, 0, 0, 0, 0}, {10, 10, 10, 9, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXSystemUtility::compareSystemVersionNumber(c.major, c.minor, c.otherMajor, c.otherMinor), c.result)
            << c.major << "." << c.minor << " vs " << c.otherMajor << "." << c.otherMinor;
}

TEST(KXSystemUtility, ReplacesEveryLiteralOccurrenceOnce)
{
    struct Case
    {
        QString string, before, after, result;
    };
    const QString null;
    // Replaced text is not searched again: "%RGN%" becomes "a%RGN%b" and stays so, and two "%a%"
    // each turn into "%a%%a%", giving four and no endless loop. The search respects case, a null
    // replacement deletes the match, and a null or empty search text leaves the string as it was.
    const Case cases[] = {
        {"-p %printerName%", "%printerName%", null, "-p "},
        {"-p %PrinterName%", "%printerName%", "X", "-p %PrinterName%"},
        {"%printerName% and %printerName%", "%printerName%", "PX-1", "PX-1 and PX-1"},
        {"%RGN%", "%RGN%", "a%RGN%b", "a%RGN%b"},
        {"%a%%a%", "%a%", "%a%%a%", "%a%%a%%a%%a%"},
        {"same", "same", "same", "same"},
        {"", "%x%", "y", ""},
        {"text", null, "y", "text"},
        {"text", "", "y", "text"},
        {"\xC3\xA9 %x% \xC3\xA9", "%x%", "\xE2\x82\xAC", "\xC3\xA9 \xE2\x82\xAC \xC3\xA9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXSystemUtility::replaceString(c.string, c.before, c.after), c.result) << c.string.toStdString();
    // QString treats null and empty as equal, so the table cannot tell them apart; these two
    // checks pin down that null stays null and empty stays non-null.
    EXPECT_TRUE(KXSystemUtility::replaceString(null, "%x%", "y").isNull());
    EXPECT_FALSE(KXSystemUtility::replaceString("", "%x%", "y").isNull());
}

TEST(KXSystemUtility, KeepsAFrameThatShows40By40PointsElseMovesItOntoTheScreen)
{
    const QRectF screen(0, 0, 1440, 900);
    const QList<QRectF> screens{screen, QRectF(1440, -224, 1280, 1024)};
    struct Case
    {
        QRectF frame, result;
    };
    // The y axis points up, so a frame's top edge is y plus height. A frame that must move is
    // pushed just far enough into the first rectangle: x = 3000 with width 300 becomes 1440 - 300
    // = 1140, and y = 5000 with height 200 becomes 900 - 200 = 700.
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},
        // A 40 x 40 corner on the first screen stays; 39 points wide moves.
        {{-260, 860, 300, 200}, {-260, 860, 300, 200}},
        {{-261, 860, 300, 200}, {0, 700, 300, 200}},
        {{-260, 861, 300, 200}, {0, 700, 300, 200}},
        // A corner of 40 x 40 on the second screen counts as well.
        {{2680, -500, 300, 316}, {2680, -500, 300, 316}},
        // Off to the right, below, above.
        {{3000, 100, 300, 200}, {1140, 100, 300, 200}},
        {{100, -2000, 300, 200}, {100, 0, 300, 200}},
        {{100, 5000, 300, 200}, {100, 700, 300, 200}},
        // Wider than the screen: the left edge wins; taller: the top edge wins.
        {{5000, 100, 2000, 200}, {0, 100, 2000, 200}},
        {{100, -5000, 300, 1200}, {100, -300, 300, 1200}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXSystemUtility::fitFrame(c.frame, screen, screens), c.result)
            << c.frame.x() << "," << c.frame.y() << " " << c.frame.width() << "x" << c.frame.height();
    // No screen at all: moved towards the zero rectangle.
    EXPECT_EQ(KXSystemUtility::fitFrame(QRectF(50, 60, 10, 10), QRectF(0, 0, 0, 0), {}), QRectF(0, -10, 10, 10));
}

TEST(KXSystemUtility, CutsTheLocaleToLanguageAndCountry)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // The text is cut at "@" and before a second underscore. The second part is kept whatever it
    // is, so a script such as Hant survives and the country after it is dropped.
    const struct
    {
        const char *stored, *result;
    } cases[] = {
        {"ja_JP", "ja_JP"}, {"en_US@calendar=gregorian", "en_US"}, {"zh_Hant_TW", "zh_Hant"},
        {"sr_Latn_RS@currency=EUR", "sr_Latn"}, {"fr", "fr"},
    };
    for (const auto &c : cases) {
        defaults.setObject("AppleLocale", QString::fromUtf8(c.stored));
        EXPECT_EQ(KXSystemUtility::currentLocale(), c.result) << c.stored;
    }
    // The defaults object is shared by the whole process, so the key must not outlive this test.
    // Without it the locale still has to come out non-empty.
    defaults.removeObjectForKey("AppleLocale");
    EXPECT_FALSE(KXSystemUtility::currentLocale().isEmpty());
    EXPECT_TRUE(KXSystemUtility::temporaryRootFolderPath().endsWith("/OrbelMenuV200"));
}

TEST(KXSystemUtility, TheLaunchAlertIsAModalRunWithItsThreeTexts)
{
    QString text, informative;
    QStringList buttons;
    bool modal = false;
    // Must be queued before showLaunchAlert(), which returns only after the click below. Capturing
    // the locals by reference works because they outlive that blocking call.
    QTimer::singleShot(50, [&] {
        auto *alert = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        modal = platform::ModalSession::isActive();
        text = alert->text();
        informative = alert->informativeText();
        for (QAbstractButton *button : alert->buttons())
            buttons.append(button->text());
        // The click ends the modal run, so it comes after everything has been read from the alert.
        alert->buttons().first()->click();
    });
    KXSystemUtility::showLaunchAlert();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(platform::ModalSession::isActive());
    // The test program has no string tables: each key shows itself.
    EXPECT_EQ(text, "LOCAL200_Com_Name2");
    EXPECT_EQ(informative, "LOCAL0101");
    EXPECT_EQ(buttons, QStringList{"LOCAL200_Com_OK"});
}
