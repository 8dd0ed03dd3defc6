/*
 * Builds small view trees, animators and windows, drives them and reads back frames, pixels or
 * logs of callbacks. Coordinates are y-up from the lower-left corner unless a node is flipped.
 * Animations advance while the event loop runs, so those tests start them, spin until a condition
 * holds and then check both the reported outcome and the values left on the nodes. Mouse tests
 * send input through the shared window helpers and compare what a recording node logged. Heap
 * nodes are mostly handed to a superview, which then deletes them, while nodes on the stack serve
 * as roots or animation targets.
 */
#include "Tests/Windows/WindowTesting.h"

#include "Platform/AnimationGroup.h"
#include "Platform/Animator.h"
#include "Platform/ViewNode.h"
#include "Platform/Window.h"
#include "Platform/WindowDelegate.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace WindowTesting;
using platform::Animator;
using platform::ViewNode;
using platform::Window;

namespace {

// Measures its own coordinates downward from the top-left corner, which also changes how the
// frames of its subviews are read.
class FlippedNode : public ViewNode
{
public:
    using ViewNode::ViewNode;
    bool isFlipped() const override { return true; }
};

// Records the mouse events it gets.
class Probe : public ViewNode
{
public:
    using ViewNode::ViewNode;
    void mouseDown(const platform::MouseEvent &e) override { log.append("down " + point(e)); }
    void mouseDragged(const platform::MouseEvent &e) override { log.append("dragged " + point(e)); }
    void mouseUp(const platform::MouseEvent &e) override { log.append("up " + point(e)); }
    void mouseEntered(const platform::MouseEvent &) override { log.append("entered"); }
    void mouseExited(const platform::MouseEvent &) override { log.append("exited"); }
    // Entries stay in the order of arrival, so a comparison with a whole list checks order and
    // count as well as content.
    QStringList log;

private:
    // Uses the window position, not the node's own, so an entry does not depend on where the node
    // sits.
    static QString point(const platform::MouseEvent &e)
    {
        return QStringLiteral("%1,%2").arg(e.locationInWindow.x()).arg(e.locationInWindow.y());
    }
};

} // namespace

TEST(ViewNode, ConvertsThroughYUpAndFlippedSuperviews)
{
    ViewNode root(QRectF(0, 0, 400, 300));
    auto *box = new ViewNode(QRectF(100, 50, 200, 100));
    root.addSubview(box);
    auto *flipped = new FlippedNode(QRectF(20, 10, 100, 60));
    box->addSubview(flipped);
    auto *inner = new ViewNode(QRectF(5, 5, 10, 10));   // in flipped coordinates: 5 down from the top
    flipped->addSubview(inner);

    // A null view means the outermost space, here that of the root. The box starts at (100, 50),
    // so (110, 60) becomes (10, 10).
    EXPECT_EQ(box->convertPoint(QPointF(110, 60), nullptr), QPointF(10, 10));
    EXPECT_EQ(box->convertPointToView(QPointF(0, 0), nullptr), QPointF(100, 50));
    // The flipped view's origin is its top-left corner: window (120, 120).
    EXPECT_EQ(flipped->convertPointToView(QPointF(0, 0), nullptr), QPointF(120, 120));
    // The top edge lies at 50 + 10 + 60 = 120, so window y 110 is 10 down from it.
    EXPECT_EQ(flipped->convertPoint(QPointF(120, 110), nullptr), QPointF(0, 10));
    // A y-up view inside a flipped one: its lower-left corner lies 15 below the flipped top.
    EXPECT_EQ(inner->convertPointToView(QPointF(0, 0), nullptr), QPointF(125, 105));
    // The same corner seen from the box: 125 - 100 = 25 and 105 - 50 = 55.
    EXPECT_EQ(inner->convertPointToView(QPointF(0, 0), box), QPointF(25, 55));
    // In window coordinates the inner node covers x 125 to 135 and y 105 to 115. The next point
    // misses it but is still inside the flipped node, and a point outside the root finds nothing.
    EXPECT_EQ(root.hitTest(QPointF(128, 108)), inner);
    EXPECT_EQ(root.hitTest(QPointF(150, 80)), flipped);
    EXPECT_EQ(root.hitTest(QPointF(5, 5)), &root);
    EXPECT_EQ(root.hitTest(QPointF(500, 5)), nullptr);
    // Hiding a node takes its whole subtree out of hit testing, though the inner node's own hidden
    // flag was never set.
    box->setHidden(true);
    EXPECT_EQ(root.hitTest(QPointF(128, 108)), &root);
    EXPECT_TRUE(inner->isHiddenOrHasHiddenAncestor());
}

TEST(ViewNode, AutoresizingMasks)
{
    using M = ViewNode::AutoresizingMask;
    struct Case
    {
        unsigned mask;
        QRectF after;   // child (10, 10, 20, 20) in a 100 x 100 parent grown to 160 x 130
    };
    // The parent grows by 60 across and 30 up. Across, the child's parts are a margin of 10, a
    // width of 20 and a margin of 70. With both margins flexible, the left one gets 60 * 10 / 80 =
    // 7.5, hence x 17.5. With all three flexible they gain 6, 12 and 42, hence x 16 and width 32.
    const Case cases[] = {
        {M::NotSizable, {10, 10, 20, 20}},
        {M::MinXMargin, {70, 10, 20, 20}},
        {M::MaxXMargin, {10, 10, 20, 20}},
        {M::WidthSizable, {10, 10, 80, 20}},
        // Several flexible parts share the change in proportion to their lengths.
        {M::MinXMargin | M::MaxXMargin, {17.5, 10, 20, 20}},
        {M::MinXMargin | M::WidthSizable | M::MaxXMargin, {16, 10, 32, 20}},
        {M::MinYMargin, {10, 40, 20, 20}},
        {M::MinYMargin | M::HeightSizable, {10, 20, 20, 40}},
    };
    for (const Case &c : cases) {
        ViewNode parent(QRectF(0, 0, 100, 100));
        auto *child = new ViewNode(QRectF(10, 10, 20, 20));
        child->setAutoresizingMask(c.mask);
        // The child has to be in the tree before the parent is resized, because the resize is what
        // applies the mask.
        parent.addSubview(child);
        parent.setFrameSize(QSizeF(160, 130));
        EXPECT_EQ(child->frame(), c.after) << c.mask;
    }
}

TEST(ViewNode, OwnershipFollowsTheParentItWasGiven)
{
    // A QPointer turns null when its object is destroyed, so the test can ask whether a node still
    // exists without touching freed memory.
    QPointer<ViewNode> owned;
    QPointer<ViewNode> shown;
    QObject owner;
    {
        ViewNode root;
        owned = new ViewNode;
        root.addSubview(owned);
        // This node already has a QObject parent, so being shown in the root does not hand it
        // over. The owner is declared outside the block and outlives the root.
        shown = new ViewNode(QRectF(), &owner);
        root.addSubview(shown);
        EXPECT_EQ(shown->superview(), &root);
    }
    EXPECT_TRUE(owned.isNull());
    // Has to be an assertion that ends the test, since the next line dereferences the pointer.
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->superview(), nullptr);

    // Removed from its superview, a node is the caller's; deleted, it leaves its superview.
    ViewNode root;
    auto *child = new ViewNode;
    root.addSubview(child);
    child->removeFromSuperview();
    EXPECT_EQ(child->parent(), nullptr);
    root.addSubview(child);
    // The delete must also unlink the node, or the root would keep a dangling entry and delete it
    // again.
    delete child;
    EXPECT_TRUE(root.subviews().isEmpty());
}

TEST(ViewNode, DropTargetsAreFoundBehindUnregisteredViews)
{
    ViewNode root(QRectF(0, 0, 200, 100));
    auto *area = new ViewNode(QRectF(0, 0, 200, 100));
    area->registerForDraggedTypes({"KXLauncherButtonType", "KXMenuButtonType"});
    root.addSubview(area);
    // Added after the area and so in front of it: both cover (60, 30), and the plain hit test
    // picks the button. The drag search passes over the button because it registered no types.
    auto *button = new ViewNode(QRectF(50, 20, 44, 44));
    root.addSubview(button);
    EXPECT_EQ(root.hitTest(QPointF(60, 30)), button);
    EXPECT_EQ(root.dragTargetAt(QPointF(60, 30), {"KXMenuButtonType"}), area);
    EXPECT_EQ(root.dragTargetAt(QPointF(60, 30), {"OtherType"}), nullptr);
    // A hidden node is no drop target, even with a matching type.
    area->setHidden(true);
    EXPECT_EQ(root.dragTargetAt(QPointF(60, 30), {"KXMenuButtonType"}), nullptr);
}

TEST(Animator, RunsToItsEndAlongTheCurveAndReportsOnce)
{
    ViewNode node(QRectF(0, 0, 10, 10));
    QList<bool> ends;
    Animator animator;
    animator.setDuration(120);
    animator.addFrame(&node, QRectF(0, 0, 10, 10), QRectF(100, 50, 30, 20));
    animator.addAlpha(&node, 1.0, 0.25);
    animator.setEndHandler([&](bool finished) { ends.append(finished); });
    animator.start();
    EXPECT_TRUE(animator.isAnimating());
    // No events have run since the start, so the node still has its start frame.
    EXPECT_EQ(node.frame(), QRectF(0, 0, 10, 10));
    ASSERT_TRUE(spinUntil([&] { return !ends.isEmpty(); }));
    EXPECT_EQ(ends, QList<bool>{true});
    EXPECT_EQ(node.frame(), QRectF(100, 50, 30, 20));
    EXPECT_DOUBLE_EQ(node.alphaValue(), 0.25);
    // Keeps the loop running after the end, so that a second report would be caught.
    spinFor(50);
    EXPECT_EQ(ends.size(), 1);
}

TEST(Animator, StopLeavesTheValuesAndReportsUnfinished)
{
    ViewNode node(QRectF(0, 0, 10, 10));
    QList<bool> ends;
    Animator animator;
    // Long enough that the animation is still under way when it is stopped. With the linear curve,
    // x is then strictly between its two ends.
    animator.setDuration(10000);
    animator.setEasingCurve(QEasingCurve::Linear);
    animator.addOrigin(&node, QPointF(0, 0), QPointF(1000, 0));
    animator.setEndHandler([&](bool finished) { ends.append(finished); });
    animator.start();
    spinFor(100);
    animator.stop();
    // Checked without spinning the loop first: the stop reports before it returns. A second stop
    // has nothing left to end and adds no report.
    EXPECT_EQ(ends, QList<bool>{false});
    EXPECT_GT(node.frame().x(), 0);
    EXPECT_LT(node.frame().x(), 1000);
    animator.stop();
    EXPECT_EQ(ends.size(), 1);
}

TEST(Animator, FadesHideAtTheEndAndShowAtTheStart)
{
    ViewNode out(QRectF(0, 0, 10, 10));
    ViewNode in(QRectF(0, 0, 10, 10));
    in.setHidden(true);
    bool done = false;
    // On the heap because the handler deletes it. Nothing after the wait may use this pointer.
    auto *animator = new Animator;
    animator->setDuration(60);
    animator->addFadeOut(&out);
    animator->addFadeIn(&in);
    // The handler may release its animator.
    animator->setEndHandler([&, animator](bool) {
        // Set before the delete, which may destroy this lambda together with its captures.
        done = true;
        delete animator;
    });
    animator->start();
    // Starting already shows the node, at alpha 0, so it can't flash up opaque before the first
    // step.
    EXPECT_FALSE(in.isHidden());
    EXPECT_EQ(in.alphaValue(), 0.0);
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_TRUE(out.isHidden());
    // The faded-out node ends hidden with its alpha back at 1, so unhiding it later shows it at
    // full strength.
    EXPECT_EQ(out.alphaValue(), 1.0);
    EXPECT_EQ(in.alphaValue(), 1.0);
}

TEST(Animator, KeyAnimationsOfTheAnimatorProxy)
{
    ViewNode node(QRectF(0, 0, 10, 10));
    QList<bool> origins;
    QList<bool> sizes;
    // Each key has its own duration, curve and end callback, so moves and resizes are reported
    // separately.
    node.setAnimation("frameOrigin", {60, QEasingCurve(QEasingCurve::OutQuad), [&](bool f) { origins.append(f); }});
    node.setAnimation("frameSize", {60, QEasingCurve(QEasingCurve::OutQuad), [&](bool f) { sizes.append(f); }});
    node.animator().setFrameOrigin(QPointF(40, 0));
    // A second move of the same key ends the first unfinished.
    node.animator().setFrameOrigin(QPointF(80, 20));
    EXPECT_EQ(origins, QList<bool>{false});
    // The size has a key of its own, so this runs beside the second move instead of ending it.
    node.animator().setFrameSize(QSizeF(30, 30));
    EXPECT_TRUE(node.isAnimating());
    ASSERT_TRUE(spinUntil([&] { return origins.size() == 2 && sizes.size() == 1; }));
    EXPECT_EQ(origins, (QList<bool>{false, true}));
    EXPECT_EQ(sizes, QList<bool>{true});
    // The origin comes from one animation and the size from the other, so neither may write back a
    // whole frame with stale values.
    EXPECT_EQ(node.frame(), QRectF(80, 20, 30, 30));
    EXPECT_FALSE(node.isAnimating());

    // Without an installed animation the default one runs.
    ViewNode plain(QRectF(0, 0, 10, 10));
    plain.animator().setAlphaValue(0.5);
    ASSERT_TRUE(spinUntil([&] { return !plain.isAnimating(); }));
    EXPECT_DOUBLE_EQ(plain.alphaValue(), 0.5);
}

TEST(Window, DrawsItsTreeYUpAndTranslucentNodesAsOneLayer)
{
    Window window(QRectF(0, 0, 100, 80), Window::Borderless, Window::Buffered, false);
    window.setBackgroundColor(Qt::white);
    auto *corner = new ViewNode(QRectF(0, 0, 10, 10));
    QImage picture = solid(Qt::red, 10, 10);
    for (int x = 0; x < 10; ++x)
        picture.setPixelColor(x, 0, Qt::blue);   // the picture's top row
    corner->setImage(picture);
    window.contentView()->addSubview(corner);

    auto *group = new ViewNode(QRectF(50, 40, 30, 30));
    group->setAlphaValue(0.5);
    auto *a = new ViewNode(QRectF(0, 0, 20, 20));
    a->setImage(solid(Qt::black, 20, 20));
    auto *b = new ViewNode(QRectF(10, 10, 20, 20));
    b->setImage(solid(Qt::black, 20, 20));
    group->addSubview(a);
    group->addSubview(b);
    window.contentView()->addSubview(group);

    const QImage content = window.renderContent();
    ASSERT_EQ(content.size(), QSize(100, 80));
    // The node at the origin sits at the lower left, upright.
    EXPECT_EQ(content.pixelColor(5, 79), QColor(Qt::red));
    EXPECT_EQ(content.pixelColor(5, 70), QColor(Qt::blue));
    EXPECT_EQ(content.pixelColor(5, 69), QColor(Qt::white));
    // Where the two black squares overlap, the half-transparent group is no darker.
    EXPECT_EQ(pixelAt(content, 55, 45), pixelAt(content, 65, 55));
    // Half black over white gives about 127. Blending each square on its own would leave about 64
    // in the overlap, which spans x 60 to 70 and y 50 to 60.
    EXPECT_NEAR(pixelAt(content, 65, 55).red(), 127, 2);
}

TEST(Window, RoutesPressesDragsAndReleasesToThePressedNode)
{
    Window window(QRectF(0, 0, 200, 100), Window::Borderless, Window::Buffered, false);
    auto *left = new Probe(QRectF(0, 0, 100, 100));
    auto *right = new Probe(QRectF(100, 0, 100, 100));
    window.contentView()->addSubview(left);
    window.contentView()->addSubview(right);
    window.show();
    press(window, {10, 20});
    // The pointer is now over the right node, yet the drag and the release still go to the left
    // one, where the press began.
    drag(window, {150, 30});
    release(window, {160, 40});
    EXPECT_EQ(left->log, (QStringList{"down 10,20", "dragged 150,30", "up 160,40"}));
    EXPECT_TRUE(right->log.isEmpty());
}

TEST(Window, TracksEnteringAndLeaving)
{
    Window window(QRectF(0, 0, 200, 100), Window::Borderless, Window::Buffered, false);
    auto *probe = new Probe(QRectF(50, 20, 40, 40));
    // The area is given in the node's own coordinates, hence its bounds and not its frame.
    probe->setTrackingArea(probe->bounds());
    window.contentView()->addSubview(probe);
    window.show();
    hover(window, {10, 10});
    hover(window, {60, 30});
    // Still inside the node, which reaches from (50, 20) to (90, 60), so this adds no second
    // entry.
    hover(window, {70, 40});
    hover(window, {150, 30});
    EXPECT_EQ(probe->log, (QStringList{"entered", "exited"}));
    // No tracking while the button is held.
    press(window, {10, 10});
    // The press landed outside the probe, so it gets neither this drag nor an entry, and the log
    // stays at two.
    drag(window, {60, 30});
    EXPECT_EQ(probe->log.size(), 2);
    // The release looks again.
    release(window, {60, 30});
    EXPECT_EQ(probe->log, (QStringList{"entered", "exited", "entered"}));
}

TEST(Window, ToolTipOfTheDeepestNodeThatHasOne)
{
    Window window(QRectF(0, 0, 200, 100), Window::Borderless, Window::Buffered, false);
    auto *outer = new ViewNode(QRectF(0, 0, 200, 100));
    outer->setToolTip("outer");
    auto *inner = new ViewNode(QRectF(10, 10, 20, 20));
    outer->addSubview(inner);
    window.contentView()->addSubview(outer);
    // Asked directly, a node without a tip answers with an empty string and does not look to its
    // superview. The next line starts at the outer node, finds no tip on the inner one under (15,
    // 15) and falls back to its own.
    EXPECT_EQ(inner->toolTipAt({5, 5}), QString());
    EXPECT_EQ(outer->toolTipAt({15, 15}), "outer");
    inner->setToolTip("inner");
    EXPECT_EQ(inner->toolTipAt({5, 5}), "inner");
}

TEST(Window, FrameIsInYUpScreenSpace)
{
    const QRectF primary = platform::Screens::frame(platform::Screens::primaryScreen());
    Window window(QRectF(100, 50, 200, 120), Window::Borderless, Window::Buffered, false);
    EXPECT_EQ(window.frame(), QRectF(100, 50, 200, 120));
    // Qt measures down from the top of the primary screen to the window's top edge. On a screen
    // 800 high that is 800 - 50 - 120 = 630.
    EXPECT_EQ(window.geometry(), QRect(100, int(primary.height()) - 50 - 120, 200, 120));
    EXPECT_EQ(window.contentView()->frame(), QRectF(0, 0, 200, 120));
    EXPECT_EQ(window.convertBaseToScreen({10, 10}), QPointF(110, 60));
    window.setFrameOrigin({300, 200});
    EXPECT_EQ(window.frame(), QRectF(300, 200, 200, 120));
    EXPECT_TRUE(window.hasScreen());
    EXPECT_EQ(window.screenFrame(), primary);
    // Reads just the first four fields, so whatever follows the frame in the string does not
    // matter here.
    EXPECT_EQ(window.stringWithSavedFrame().section(' ', 0, 3), "300 200 200 120");

    // Growing the content resizes the subviews by their masks and keeps the top edge.
    auto *pinned = new ViewNode(QRectF(0, 100, 20, 20));
    pinned->setAutoresizingMask(ViewNode::MinYMargin);
    window.contentView()->addSubview(pinned);
    window.setContentSize({200, 220});
    // The top edge stays at 200 + 120 = 320, so a height of 220 moves the origin down to 100. The
    // flexible lower margin of the pinned node takes the extra 100 and keeps it at the top.
    EXPECT_EQ(window.frame(), QRectF(300, 100, 200, 220));
    EXPECT_EQ(pinned->frame(), QRectF(0, 200, 20, 20));

    window.setFrame(QRectF(0, 0, 100, 100), true, true);
    // The new frame may take some turns of the event loop to arrive, so it is awaited.
    ASSERT_TRUE(spinUntil([&] { return window.frame() == QRectF(0, 0, 100, 100); }));
}

TEST(Window, TellsItsDelegate)
{
    // Declared before the window and so destroyed after it, which keeps the delegate pointer valid
    // for the window's whole life.
    struct Delegate : QObject, platform::WindowDelegate
    {
        void windowWillClose(Window *) override { ++closes; }
        int closes = 0;
    } delegate;
    Window window(QRectF(0, 0, 100, 100), Window::Titled, Window::Buffered, false);
    window.setDelegate(&delegate);
    window.show();
    window.close();
    EXPECT_EQ(delegate.closes, 1);
}

TEST(AnimationGroup, FadeThroughBlackRunsItsPartsInTurn)
{
    ViewNode out(QRectF(0, 0, 10, 10));
    ViewNode in(QRectF(0, 0, 10, 10));
    in.setHidden(true);
    // The handlers of both parts and of the group write here, so the list shows the order in which
    // they ended.
    QStringList log;
    Animator fadeOut;
    fadeOut.setDuration(60);
    fadeOut.addFadeOut(&out);
    fadeOut.setEndHandler([&](bool finished) {
        // Booleans print as 1 or 0. Noting the other node's state here shows that its fade had not
        // begun when this one ended.
        log.append(QStringLiteral("out %1 in hidden %2").arg(finished).arg(in.isHidden()));
    });
    Animator fadeIn;
    fadeIn.setDuration(60);
    fadeIn.addFadeIn(&in);
    fadeIn.setEndHandler([&](bool finished) { log.append(QStringLiteral("in %1").arg(finished)); });
    // Declared after its parts, so it is destroyed before the animators it points to.
    platform::AnimationGroup group(platform::AnimationGroup::Sequential);
    group.addAnimator(&fadeOut);
    group.addPause(40);
    group.addAnimator(&fadeIn);
    group.setEndHandler([&](bool finished) { log.append(QStringLiteral("group %1").arg(finished)); });
    group.start();
    EXPECT_TRUE(group.isAnimating());
    // The fade-in's start values wait for its turn.
    EXPECT_TRUE(in.isHidden());
    ASSERT_TRUE(spinUntil([&] { return !group.isAnimating(); }));
    EXPECT_EQ(log, QStringList({"out 1 in hidden 1", "in 1", "group 1"}));
    EXPECT_TRUE(out.isHidden());
    EXPECT_FALSE(in.isHidden());
    EXPECT_DOUBLE_EQ(in.alphaValue(), 1.0);

    // Stopped halfway, the running part and the group end unfinished; the rest never starts.
    log.clear();
    ViewNode a(QRectF(0, 0, 10, 10));
    ViewNode b(QRectF(0, 0, 10, 10));
    Animator first;
    // Far longer than the spin below, so the stop arrives during the first part.
    first.setDuration(10000);
    first.addAlpha(&a, 1.0, 0.0);
    first.setEndHandler([&](bool finished) { log.append(QStringLiteral("first %1").arg(finished)); });
    Animator second;
    second.setDuration(10000);
    second.addAlpha(&b, 1.0, 0.0);
    second.setEndHandler([&](bool finished) { log.append(QStringLiteral("second %1").arg(finished)); });
    platform::AnimationGroup sequence(platform::AnimationGroup::Sequential);
    sequence.addAnimator(&first);
    sequence.addAnimator(&second);
    sequence.setEndHandler([&](bool finished) { log.append(QStringLiteral("sequence %1").arg(finished)); });
    sequence.start();
    spinFor(50);
    sequence.stop();
    // The second part logs nothing at all, not even an unfinished end, and its node keeps the
    // alpha it had.
    EXPECT_EQ(log, QStringList({"first 0", "sequence 0"}));
    EXPECT_GT(a.alphaValue(), 0.0);
    EXPECT_DOUBLE_EQ(b.alphaValue(), 1.0);
}
