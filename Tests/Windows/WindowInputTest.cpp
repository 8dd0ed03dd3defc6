#include "Tests/Windows/WindowTesting.h"

#include "Platform/ViewNode.h"
#include "Platform/WidgetNode.h"
#include "Platform/Window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>

using namespace WindowTesting;
using platform::ViewNode;
using platform::WidgetNode;
using platform::Window;

namespace {

// Records the keys and wheel turns it gets; answers only the keys it is told to.
class KeyProbe : public ViewNode
{
public:
    using ViewNode::ViewNode;
    bool acceptsFirstResponder() const override { return accepts; }
    void keyDown(const platform::KeyEvent &e) override
    {
        log.append(QStringLiteral("down %1").arg(e.key));
        if (e.key != Qt::Key_Escape)
            ViewNode::keyDown(e);
    }
    void keyUp(const platform::KeyEvent &e) override { log.append(QStringLiteral("up %1").arg(e.key)); }
    void scrollWheel(const platform::ScrollWheelEvent &e) override
    {
        log.append(QStringLiteral("wheel %1,%2 at %3,%4")
                       .arg(e.delta.x()).arg(e.delta.y()).arg(e.locationInWindow.x()).arg(e.locationInWindow.y()));
    }
    bool accepts = true;
    QStringList log;
};

bool sendKey(Window &window, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

bool sendWheel(Window &window, const QPointF &contentPoint, const QPoint &pixels, const QPoint &angle)
{
    const QPointF local = window.widgetPointForContentPoint(contentPoint);
    QWheelEvent event(local, window.mapToGlobal(local), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

} // namespace

TEST(WindowInput, KeysGoToTheFirstResponderAndUnansweredOnesBackToQt)
{
    Window window(QRectF(100, 100, 200, 100), Window::Titled, Window::Buffered, true);
    auto *probe = new KeyProbe(QRectF(10, 10, 50, 50));
    window.contentView()->addSubview(probe);

    // Without a first responder the content view gets the key and answers nothing.
    EXPECT_FALSE(sendKey(window, QEvent::KeyPress, Qt::Key_Escape));
    EXPECT_TRUE(probe->log.isEmpty());

    ASSERT_TRUE(window.makeFirstResponder(probe));
    EXPECT_TRUE(sendKey(window, QEvent::KeyPress, Qt::Key_Escape));
    // Passed on by the probe, the key reaches the content view unanswered.
    EXPECT_FALSE(sendKey(window, QEvent::KeyPress, Qt::Key_A));
    EXPECT_TRUE(sendKey(window, QEvent::KeyRelease, Qt::Key_A));
    EXPECT_EQ(probe->log, QStringList({QStringLiteral("down %1").arg(Qt::Key_Escape),
                                       QStringLiteral("down %1").arg(Qt::Key_A), QStringLiteral("up %1").arg(Qt::Key_A)}));

    // A node that declines, or one of another window, never becomes first responder; a removed
    // first responder no longer gets the keys.
    auto *other = new KeyProbe(QRectF(0, 0, 10, 10));
    other->accepts = false;
    window.contentView()->addSubview(other);
    EXPECT_FALSE(window.makeFirstResponder(other));
    KeyProbe loose;
    EXPECT_FALSE(window.makeFirstResponder(&loose));
    EXPECT_EQ(window.firstResponder(), probe);
    probe->removeFromSuperview();
    probe->log.clear();
    EXPECT_FALSE(sendKey(window, QEvent::KeyPress, Qt::Key_Escape));
    EXPECT_TRUE(probe->log.isEmpty());
    delete probe;
    EXPECT_EQ(window.firstResponder(), nullptr);
}

TEST(WindowInput, WheelGoesToTheDeepestNodeUnderTheMouse)
{
    Window window(QRectF(100, 100, 200, 100), Window::Borderless, Window::Buffered, true);
    auto *outer = new KeyProbe(QRectF(0, 0, 200, 100));
    window.contentView()->addSubview(outer);
    auto *inner = new KeyProbe(QRectF(100, 0, 100, 50));
    outer->addSubview(inner);

    // Pixels when the device gives them, else 10 points a 15-degree notch; y upwards in the content.
    EXPECT_TRUE(sendWheel(window, QPointF(150, 20), QPoint(), QPoint(0, 240)));
    EXPECT_TRUE(sendWheel(window, QPointF(20, 80), QPoint(-3, 7), QPoint(0, 120)));
    EXPECT_EQ(inner->log, QStringList({"wheel 0,20 at 150,20"}));
    EXPECT_EQ(outer->log, QStringList({"wheel -3,7 at 20,80"}));

    // Nothing under the mouse takes it: Qt gets it back.
    outer->setHidden(true);
    EXPECT_FALSE(sendWheel(window, QPointF(150, 20), QPoint(), QPoint(0, 120)));
}

TEST(WidgetNode, FollowsItsNodeAndIsDrawnInThePicture)
{
    Window window(QRectF(100, 100, 300, 200), Window::Borderless, Window::Buffered, true);
    window.setBackgroundColor(Qt::white);
    auto *box = new ViewNode(QRectF(20, 10, 200, 150));
    window.contentView()->addSubview(box);
    auto *edit = new QLineEdit;
    edit->setStyleSheet(QStringLiteral("background: rgb(0, 0, 255); border: none;"));
    QPointer<QLineEdit> guard(edit);
    auto *node = new WidgetNode(edit, QRectF(10, 20, 100, 30));
    box->addSubview(node);
    window.show();

    // Content (30, 30)-(130, 60), y upwards: widget y = 200 - 60.
    EXPECT_EQ(edit->parentWidget(), &window);
    EXPECT_EQ(edit->geometry(), QRect(30, 140, 100, 30));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(pixelAt(window.renderContent(), 80, 45), QColor(0, 0, 255));

    box->setFrameOrigin(QPointF(50, 60));
    EXPECT_EQ(edit->geometry(), QRect(60, 90, 100, 30));
    window.setContentSize(QSizeF(300, 250));
    EXPECT_EQ(edit->geometry(), QRect(60, 140, 100, 30));

    // Hidden with an ancestor or at alpha 0, shown again with it.
    box->setHidden(true);
    EXPECT_FALSE(edit->isVisible());
    box->setHidden(false);
    EXPECT_TRUE(edit->isVisible());
    box->setAlphaValue(0.0);
    EXPECT_FALSE(edit->isVisible());
    box->setAlphaValue(1.0);
    EXPECT_TRUE(edit->isVisible());

    // Out of the window the widget leaves it; the node deletes it with itself.
    node->removeFromSuperview();
    EXPECT_NE(edit->parentWidget(), &window);
    EXPECT_FALSE(edit->isVisible());
    box->addSubview(node);
    EXPECT_EQ(edit->parentWidget(), &window);
    delete node;
    EXPECT_TRUE(guard.isNull());
}

TEST(WidgetNode, TakesClicksInATranslucentWindow)
{
    Window window(QRectF(100, 100, 200, 100), Window::Borderless, Window::Buffered, true);
    window.setOpaque(false);
    window.setBackgroundColor(Qt::transparent);
    auto *painted = new ViewNode(QRectF(0, 0, 50, 50));
    painted->setImage(solid(Qt::red, 50, 50));
    window.contentView()->addSubview(painted);
    window.contentView()->addSubview(new WidgetNode(new QLineEdit, QRectF(100, 50, 80, 30)));
    window.show();
    window.repaint();
    ASSERT_TRUE(spinUntil([&] { return !window.mask().isEmpty(); }));
    const QRegion mask = window.inputMask();
    EXPECT_TRUE(mask.contains(QPoint(10, 90)));    // the picture
    EXPECT_TRUE(mask.contains(QPoint(140, 35)));   // the hosted widget
    EXPECT_FALSE(mask.contains(QPoint(80, 20)));   // nothing
}
