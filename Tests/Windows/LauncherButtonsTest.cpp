/*
 * Drives the launcher's shortcut button and centre button with mouse events sent to windows, then
 * checks what reached the delegate and target and which pixels were drawn. One fixture lays a
 * shortcut over a drop strip that switches the button's removal flag as drags enter and leave; the
 * other holds the centre button alone. A single recording object is both target and delegate, so a
 * test plays a gesture and compares counters and lists. Coordinates grow upwards, and mouse points
 * are relative to the window. A shortcut drag blocks until its release, so the rest of the gesture
 * must be queued beforehand.
 */
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherButtonDelegate.h"
#include "Launcher/KXLauncherMainButton.h"
#include "Launcher/KXLauncherMainButtonDelegate.h"
#include "Share/Classes/KXShareDefine.h"
#include "Tests/Windows/WindowTesting.h"

#include "Platform/ActionTarget.h"
#include "Platform/DragSession.h"
#include "Platform/MenuItem.h"
#include "Platform/ModalSession.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>

using namespace WindowTesting;
using platform::ViewNode;
using platform::Window;

namespace {

// The window controller's part in these tests.
class Owner : public QObject,
              public platform::ActionTarget,
              public KXLauncherButtonDelegate,
              public KXLauncherMainButtonDelegate
{
public:
    bool performAction(const QByteArray &action, QObject *sender) override
    {
        // Both lists grow together, so entry i of one belongs to entry i of the other.
        actions.append(action);
        senders.append(sender);
        return true;
    }
    void launcherButtonMouseUp() override { ++mouseUps; }
    void deleteLauncherButton(KXLauncherButton *button, const QImage &image, const QPointF &point,
                              const QPointF &offset) override
    {
        // The list shows how many requests came, while the image and points are overwritten and
        // describe the last one only.
        deleted.append(button);
        deletedImage = image;
        deletedPoint = point;
        deletedOffset = offset;
    }
    void launcherMainBttonDragged() override { ++dragged; }
    void launcherMainBttonUp() override { ++ups; }

    QList<QByteArray> actions;
    QList<QObject *> senders;
    int mouseUps = 0;
    QList<KXLauncherButton *> deleted;
    QImage deletedImage;
    QPointF deletedPoint;
    QPointF deletedOffset;
    int dragged = 0;
    int ups = 0;
};

// A strip's drop area as the controller runs it: a shortcut inside is not to be removed.
class Strip : public ViewNode
{
public:
    explicit Strip(const QRectF &frame) : ViewNode(frame) { registerForDraggedTypes({KXLauncherButtonType}); }
    unsigned draggingEntered(const platform::DraggingInfo &info) override
    {
        ++entered;
        // The cast gives null when the source is null or of another type; the visit is still
        // counted then, but no flag changes.
        if (auto *b = dynamic_cast<KXLauncherButton *>(info.source.data()))
            b->removeButton(false);
        return platform::DragOperationGeneric;
    }
    void draggingExited(const platform::DraggingInfo &info) override
    {
        ++exited;
        // Leaving marks the shortcut for removal again; a release now removes it unless the drag
        // first re-enters a strip.
        if (auto *b = dynamic_cast<KXLauncherButton *>(info.source.data()))
            b->removeButton(true);
    }
    bool performDragOperation(const platform::DraggingInfo &) override
    {
        ++dropped;
        return true;
    }
    int entered = 0;
    int exited = 0;
    int dropped = 0;
};

struct LauncherWindow
{
    LauncherWindow()
        : window(QRectF(200, 200, 300, 200), Window::Borderless, Window::Buffered, false)
    {
        bundle.add("MENU_SELECT_R.png", solid(QColor(255, 255, 255, 128), 44, 44));
        bundle.add("LARGEMENU_NEW_N.png", solid(Qt::red, 30, 20));
        // The strip covers y 0 to 100, and the shortcut lies over it as a sibling, not a child. So
        // (70, 50) is over both, (150, 60) over the strip alone, and (250, 150) over neither.
        strip = new Strip(QRectF(0, 0, 300, 100));
        window.contentView()->addSubview(strip);
        button = new KXLauncherButton(QRectF(50, 30, 44, 44));
        button->setIcon(solid(Qt::blue, 40, 40));
        button->setTarget(&owner);
        button->setAction("launch");
        button->setDelegate(&owner);
        window.contentView()->addSubview(button);
        window.show();
    }
    // Members are destroyed in reverse order, so the window goes first, while the owner it reports
    // to and the skins still exist. Keep these two above it.
    SkinBundle bundle;
    Owner owner;
    Window window;
    Strip *strip;
    KXLauncherButton *button;
};

} // namespace

TEST(KXLauncherButton, StartsWithItsSlotLookAndNoHighlight)
{
    LauncherWindow w;
    // The 40-point icon is centred in the 44-point button: (44 - 40) / 2 = 2 on each side.
    EXPECT_EQ(w.button->iconFrame(), QRectF(2, 2, 40, 40));
    // The scale runs backwards: 1 means the highlight is invisible, 0 means it is fully shown.
    EXPECT_EQ(w.button->focusAlpha(), 1.0f);
    EXPECT_FALSE(w.button->removeButton());
    EXPECT_EQ(w.button->focusImage().size(), QSize(44, 44));
    EXPECT_EQ(w.button->draggingSourceOperationMask(true), 0u);
    EXPECT_EQ(w.button->draggingSourceOperationMask(false), 0u);
}

TEST(KXLauncherButton, HighlightShowsAtOnceAndFadesInFiveTicks)
{
    LauncherWindow w;
    hover(w.window, {70, 50});
    EXPECT_TRUE(w.button->enter());
    EXPECT_EQ(w.button->focusAlpha(), 0.0f);
    EXPECT_FALSE(w.button->isFocusTimerRunning());

    hover(w.window, {250, 150});
    EXPECT_FALSE(w.button->enter());
    EXPECT_TRUE(w.button->isFocusTimerRunning());
    // Four ticks leave it partly shown, the fifth ends the fade exactly.
    for (int i = 0; i < 4; ++i)
        w.button->modifyAlpha();
    // Each tick adds 0.2, so four give 0.8. The sum is compared with a float tolerance, whereas
    // the finished fade must be exactly 1.
    EXPECT_FLOAT_EQ(w.button->focusAlpha(), 0.8f);
    EXPECT_TRUE(w.button->isFocusTimerRunning());
    w.button->modifyAlpha();
    EXPECT_EQ(w.button->focusAlpha(), 1.0f);
    EXPECT_FALSE(w.button->isFocusTimerRunning());

    // The real timer finishes a fade on its own.
    hover(w.window, {70, 50});
    hover(w.window, {250, 150});
    ASSERT_TRUE(spinUntil([&] { return !w.button->isFocusTimerRunning(); }, 3000));
    EXPECT_EQ(w.button->focusAlpha(), 1.0f);

    // Re-entering during a fade shows the highlight fully and stops the fade.
    hover(w.window, {70, 50});
    hover(w.window, {250, 150});
    w.button->modifyAlpha();
    hover(w.window, {70, 50});
    EXPECT_EQ(w.button->focusAlpha(), 0.0f);
    EXPECT_FALSE(w.button->isFocusTimerRunning());

    // The pointer is still over the button here, so the highlight goes because of this call and
    // without any ticks.
    w.button->deleteFocusImmediately();
    EXPECT_EQ(w.button->focusAlpha(), 1.0f);
}

TEST(KXLauncherButton, NoHighlightWhileAModalSessionRuns)
{
    LauncherWindow w;
    // The session lasts as long as this local variable, so it must exist before the pointer moves.
    platform::ModalSession session;
    hover(w.window, {70, 50});
    EXPECT_FALSE(w.button->enter());
    EXPECT_EQ(w.button->focusAlpha(), 1.0f);
}

TEST(KXLauncherButton, ToolTipOnlyWithATextAndWhileHovered)
{
    LauncherWindow w;
    w.button->updateTrackingAreas();
    EXPECT_TRUE(w.button->toolTipRects().isEmpty());
    EXPECT_TRUE(w.button->toolTipAt({20, 20}).isNull());

    w.button->setButtonToolTip("Start the photo program");
    // The rectangles are read after this update, which follows the new text; they then cover the
    // whole button in its own coordinates.
    w.button->updateTrackingAreas();
    EXPECT_EQ(w.button->toolTipRects(), QList<QRectF>{QRectF(0, 0, 44, 44)});
    EXPECT_TRUE(w.button->toolTipAt({20, 20}).isNull());
    hover(w.window, {70, 50});
    EXPECT_EQ(w.button->toolTipAt({20, 20}), "Start the photo program");
    // The pointer still hovers, but x 60 lies beyond the button's width of 44, so this point has
    // no text.
    EXPECT_TRUE(w.button->stringForToolTip({60, 20}).isNull());
}

TEST(KXLauncherButton, NewsMarkImageIsLoadedWhileShown)
{
    LauncherWindow w;
    // The mark sits at the icon's upper left: the icon's top edge is 2 + 40 = 42, and 42 - 20
    // gives the mark's y of 22. The sampled point, (10, 30) inside the button, belongs to both, so
    // its colour tells which one was drawn last.
    w.button->setIsNotify(true);
    EXPECT_TRUE(w.button->isNotify());
    EXPECT_EQ(w.button->notifyImage().size(), QSize(30, 20));
    // Drawn into (2, 22, 30, 20) of the button, over the icon.
    EXPECT_EQ(pixelAt(w.window.renderContent(), 50 + 10, 30 + 30), QColor(Qt::red));
    w.button->setIsNotify(false);
    EXPECT_TRUE(w.button->notifyImage().isNull());
    EXPECT_EQ(pixelAt(w.window.renderContent(), 50 + 10, 30 + 30), QColor(Qt::blue));
}

TEST(KXLauncherButton, ContextMenuSendsToTheTargetWithTheButton)
{
    LauncherWindow w;
    w.button->registerContextMenu();
    QMenu *menu = w.button->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    auto *launch = dynamic_cast<platform::MenuItem *>(menu->actions().at(0));
    auto *remove = dynamic_cast<platform::MenuItem *>(menu->actions().at(1));
    // Either cast gives null if an entry is of another class, so both are asserted before they are
    // used.
    ASSERT_TRUE(launch && remove);
    // Texts the bundle lacks show their keys.
    EXPECT_EQ(launch->text(), "LOCAL0013");
    EXPECT_EQ(launch->tag(), 1);
    EXPECT_EQ(launch->action(), "selectLaunchMenuItem");
    EXPECT_EQ(remove->text(), "LOCAL0014");
    EXPECT_EQ(remove->tag(), 4);
    EXPECT_EQ(remove->representedObject(), w.button);
    EXPECT_TRUE(launch->shortcut().isEmpty());
    // The sender that reaches the target is the menu item, not the button; the receiver finds the
    // button through the item's represented object.
    remove->trigger();
    EXPECT_EQ(w.owner.actions, QList<QByteArray>{"selectRemoveButtonMenuItem"});
    // value(0) gives null on an empty list, so a missing call fails the comparison instead of
    // reading out of range.
    EXPECT_EQ(w.owner.senders.value(0), remove);

    w.button->clearContextMenu();
    EXPECT_EQ(w.button->menu(), nullptr);
}

TEST(KXLauncherButton, ClickLaunches)
{
    LauncherWindow w;
    press(w.window, {70, 50});
    release(w.window, {70, 50});
    EXPECT_EQ(w.owner.actions, QList<QByteArray>{"launch"});
    // A release without a press is ignored.
    release(w.window, {70, 50});
    EXPECT_EQ(w.owner.actions.size(), 1);
}

TEST(KXLauncherButton, DraggedOutItAsksForRemovalOnceAndNeverLaunches)
{
    LauncherWindow w;
    press(w.window, {70, 50});
    // The drag runs its own loop: the rest of the gesture arrives from inside it.
    bool dragging = false;
    // Must be queued before the drag call below, which returns only when the gesture is over. The
    // captured references stay valid because the lambda runs while the test is still inside that
    // call.
    QTimer::singleShot(0, [&] {
        dragging = platform::DragSession::current() != nullptr;
        drag(w.window, {150, 60});    // still over the strip
        drag(w.window, {150, 150});   // out of every strip
        release(w.window, {150, 180});
    });
    drag(w.window, {72, 52});
    EXPECT_TRUE(dragging);
    EXPECT_EQ(platform::DragSession::current(), nullptr);
    // The drag starts over the strip, and moving to (150, 60) stays inside it, so there is one
    // entry. The move to (150, 150) is the single exit, and it leaves the removal flag set for the
    // release.
    EXPECT_EQ(w.strip->entered, 1);
    EXPECT_EQ(w.strip->exited, 1);
    EXPECT_EQ(w.strip->dropped, 0);
    // Asserted, not just expected, because first() needs a non-empty list.
    ASSERT_EQ(w.owner.deleted.size(), 1);
    EXPECT_EQ(w.owner.deleted.first(), w.button);
    EXPECT_EQ(w.owner.deletedImage.size(), QSize(40, 40));
    // The image's origin at the end plus the offset is where the mouse was.
    EXPECT_EQ(w.owner.deletedPoint + w.owner.deletedOffset, w.window.convertBaseToScreen({150, 180}));
    // The offset is measured from the icon's corner, not the button's: 50 + 2 = 52 and 30 + 2 = 32
    // in the window. The drag began at (72, 52), so it is (20, 20).
    EXPECT_EQ(w.owner.deletedOffset, QPointF(72 - 52, 52 - 32));
    EXPECT_EQ(w.owner.mouseUps, 1);
    EXPECT_TRUE(w.owner.actions.isEmpty());
    // Both flags must be down again after the drag, or the stray release below could pass for a
    // click.
    EXPECT_FALSE(w.button->drag());
    EXPECT_FALSE(w.button->push());

    // The release after the drag reaches nobody.
    release(w.window, {70, 50});
    EXPECT_TRUE(w.owner.actions.isEmpty());
}

TEST(KXLauncherButton, DroppedBackIntoAStripItStays)
{
    LauncherWindow w;
    press(w.window, {70, 50});
    // Going out sets the removal flag and coming back clears it, so only the place of the release
    // decides.
    QTimer::singleShot(0, [&] {
        drag(w.window, {150, 150});
        drag(w.window, {200, 50});
        release(w.window, {200, 50});
    });
    drag(w.window, {72, 52});
    EXPECT_EQ(w.strip->dropped, 1);
    EXPECT_TRUE(w.owner.deleted.isEmpty());
    // The delegate hears of the mouse-up once whether the shortcut is removed or stays.
    EXPECT_EQ(w.owner.mouseUps, 1);
    EXPECT_TRUE(w.owner.actions.isEmpty());
}

TEST(KXLauncherButton, WhileDraggedOnlyTheHighlightIsDrawn)
{
    LauncherWindow w;
    // The flag is set by hand, without a drag session. The sampled point (70, 50) is inside the
    // icon, which covers x 52 to 92 and y 32 to 72 of the window.
    w.button->setDrag(true);
    const QImage content = w.window.renderContent();
    EXPECT_NE(pixelAt(content, 70, 50), QColor(Qt::blue));
    w.button->setDrag(false);
    EXPECT_EQ(pixelAt(w.window.renderContent(), 70, 50), QColor(Qt::blue));
}

TEST(KXLauncherButton, OwnerMayDeleteTheShortcutWhenTheDragEnds)
{
    LauncherWindow w;
    // Deletes the button from within its own callback, while the drag call that led there has not
    // returned. Code running after the callback must not touch the button's members.
    struct Deleting : Owner
    {
        void deleteLauncherButton(KXLauncherButton *button, const QImage &, const QPointF &, const QPointF &) override
        {
            delete button;
        }
    } deleting;
    // A QPointer turns null when its object is destroyed, which makes the deletion testable; the
    // plain pointer in the fixture would be left dangling.
    QPointer<KXLauncherButton> button = w.button;
    button->setDelegate(&deleting);
    press(w.window, {70, 50});
    QTimer::singleShot(0, [&] {
        drag(w.window, {150, 150});
        release(w.window, {150, 150});
    });
    drag(w.window, {72, 52});
    EXPECT_TRUE(button.isNull());
    // Counted on the replacement delegate, since the fixture's owner is now only the target.
    EXPECT_EQ(deleting.mouseUps, 1);
}

namespace {

struct CentreWindow
{
    // A 292-point launcher window on the primary screen; the centre button at (121, 121, 50, 50).
    explicit CentreWindow(const QPointF &origin)
        : window(QRectF(origin, QSizeF(292, 292)), Window::Borderless, Window::Buffered, false)
    {
        button = new KXLauncherMainButton(QRectF(121, 121, 50, 50));
        button->setDelegate(&owner);
        button->setTarget(&owner);
        // The action is set so that the tests can show it is not sent: clicks and drags are
        // reported through the delegate instead.
        button->setAction("pushCenterButton");
        window.contentView()->addSubview(button);
        window.show();
    }
    Owner owner;
    Window window;
    KXLauncherMainButton *button;
};

} // namespace

TEST(KXLauncherMainButton, StartsWithTheCentreLook)
{
    // Each skin has its own colour, so a getter that returns the wrong image is noticed. No setter
    // is called, so these images are the button's defaults.
    SkinBundle bundle;
    bundle.add("SMALLMENU_BG_ICONBASE_N.png", solid(Qt::red, 50, 50));
    bundle.add("SMALLMENU_BG_ICONBASE_R.png", solid(Qt::green, 50, 50));
    bundle.add("MENU_VANTOMENU_L_N.png", solid(Qt::blue, 40, 40));
    KXLauncherMainButton button;
    EXPECT_EQ(button.background().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(button.altBackground().pixelColor(0, 0), QColor(Qt::green));
    // The pressed look reuses the normal background, not the alternative one.
    EXPECT_EQ(button.pushBackground().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(button.icon().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(button.iconFrame(), QRectF(5, 5, 40, 40));
    EXPECT_EQ(button.mouseDownPoint(), QPointF(0, 0));
}

TEST(KXLauncherMainButton, ClickWithoutMovingReportsOnceAndMovesNothing)
{
    CentreWindow c(QPointF(100, 100));
    const QRectF before = c.window.frame();
    press(c.window, {146, 146});
    release(c.window, {146, 146});
    EXPECT_EQ(c.owner.ups, 1);
    EXPECT_EQ(c.owner.dragged, 0);
    EXPECT_TRUE(c.owner.actions.isEmpty());
    EXPECT_EQ(c.window.frame(), before);
    // The point is kept in window coordinates, since the button's own would give (25, 25), and it
    // survives the release.
    EXPECT_EQ(c.button->mouseDownPoint(), QPointF(146, 146));
    EXPECT_FALSE(c.button->push());
}

TEST(KXLauncherMainButton, DraggingMovesTheWindowWithTheMouse)
{
    CentreWindow c(QPointF(100, 100));
    press(c.window, {146, 146});
    drag(c.window, {176, 126});   // 30 right, 20 down
    // topLeft() returns the rectangle's x and y, which here is the lower left corner: 100 + 30 and
    // 100 - 20.
    EXPECT_EQ(c.window.frame().topLeft(), QPointF(130, 80));
    EXPECT_TRUE(c.button->drag());
    EXPECT_EQ(c.owner.dragged, 1);
    // The window has followed the mouse, so the pointer is over the same spot of the window as at
    // the press.
    release(c.window, {146, 146});
    EXPECT_EQ(c.owner.ups, 1);
    EXPECT_TRUE(c.owner.actions.isEmpty());
}

TEST(KXLauncherMainButton, OnOneScreenTheCentreSquareStopsUnderTheTop)
{
    CentreWindow c(QPointF(100, 100));
    // Read from the running system, so the expected values hold for any screen size.
    const QRectF visible = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    press(c.window, {146, 146});
    // Far above the screen's top: the square's top (90 + 112 = 202 above the origin) meets it.
    const QPointF wayUp = c.window.convertScreenToBase(QPointF(400, visible.y() + visible.height() + 500));
    drag(c.window, wayUp);
    EXPECT_EQ(c.window.frame().y(), visible.y() + visible.height() - 202);
    // Only the height is limited. Sideways the window follows the mouse: screen x 400 minus the
    // grab point 146.
    EXPECT_EQ(c.window.frame().x(), 400 - 146);
    release(c.window, {146, 146});
}

TEST(KXLauncherMainButton, ClampTable)
{
    const QRectF screen(0, 0, 1440, 900);
    // The visible area ends 22 below the screen's top, and it sets the limit: 878 - 202 = 676. The
    // window's own top may pass it, as 676 + 292 = 968.
    const QRectF visible(0, 0, 1440, 878);
    const QRectF window(500, 500, 292, 292);   // square top at 202 above the origin
    struct Case
    {
        QPointF proposed;
        // The list includes the window's own screen. Since screens are passed in, arrangements of
        // several displays can be tested on a machine with one.
        QList<QRectF> screens;
        QPointF result;
    };
    const Case cases[] = {
        {{500, 600}, {screen}, {500, 600}},
        {{500, 700}, {screen}, {500, 676}},
        {{-300, 900}, {screen}, {-300, 676}},
        // A screen above spanning the centre (x 646): no limit.
        {{500, 900}, {screen, QRectF(600, 900, 800, 600)}, {500, 900}},
        // Above but beside the centre: limited.
        {{500, 900}, {screen, QRectF(700, 900, 800, 600)}, {500, 676}},
        // Beside, not above: limited.
        {{500, 900}, {screen, QRectF(1440, 0, 800, 600)}, {500, 676}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXLauncherMainButton::constrainedOrigin(c.proposed, window, screen, visible, c.screens), c.result)
            << c.proposed.x() << "," << c.proposed.y() << " screens " << c.screens.size();
}
