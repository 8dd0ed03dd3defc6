/*
 * Exercises dragging and right-clicking function buttons in the menu window while a launcher is
 * open beside it. Each test starts with button(0) standing for a function the launcher already
 * holds and button(1) for one it lacks. Input is sent as synthetic mouse events, and results are
 * read from the launcher's model, the stored shortcut preferences and the recorded launches. Drags
 * and context menus run an event loop inside the call that sends the mouse event, so whatever
 * steers them must be put on a timer before that call.
 */
#include "Tests/MenuWin/MenuWinFixture.h"

#include "Define/KXDefine.h"
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherCtrl.h"
#include "Launcher/KXLauncherDropAreaView.h"
#include "Launcher/KXLauncherMdl.h"
#include "MenuWin/KXMenuButton.h"
#include "MenuWin/KXMenuListViewCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "Share/Classes/KXShareDefine.h"
#include "Tests/Windows/WindowTesting.h"

#include "Platform/Bundle.h"
#include "Platform/DragSession.h"
#include "Platform/MenuItem.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// The menu window beside an open launcher whose horizontal strip holds APP/f1; the first row
// offers APP/f1 and APP/f2.
class MenuDragTest : public MenuWinFixture
{
protected:
    void SetUp() override
    {
        MenuWinFixture::SetUp();
        rebuildWithMenu({{"Photo", {"f1", "f2"}}});
        // The shortcut lists and the open flag are stored before openWindow, so that the launcher
        // comes up with them.
        storeShortcuts(KXHorizonalShortcutListPrefKey, shortcuts({"APP/f1"}));
        storeShortcuts(KXVerticalShortcutListPrefKey, {});
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setBool(KXHorizonalOpenPrefKey, true);
        defaults.synchronize();
        KXLauncherCtrl::openWindow();
        m_launcher = KXLauncherCtrl::existingController();
        m_menu = openMenu();
    }

    KXMenuButton *button(int index) const { return m_menu->viewControllers().at(0)->buttons().at(index); }
    // Read from the live model, not from the preferences, so a test can compare the two.
    QStringList strip() const
    {
        QStringList list;
        for (const KXLauncherButton *b : m_launcher->winModel()->horizonalLauncherButtons())
            list.append(b->appID() + QLatin1Char('/') + b->funcID());
        return list;
    }
    // The result is in the coordinates of the view's own window; a point meant for another window
    // or a drag session must still be converted to the screen.
    static QPointF centreOf(const platform::ViewNode *view)
    {
        return view->convertPointToView(view->bounds().center(), nullptr);
    }
    // Runs step once a drag has begun (the drag runs the event loop until it ends); a drag that
    // never begins leaves it unrun.
    static void whenDragging(QObject *context, std::function<void(platform::DragSession *)> step)
    {
        // As a child of context, the timer dies with it, so a step holding references to a test's
        // locals cannot run after the test when context is declared after them.
        auto *poll = new QTimer(context);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
            if (platform::DragSession *drag = platform::DragSession::current()) {
                // Stopped before step runs, so that step happens once even if it spins the event
                // loop. deleteLater is needed because this lambda is running from the timer's own
                // signal.
                poll->stop();
                poll->deleteLater();
                step(drag);
            }
        });
        poll->start(10);
    }

    // Right-clicks the button and, once its context menu runs, answers whether the item of the tag
    // is enabled and chooses it when asked to.
    bool contextMenuItemEnabled(KXMenuButton *target, int tag, bool choose)
    {
        // Stays false for a missing item as well as for a disabled one; seen separately tells
        // whether a menu came up at all.
        bool enabled = false;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen = true;
            for (QAction *action : menu->actions()) {
                auto *item = dynamic_cast<platform::MenuItem *>(action);
                if (!item || item->tag() != tag)
                    continue;
                enabled = item->isEnabled();
                // Return triggers the active item and ends the menu, hence the return without
                // close().
                if (choose && enabled) {
                    menu->setActiveAction(item);
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(menu, &enter);
                    return;
                }
            }
            // Reached when the item is missing, disabled or not to be chosen. Without it the
            // menu's loop would go on and sendMouse would not come back.
            menu->close();
        });
        WindowTesting::sendMouse(*m_menu->window(), QEvent::MouseButtonPress, centreOf(target), Qt::RightButton);
        EXPECT_TRUE(seen);
        return enabled;
    }

    KXLauncherCtrl *m_launcher = nullptr;
    KXMenuWinCtrl *m_menu = nullptr;
};

TEST_F(MenuDragTest, AFunctionTheLauncherHoldsStartsNoDragAndLaunchesOnRelease)
{
    ASSERT_EQ(strip(), QStringList{"APP/f1"});
    platform::Window &window = *m_menu->window();
    const QPointF at = centreOf(button(0));
    bool dragged = false;
    QObject context;
    whenDragging(&context, [&](platform::DragSession *drag) {
        dragged = true;
        // Ends the drag's event loop, so an unexpected drag fails the test rather than hanging it.
        drag->cancel();
    });
    WindowTesting::press(window, at);
    // The same 10-unit move starts a drag from button(1) in the next test, so the distance is not
    // what holds this one back.
    WindowTesting::drag(window, at + QPointF(10, 0));
    // Gives the 10 ms poll several chances to notice a drag before its absence is checked.
    WindowTesting::spinFor(100);
    EXPECT_FALSE(dragged);
    EXPECT_TRUE(button(0)->push());
    EXPECT_FALSE(button(0)->drag());
    WindowTesting::release(window, at);
    EXPECT_EQ(m_launches.launches, QStringList{"APP/f1 KXMenuButtonType"});
    EXPECT_EQ(strip(), QStringList{"APP/f1"});
}

TEST_F(MenuDragTest, AFunctionDraggedOntoAStripBecomesAShortcutAndLaunchesNothing)
{
    platform::Window &window = *m_menu->window();
    const QPointF at = centreOf(button(1));
    // Over the strip's shortcut, which paints (the drop view lies behind it).
    KXLauncherButton *shortcut = m_launcher->winModel()->horizonalLauncherButtons().at(0);
    // The strip stands still before the drag comes.
    ASSERT_TRUE(WindowTesting::spinUntil([&] {
        // The target point is computed once, below; a strip still moving would leave it stale.
        return !m_launcher->runAnimation() && !m_launcher->horizonalBox()->isAnimating() && !shortcut->isAnimating();
    }, 3000));
    // Two conversions: button to launcher window, then window to screen, since the drag begins in
    // another window.
    const QPointF target = m_launcher->window()->convertBaseToScreen(centreOf(shortcut));
    QObject context;
    whenDragging(&context, [target](platform::DragSession *drag) {
        drag->mouseMoved(target);
        drag->mouseReleased(target);
    });
    WindowTesting::press(window, at);
    // Returns after the drag has ended, so the outcome can be checked straight away.
    WindowTesting::drag(window, at + QPointF(10, 0));
    EXPECT_FALSE(platform::DragSession::current());
    EXPECT_TRUE(strip().contains(QStringLiteral("APP/f2")));
    EXPECT_EQ(shortcutText(KXHorizonalShortcutListPrefKey), strip().join(QLatin1Char(' ')));
    EXPECT_FALSE(button(1)->push());
    EXPECT_FALSE(button(1)->drag());
    // The button is no longer pushed by now, so this late release must not count as a click.
    WindowTesting::release(window, at);
    EXPECT_TRUE(m_launches.launches.isEmpty());
}

TEST_F(MenuDragTest, TheLauncherRefusesADropOfAFunctionItHoldsAlready)
{
    KXLauncherDropAreaView *drop = m_launcher->horizonalDropView();
    // Filled in by hand to ask the drop view directly, with no drag session running.
    platform::DraggingInfo info;
    info.source = button(0);
    info.types = {KXMenuButtonType};
    info.locationInWindow = drop->convertPointToView(drop->bounds().center(), nullptr);
    EXPECT_EQ(drop->draggingEntered(info), platform::DragOperationNone);
    // The drop is refused by itself too, not just on entering.
    EXPECT_FALSE(drop->performDragOperation(info));
    EXPECT_EQ(strip(), QStringList{"APP/f1"});
}

TEST_F(MenuDragTest, TheContextMenuOffersAddingOnlyWhatTheLauncherTakesAndLaunches)
{
    // Asked to choose, but a disabled item is left alone, so the strip stays as it was.
    EXPECT_FALSE(contextMenuItemEnabled(button(0), KXMenuButton::AddLauncherItemTag, true));
    EXPECT_EQ(strip(), QStringList{"APP/f1"});

    EXPECT_TRUE(contextMenuItemEnabled(button(1), KXMenuButton::AddLauncherItemTag, true));
    // Added where the launcher puts new shortcuts: the vertical strip while it has room.
    const QList<KXLauncherButton *> vertical = m_launcher->winModel()->verticalLauncherButtons();
    // Must stop the test on failure, as first() on an empty list is invalid.
    ASSERT_EQ(vertical.size(), 1);
    const KXLauncherButton *added = vertical.first();
    EXPECT_EQ(added->funcID(), QStringLiteral("f2"));
    EXPECT_EQ(shortcutText(KXVerticalShortcutListPrefKey), QStringLiteral("APP/f2"));
    EXPECT_EQ(added->buttonToolTip(), QStringLiteral("Func f2 tip"));
    EXPECT_FALSE(added->icon().isNull());

    EXPECT_TRUE(contextMenuItemEnabled(button(0), KXMenuButton::LaunchItemTag, true));
    // A single entry also shows that adding f2 launched nothing.
    EXPECT_EQ(m_launches.launches, QStringList{"APP/f1 KXMenuButtonType"});
}

// With the program's own texts, the context menu reads in words, not in its text keys.
TEST_F(MenuDragTest, TheContextMenuItemsReadInTheProgramsTexts)
{
    // The program's bundle is the main one just while the menu is built, which is when the titles
    // are taken; the fixture's path is back before the right-click.
    platform::Bundle::setMainBundlePath(platform::Bundle::bundlePathForExecutable(QStringLiteral(VANTO_MENU_EXECUTABLE)));
    button(0)->registerContextMenu();
    platform::Bundle::setMainBundlePath(bundlePath());
    ASSERT_TRUE(button(0)->menu());
    QStringList titles;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            titles.append(action->text());
        menu->close();
    });
    WindowTesting::sendMouse(*m_menu->window(), QEvent::MouseButtonPress, centreOf(button(0)), Qt::RightButton);
    EXPECT_EQ(titles, (QStringList{"Open", "Add to Launcher"}));
}
