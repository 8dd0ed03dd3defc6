/*
 * Runs one drag from press to release inside a nested event loop. run() builds the session on its
 * stack and installs it as an application-wide event filter; the filter turns mouse events into
 * moves of the image and calls to the target below, and a release or Escape leads to finish(),
 * which settles the result, tells the source and ends the loop. Source, target and target window
 * are held weakly, because the handlers called along the way may destroy them.
 */
#include "Platform/DragSession.h"

#include "Platform/Animator.h"
#include "Platform/Screens.h"
#include "Platform/ViewNode.h"
#include "Platform/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QUuid>

namespace platform {

namespace {

// Points into the stack frame of run() and is set just while that runs; it also keeps a second
// drag from starting inside the first.
DragSession *s_current = nullptr;

} // namespace

DragSession::DragSession(ViewNode *source, const QImage &image, const QStringList &types, bool slideBack)
    : m_source(source)
    , m_image(image)
    , m_types(types)
    , m_slideBack(slideBack)
    , m_pasteboardName(QStringLiteral("drag-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

DragSession::~DragSession() = default;

DragSession *DragSession::current()
{
    return s_current;
}

unsigned DragSession::run(ViewNode *source, const QImage &image, const QPointF &imageOrigin, const MouseEvent &event,
                          const QStringList &types, bool slideBack)
{
    Window *window = source ? source->window() : nullptr;
    if (!window || s_current)
        return DragOperationNone;
    DragSession session(source, image, types, slideBack);
    session.m_sourceMask = source->draggingSourceOperationMask(true);
    session.m_startOrigin = window->convertBaseToScreen(source->convertPointToView(imageOrigin, nullptr));
    // Keeps the image under the same spot of the mouse: grabbed at (110, 60) with its origin at
    // (100, 50), the offset is (10, 10), and later origins are the mouse point minus that.
    session.m_grabOffset = event.locationInScreen - session.m_startOrigin;

    session.m_imageWindow = std::make_unique<QLabel>();
    QLabel *label = session.m_imageWindow.get();
    // The label takes no input, so mouse events still reach the windows beneath it.
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setPixmap(QPixmap::fromImage(image));
    label->resize(image.size());

    // Set before the source is told, so that its handler already finds the drag through current().
    s_current = &session;
    qApp->installEventFilter(&session);
    source->draggedImageBeganAt(image, session.m_startOrigin);
    session.moveImage(event.locationInScreen);
    label->show();
    session.updateTarget(event.locationInScreen);
    // The handlers above may have ended the drag already. A quit() before exec() has no effect, so
    // entering the loop then would leave it waiting for an end that has passed.
    if (!session.m_done)
        session.m_loop.exec();
    // finish() has normally removed the filter already; removing it twice does no harm.
    qApp->removeEventFilter(&session);
    s_current = nullptr;
    // The release ended the drag, not a click: the press is over for the window too.
    if (Window *w = session.m_source ? session.m_source->window() : nullptr)
        w->endPress();
    return session.m_result;
}

DraggingInfo DragSession::infoAt(Window *window, const QPointF &screenPoint) const
{
    DraggingInfo info;
    info.source = m_source;
    info.pasteboardName = m_pasteboardName;
    info.types = m_types;
    info.sourceOperationMask = m_sourceMask;
    info.destinationWindow = window;
    // Without a window both locations stay at their default of (0, 0).
    if (window) {
        info.locationInWindow = window->convertScreenToBase(screenPoint);
        info.draggedImageLocation = window->convertScreenToBase(screenPoint - m_grabOffset);
    }
    return info;
}

void DragSession::updateTarget(const QPointF &screenPoint)
{
    Window *window = Window::windowAtScreenPoint(screenPoint);
    ViewNode *node = window ? window->contentView()->dragTargetAt(window->convertScreenToBase(screenPoint), m_types)
                            : nullptr;
    // The old target hears of the exit, with its own window's coordinates, before the new one
    // hears of the entry.
    if (node != m_target) {
        if (m_target)
            m_target->draggingExited(infoAt(m_targetWindow, screenPoint));
        m_target = node;
        m_targetWindow = window;
        // Cleared first so that the old target's answer cannot stand for the new one.
        m_targetAnswer = DragOperationNone;
        if (node) {
            m_targetAnswer = node->draggingEntered(infoAt(window, screenPoint));
            node->m_lastDragAnswer = m_targetAnswer;
        }
        // The entry counts as the answer for this point; draggingUpdated() starts with the next
        // event over the same node.
        return;
    }
    if (node) {
        m_targetAnswer = node->draggingUpdated(infoAt(window, screenPoint));
        node->m_lastDragAnswer = m_targetAnswer;
    }
}

void DragSession::moveImage(const QPointF &screenPoint)
{
    if (!m_imageWindow)
        return;
    const QRectF frame(screenPoint - m_grabOffset, QSizeF(m_image.size()));
    // The frame is in the suite's screen space, so it is converted as a whole rectangle before its
    // top left corner is taken for Qt.
    m_imageWindow->move(Screens::toQt(frame).topLeft().toPoint());
}

void DragSession::mouseMoved(const QPointF &screenPoint)
{
    if (m_done)
        return;
    moveImage(screenPoint);
    updateTarget(screenPoint);
}

void DragSession::mouseReleased(const QPointF &screenPoint)
{
    if (m_done)
        return;
    moveImage(screenPoint);
    // The target is asked once more at the release point, so finish() decides on a current answer
    // and not on that of the last move.
    updateTarget(screenPoint);
    finish(screenPoint, false);
}

void DragSession::cancel()
{
    // A cancel carries no mouse event, so the point is read from the cursor.
    if (!m_done)
        finish(Screens::fromQt(QPointF(QCursor::pos())), true);
}

void DragSession::finish(const QPointF &screenPoint, bool cancelled)
{
    // Set before any handler is called: should one run its own event loop, further moves, releases
    // or cancels return at once.
    m_done = true;
    m_result = DragOperationNone;
    if (m_target) {
        const DraggingInfo info = infoAt(m_targetWindow, screenPoint);
        if (!cancelled && m_targetAnswer != DragOperationNone) {
            // The target is tested again after each call because the call itself may have
            // destroyed it. The drop counts when both steps agree, and the result is then the
            // operation the target last answered.
            if (m_target->prepareForDragOperation(info) && m_target && m_target->performDragOperation(info)) {
                m_result = m_targetAnswer;
                if (m_target)
                    m_target->concludeDragOperation(info);
            }
        } else {
            // Reached on a cancel and also on a release over a target that answered none: for it
            // the drag just leaves.
            m_target->draggingExited(info);
        }
    }
    const QPointF endOrigin = screenPoint - m_grabOffset;
    if (m_result == DragOperationNone && m_slideBack && m_imageWindow) {
        // The image glides back to where it came from, then goes.
        QLabel *label = m_imageWindow.release();
        // The label has been released from the session, since run() can return while the glide is
        // still going; the end handler deletes it.
        auto *animator = new Animator(label);
        animator->setDuration(200);
        const QPointF from = endOrigin;
        const QPointF to = m_startOrigin;
        const QSizeF size = label->size();
        // At t = 0.5 a glide from (300, 200) to (100, 100) stands at (200, 150).
        animator->addStep([label, from, to, size](qreal t) {
            label->move(Screens::toQt(QRectF(from + (to - from) * t, size)).topLeft().toPoint());
        });
        animator->setEndHandler([label](bool) { label->deleteLater(); });
        animator->start();
    } else {
        m_imageWindow.reset();
    }
    // The drag is over before its source hears of it: what the source asks then (a question
    // about removing the item, say) takes the mouse and keys like any window.
    qApp->removeEventFilter(this);
    if (m_source)
        m_source->draggedImageEndedAt(m_image, endOrigin, m_result);
    // Comes after the source's handler, so run() does not return before the source has heard the
    // result.
    m_loop.quit();
}

bool DragSession::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        // Qt delivers a mouse event to the native window first and then to a widget. Letting the
        // first pass avoids handling one movement twice and lets Qt produce the widget's event.
        if (!watched->isWidgetType())
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF point = Screens::fromQt(mouse->globalPosition());
        if (event->type() == QEvent::MouseMove)
            mouseMoved(point);
        else if (mouse->button() == Qt::LeftButton)
            mouseReleased(point);
        // Releases of other buttons are swallowed as well, but do not end the drag.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Presses on widgets are held back so that no new click begins during the drag.
        return watched->isWidgetType();
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace platform
