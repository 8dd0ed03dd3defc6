/*
 * Tests the menu window as a whole: how its rows follow the catalogue, which device names it
 * shows, where it opens, and what its buttons do. Most tests build a small catalogue with
 * rebuildWithMenu(), open the window and read the rows or send mouse events to its views. Closing
 * removes the controller in two steps: it stops being the existing one at once, but the object
 * lives until deferred deletes are delivered. Tests that close and reopen the window depend on
 * that order.
 */
#include "Tests/MenuWin/MenuWinFixture.h"

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MenuWin/KXMenuButton.h"
#include "MenuWin/KXMenuListViewCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "OBLXV2/UI/KXSelectDeviceButton.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "Tests/Windows/WindowTesting.h"

#include "Platform/Screens.h"
#include "Platform/TextField.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

using platform::UserDefaults;

class MenuWindowTest : public MenuWinFixture
{
protected:
    // Takes the middle of the view's own bounds and converts it, because the mouse helpers want a
    // point together with a window and not a view.
    static QPointF centreOf(const platform::ViewNode *view)
    {
        return view->convertPointToView(view->bounds().center(), nullptr);
    }
    // Sends a press and a release at the same point, so the real event path runs and not just a
    // handler. The view must already be in a window, as the pointer is dereferenced.
    static void click(const platform::ViewNode *view)
    {
        platform::Window &window = *view->window();
        WindowTesting::press(window, centreOf(view));
        WindowTesting::release(window, centreOf(view));
    }
    // Gives one entry per row from top to bottom; a row without a category adds an empty string,
    // so the length is the number of rows.
    static QStringList captions(const KXMenuWinCtrl *menu)
    {
        QStringList list;
        for (const KXMenuListViewCtrl *row : menu->viewControllers())
            list.append(row->categoryTextField()->stringValue());
        return list;
    }
};

TEST_F(MenuWindowTest, RowsComeFromTheFirstFiveCategoriesAndSkipWhatTheCatalogueDoesNotShow)
{
    // Each category has a job. "Photo" mixes functions that must drop out between ones that stay,
    // so the rest have to close up. "Empty" loses its only function but keeps its row and caption.
    // "Five" has one function more than a row has slots, and "Six" is one category more than the
    // window has rows.
    rebuildWithMenu({{"Photo", {"p1", "unlisted1", "p2", "nofunc1", "p3"}},
                     {"Scan", {"s1"}},
                     {"Empty", {"nofunc2"}},
                     {"Four", {"f1"}},
                     {"Five", {"v1", "v2", "v3", "v4", "v5", "v6"}},
                     {"Six", {"x1"}}});
    KXMenuWinCtrl *menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->viewControllers().size(), 5);
    EXPECT_EQ(captions(menu), (QStringList{"Photo", "Scan", "Empty", "Four", "Five"}));
    // The name comes from the category's name element and differs from the caption, which comes
    // from its language label.
    EXPECT_EQ(menu->viewControllers().at(0)->categoryName(), QStringLiteral("cat0"));
    EXPECT_EQ(shown(menu->viewControllers().at(0)), (QStringList{"APP/p1", "APP/p2", "APP/p3"}));
    EXPECT_EQ(shown(menu->viewControllers().at(2)), QStringList());
    EXPECT_EQ(shown(menu->viewControllers().at(4)), (QStringList{"APP/v1", "APP/v2", "APP/v3", "APP/v4", "APP/v5"}));
    const KXMenuButton *p1 = menu->viewControllers().at(0)->buttons().at(0);
    EXPECT_EQ(p1->text(), QStringLiteral("Func p1"));
    EXPECT_EQ(p1->buttonToolTip(), QStringLiteral("Func p1 tip"));
    EXPECT_FALSE(p1->icon().isNull());

    // A rebuild replaces the rows and starts every row on its first page again.
    menu->viewControllers().at(4)->next();
    // The fifth row was paged to start index 1 just before, so the 0 expected below is a real
    // reset. The open window gets no call of its own here: reloading the catalogue has to be
    // enough.
    rebuildWithMenu({{"Only", {"o1", "o2"}}});
    // The window keeps its five rows; those without a category only go blank.
    EXPECT_EQ(captions(menu), (QStringList{"Only", "", "", "", ""}));
    EXPECT_EQ(shown(menu->viewControllers().at(0)), (QStringList{"APP/o1", "APP/o2"}));
    EXPECT_EQ(menu->viewControllers().at(4)->startIndex(), 0);
    EXPECT_TRUE(menu->viewControllers().at(4)->buttonModels().isEmpty());

    // An icon that went away since the rebuild shows the button without one.
    QFile::remove(m_root.path(KXIconPath + QStringLiteral("a.png")));
    // The catalogue is not rebuilt this time, so this call is what refills the buttons after the
    // file is gone.
    menu->updateButton();
    EXPECT_TRUE(menu->viewControllers().at(0)->buttons().at(0)->icon().isNull());
    EXPECT_FALSE(menu->viewControllers().at(0)->buttons().at(0)->isHidden());
}

TEST_F(MenuWindowTest, WithoutACatalogueTheRowsStayEmpty)
{
    // Taken away before the window opens, so the rows are built with no category master at all.
    KXDataManager::sharedManager()->setCategoryMasterInfoManager(nullptr);
    KXMenuWinCtrl *menu = openMenu();
    ASSERT_TRUE(menu);
    for (const KXMenuListViewCtrl *row : menu->viewControllers())
        EXPECT_TRUE(shown(row).isEmpty());
}

TEST_F(MenuWindowTest, TheNewsMarkIsOnWhileNewsIsUnreadAndFollowsTheNotifications)
{
    // Set before the window is opened, so the mark already has to be there when the buttons are
    // first filled.
    m_rss.unread = true;
    rebuildWithMenu({{"Online", {"o1", "RSS/81"}}});
    KXMenuWinCtrl *menu = openMenu();
    const QList<KXMenuButton *> buttons = menu->viewControllers().at(0)->buttons();
    EXPECT_FALSE(buttons.at(0)->isNotify());
    EXPECT_TRUE(buttons.at(1)->isNotify());
    // m_rss.unread stays true throughout, so the mark can go off here only through the
    // notification. The same button pointers are read after each call, which shows that the
    // buttons are changed in place.
    KXMenuWinCtrl::deleteRSSNotify();
    EXPECT_FALSE(buttons.at(1)->isNotify());
    KXMenuWinCtrl::addRSSNotify();
    EXPECT_TRUE(buttons.at(1)->isNotify());
}

TEST_F(MenuWindowTest, DeviceNamesTable)
{
    ASSERT_TRUE(startPrintServer());
    struct Case
    {
        // An empty queue or scanner means that none is selected.
        const char *queue;
        const char *scanner;
        const char *printerID;   // stored over what the rebuild chose; null keeps it
        const char *left;        // null: hidden
        int leftType;
        const char *right;       // null: hidden
    };
    // A printer has type 1 and a scanner type 2. With both, the printer is on the left and the
    // scanner on the right; a scanner alone moves to the left but keeps type 2. The side therefore
    // does not tell the kind of device.
    const Case cases[] = {
        {"Q_P200", "", nullptr, "P-1", 1, nullptr},
        {"", "S-300", nullptr, "S-1", 2, nullptr},
        {"Q_P200", "S-300", nullptr, "P-1", 1, "S-1"},
        {"", "", nullptr, nullptr, 0, nullptr},
        // A device the loaded category files do not hold has an empty name.
        {"Q_P200", "", "UNKNOWN-9", "", 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.queue << " / " << c.scanner);
        select(QString::fromLatin1(c.queue), QString::fromLatin1(c.scanner));
        // The order matters: the rebuild chooses the device IDs from the selection, a case may
        // then store another printer ID over them, and only after that are the buttons updated.
        KXDataManager::sharedManager()->updateLocalData();
        if (c.printerID)
            setDefault(KXPrinterDeviceIDPrefKey, QString::fromLatin1(c.printerID));
        KXMenuWinCtrl *menu = KXMenuWinCtrl::shareController();
        menu->updateSelectDeviceNameButton();
        KXSelectDeviceButton *left = menu->selectDeviceNameLeftButton();
        KXSelectDeviceButton *right = menu->selectDeviceNameRightButton();
        // A null name and an empty one are different answers: null expects a hidden button, while
        // "" expects a visible one without text. That is why the hidden state and the text are
        // checked separately.
        EXPECT_EQ(left->isHidden(), !c.left);
        EXPECT_EQ(left->text(), QString::fromLatin1(c.left ? c.left : ""));
        if (c.left) {
            EXPECT_EQ(left->deviceType(), c.leftType);
        }
        EXPECT_EQ(right->isHidden(), !c.right);
        EXPECT_EQ(right->text(), QString::fromLatin1(c.right ? c.right : ""));
        if (c.right) {
            EXPECT_EQ(right->deviceType(), 2);
        }
        // The separator only stands between two names.
        EXPECT_EQ(!menu->selectDeviceNameButtonSeparator()->isHidden(), c.right != nullptr);
    }
}

TEST_F(MenuWindowTest, PlacementTable)
{
    // The comma expression opens the launcher first and then takes its window; the launcher's
    // centre on the next line is the reference point for the cases opened from it.
    platform::Window *launcherWindow = (KXLauncherCtrl::openWindow(), KXLauncherCtrl::existingController()->window());
    const QPointF launcherCentre = KXLauncherCtrl::centerPoint();
    const QSizeF size(KXMenuWinCtrl::Width, KXMenuWinCtrl::Height);
    // The expected places go through the same fitting function as the window's, so the table
    // checks which frame is chosen and not how fitting works.
    const auto fitted = [](const QRectF &frame) { return KXSystemUtility::fitFrameIntoScreen(frame, nullptr).topLeft(); };
    struct Case
    {
        const char *name;
        QVariant saved;   // invalid: none
        bool fromLauncher;
        std::function<QPointF()> origin;
    };
    // A readable saved string supplies only the origin: 40, 30 is used, its 100 by 100 size is
    // not. With no usable string, opening from the launcher puts the menu's right edge 25 left of
    // the launcher's centre and its top edge at the centre's y plus 25. Without the launcher the
    // window is centred, which a probe window of the same size works out.
    const QList<Case> cases = {
        {"saved frame, own size", QStringLiteral("40 30 100 100 0 0 800 600 "), true,
         [&] { return fitted(QRectF(QPointF(40, 30), size)); }},
        {"saved frame off every screen", QStringLiteral("-9000 -9000 770 590 0 0 800 600 "), false,
         [&] { return fitted(QRectF(QPointF(-9000, -9000), size)); }},
        {"garbage from the launcher", QStringLiteral("{{wide, tall}}"), true,
         [&] {
             return fitted(QRectF(QPointF(launcherCentre.x() - size.width() - 25, launcherCentre.y() + 25), size));
         }},
        {"none from the launcher", QVariant(), true,
         [&] {
             return fitted(QRectF(QPointF(launcherCentre.x() - size.width() - 25, launcherCentre.y() + 25), size));
         }},
        {"not a string, centred", QVariant(qlonglong(5)), false,
         [&] {
             platform::Window probe(QRectF(QPointF(0, 0), size), platform::Window::Borderless, platform::Window::Buffered, true);
             probe.center();
             return probe.frame().topLeft();
         }},
    };
    ASSERT_TRUE(launcherWindow);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // Closing the window saves its frame, so a case without a saved frame has to remove what
        // the case before it left behind.
        if (c.saved.isValid())
            defaults.setObject(KXMainWindowFramePrefKey, c.saved);
        else
            defaults.removeObjectForKey(KXMainWindowFramePrefKey);
        c.fromLauncher ? KXMenuWinCtrl::openWindowOnIcon() : KXMenuWinCtrl::openWindow();
        platform::Window *window = KXMenuWinCtrl::existingController()->window();
        EXPECT_EQ(window->frame().topLeft(), c.origin());
        EXPECT_EQ(window->frame().size(), size);
        // Opening a shown window again leaves it where it is.
        KXMenuWinCtrl::openWindow();
        EXPECT_EQ(window->frame().topLeft(), c.origin());
        const QRectF onScreen = window->frame().intersected(platform::Screens::frame(platform::Screens::mainScreen()));
        EXPECT_TRUE(onScreen.width() >= 40 && onScreen.height() >= 40);
        KXMenuWinCtrl::closeWindow();
        // Lets the closed controller go before the next case changes the stored frame and opens a
        // new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A change of screens that leaves the window on none brings it back.
    KXMenuWinCtrl::openWindow();
    platform::Window *window = KXMenuWinCtrl::existingController()->window();
    window->setFrameOrigin(QPointF(-9000, -9000));
    // Called by hand in place of a real change of screens.
    KXMenuWinCtrl::existingController()->changeScreenParameters();
    EXPECT_EQ(window->frame(), QRectF(fitted(QRectF(QPointF(-9000, -9000), size)), size));
    // Without this, the check above would also pass for a window that never moved, should the
    // fitting return its input.
    EXPECT_NE(window->frame().topLeft(), QPointF(-9000, -9000));
}

TEST_F(MenuWindowTest, ClosingSavesTheFrameAndReleasesTheControllerAfterItsHandler)
{
    rebuildWithMenu({{"Photo", {"p1"}}});
    KXMenuWinCtrl *menu = openMenu();
    menu->window()->setFrameOrigin(QPointF(12, 34));
    // QPointer becomes null when the object is destroyed, so it can still be asked after the
    // delete, when menu itself must no longer be used.
    const QPointer<KXMenuWinCtrl> alive(menu);
    click(menu->closeButton());
    EXPECT_FALSE(KXMenuWinCtrl::isShowWindow());
    EXPECT_FALSE(KXMenuWinCtrl::existingController());
    // Still there while its own button's handler runs; gone afterwards.
    EXPECT_TRUE(alive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    // The stored string is read back with the launcher's own parser, which gives no value for text
    // it cannot read.
    const std::optional<QRectF> saved = KXLauncherCtrl::rectFromSavedFrameString(
        UserDefaults::standardUserDefaults().stringForKey(KXMainWindowFramePrefKey));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->topLeft(), QPointF(12, 34));

    // The next opening starts over at the saved place.
    EXPECT_EQ(openMenu()->window()->frame().topLeft(), QPointF(12, 34));
}

TEST_F(MenuWindowTest, TheButtonsLaunchOpenTheSettingsAndTheHelp)
{
    rebuildWithMenu({{"Photo", {"p1", "p2"}}});
    KXMenuWinCtrl *menu = openMenu();
    // The second button is clicked, so that a launch of the row's first function would be noticed.
    click(menu->viewControllers().at(0)->buttons().at(1));
    click(menu->settingButton());
    click(menu->helpButton());
    // The whole list is compared, so the clicks on the settings and help buttons must not have
    // launched a function as well.
    EXPECT_EQ(m_launches.launches, QStringList{"APP/p2 KXMenuButtonType"});
    EXPECT_EQ(m_settings.opened, 1);
    EXPECT_EQ(m_launches.helps, 1);

    // Paging by its own buttons.
    rebuildWithMenu({{"Many", {"a", "b", "c", "d", "e", "f"}}});
    // Six functions leave one step of paging. The previous button is hidden at index 0, so next
    // has to be clicked first.
    KXMenuListViewCtrl *row = menu->viewControllers().at(0);
    click(row->nextButton());
    EXPECT_EQ(row->startIndex(), 1);
    click(row->prevButton());
    EXPECT_EQ(row->startIndex(), 0);
}
