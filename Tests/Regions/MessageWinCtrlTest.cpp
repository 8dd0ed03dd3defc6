/*
 * Builds the message window, checks that its texts arrive in the content map and in a label, and
 * then shows it to check that it is centred on the main screen.
 */
#include "Tests/Regions/RegionFixture.h"

#include "Setting/KXMessageWinCtrl.h"

#include "Platform/Screens.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>

using KXMessageWinCtrlTest = RegionFixture;

TEST_F(KXMessageWinCtrlTest, ShowsTheTwoTextsCentred)
{
    KXMessageWinCtrl controller;
    ASSERT_TRUE(controller.initWindowCtrl());
    ASSERT_TRUE(controller.window());
    EXPECT_EQ(controller.window()->objectName(), "MessageWin");
    EXPECT_EQ(controller.content(), (QVariantMap{{"LOCAL200_Com_Name2", "Vanto Menu"},
                                                 {"LOCAL2006021", "Looking for scanners..."}}));
    QStringList texts;
    for (const QLabel *label : controller.window()->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("Looking for scanners..."));

    controller.window()->show();
    const QPoint centre = platform::Screens::mainScreen()->availableGeometry().center();
    // The distance is horizontal plus vertical offset, so 5 and 3 pixels still pass while 5 and 4
    // do not; this leaves room for rounding and the window frame.
    EXPECT_LE((controller.window()->frameGeometry().center() - centre).manhattanLength(), 8);
}
