/*
 * Implements a tree of rectangular nodes that draw themselves, receive input and lie in their
 * superview's coordinates, with y running up or down for each node. Changes to a node pass its
 * rectangle up through the superviews to the window, which is found at the root, and drawing comes
 * back down through renderTree(). Hit tests and drag targets go down from the topmost subview,
 * while unhandled events climb to the superview. Animations run through AnimatorProxy, one for
 * each key. A superview link is separate from QObject ownership, though addSubview() takes
 * ownership of a view without a parent.
 */
#include "Platform/ViewNode.h"

#include "Platform/DragSession.h"
#include "Platform/MenuItem.h"
#include "Platform/Window.h"

#include <QMenu>

#include <cmath>
#include <utility>

namespace platform {

ViewNode::ViewNode(const QRectF &frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
}

ViewNode::~ViewNode()
{
    // Running animations go without reporting: nobody is left to hear of them.
    const auto running = std::exchange(m_runningAnimations, {});
    // The proxy makes animators children of this node, so QObject would delete them after the
    // members their callbacks use are gone. Deleting them here avoids that.
    for (const QPointer<Animator> &animator : running)
        delete animator.data();
    if (m_ownsMenu)
        delete m_menu.data();
    removeFromSuperview();
    // Owned subviews are deleted by QObject after this; none of them may reach back here.
    for (ViewNode *view : std::as_const(m_subviews))
        view->m_superview = nullptr;
    m_subviews.clear();
}

void ViewNode::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    const QSizeF oldSize = m_frame.size();
    // The old area is marked before the frame changes and the new one after it, so that both the
    // place left and the place taken are drawn again.
    setNeedsDisplay();
    m_frame = frame;
    // Subview frames are relative to this node, so a mere move leaves them as they are.
    if (oldSize != frame.size())
        resizeSubviewsWithOldSize(oldSize);
    setNeedsDisplay();
    updateTrackingAreas();
    placeHostedWidgets();
}

void ViewNode::setFrameOrigin(const QPointF &origin)
{
    setFrame(QRectF(origin, m_frame.size()));
}

void ViewNode::setFrameSize(const QSizeF &size)
{
    setFrame(QRectF(m_frame.topLeft(), size));
}

void ViewNode::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    setNeedsDisplay();
    // A hidden node is not drawn, so its cached layer is given up; renderLayer() makes a new one
    // when needed.
    if (hidden)
        m_layer = QImage();
    placeHostedWidgets();
}

bool ViewNode::isHiddenOrHasHiddenAncestor() const
{
    for (const ViewNode *view = this; view; view = view->m_superview) {
        if (view->m_hidden)
            return true;
    }
    return false;
}

void ViewNode::setAlphaValue(qreal alpha)
{
    alpha = qBound<qreal>(0.0, alpha, 1.0);
    if (qFuzzyCompare(alpha, m_alpha))
        return;
    // Hosted widgets are placed again just when the node starts or stops being visible: 0 to 0.5
    // counts, 0.5 to 1 does not.
    const bool crossesZero = (m_alpha <= 0.0) != (alpha <= 0.0);
    m_alpha = alpha;
    // The layer is used for values between 0 and 1, so at either end its memory can go.
    if (alpha >= 1.0 || alpha <= 0.0)
        m_layer = QImage();
    setNeedsDisplay();
    if (crossesZero)
        placeHostedWidgets();
}

void ViewNode::setImage(const QImage &image)
{
    m_image = image;
    // drawnImage() recognises its scaled copy by size alone. Left in place, a copy of the old
    // image would go on being drawn for the new one.
    m_drawnImage = QImage();
    setNeedsDisplay();
}

void ViewNode::addSubview(ViewNode *view)
{
    // Adding a node to itself or to one of its own descendants would close a loop, and the walks
    // up the superviews would never end.
    if (!view || view == this || isDescendantOf(view))
        return;
    // Leaving the old superview also clears the QObject parent if that superview was the owner, so
    // the test below then makes this node the owner. A view owned by some other object keeps its
    // owner.
    view->removeFromSuperview();
    if (!view->parent())
        view->setParent(this);
    view->m_superview = this;
    m_subviews.append(view);
    // Comes after the links are set, so that window() already gives the new window when the
    // subtree is told.
    view->notifyMovedToWindow();
    view->setNeedsDisplay();
}

void ViewNode::removeFromSuperview()
{
    ViewNode *superview = m_superview;
    if (!superview)
        return;
    // Must come before the unlinking: the window and the position in it are found through
    // m_superview.
    setNeedsDisplay();
    superview->m_subviews.removeOne(this);
    m_superview = nullptr;
    // From here the caller owns the view, unless some other object is its parent.
    if (parent() == superview)
        setParent(nullptr);
    notifyMovedToWindow();
}

bool ViewNode::isDescendantOf(const ViewNode *view) const
{
    // A node counts as a descendant of itself.
    for (const ViewNode *v = this; v; v = v->m_superview) {
        if (v == view)
            return true;
    }
    return false;
}

Window *ViewNode::window() const
{
    // The window is stored at the root of the tree alone. A tree that is in no window gives null.
    const ViewNode *root = this;
    while (root->m_superview)
        root = root->m_superview;
    return root->m_rootWindow;
}

void ViewNode::setRootWindow(Window *window)
{
    m_rootWindow = window;
    notifyMovedToWindow();
}

void ViewNode::notifyMovedToWindow()
{
    viewDidMoveToWindow();
    for (ViewNode *view : std::as_const(m_subviews))
        view->notifyMovedToWindow();
}

void ViewNode::viewDidMoveToWindow()
{
    updateTrackingAreas();
}

void ViewNode::updateTrackingAreas()
{
}

bool ViewNode::flipsAgainstSuperview() const
{
    // A root has no superview and is compared with an unflipped one, so window coordinates run
    // with y upwards.
    const bool superFlipped = m_superview && m_superview->isFlipped();
    return isFlipped() != superFlipped;
}

QPointF ViewNode::convertPointToSuperview(const QPointF &point) const
{
    // With a height of 100, a frame y of 20 and differing directions, y = 10 becomes 100 - 10 + 20
    // = 110. convertPointFromSuperview() undoes this: 110 - 20 = 90, then 100 - 90 = 10.
    const qreal y = flipsAgainstSuperview() ? m_frame.height() - point.y() : point.y();
    return {m_frame.x() + point.x(), m_frame.y() + y};
}

QPointF ViewNode::convertPointFromSuperview(const QPointF &point) const
{
    const qreal y = point.y() - m_frame.y();
    return {point.x() - m_frame.x(), flipsAgainstSuperview() ? m_frame.height() - y : y};
}

QPointF ViewNode::convertPoint(const QPointF &point, const ViewNode *fromView) const
{
    // Up from the other view to the window, then down to this one.
    QPointF inWindow = point;
    // A null fromView skips this loop: the point is then already in window coordinates.
    for (const ViewNode *v = fromView; v; v = v->m_superview)
        inWindow = v->convertPointToSuperview(inWindow);
    QList<const ViewNode *> chain;
    // Prepending puts the root first, since the way down has to undo the outermost frame before
    // the inner ones.
    for (const ViewNode *v = this; v; v = v->m_superview)
        chain.prepend(v);
    QPointF result = inWindow;
    for (const ViewNode *v : std::as_const(chain))
        result = v->convertPointFromSuperview(result);
    return result;
}

QPointF ViewNode::convertPointToView(const QPointF &point, const ViewNode *toView) const
{
    if (toView)
        return toView->convertPoint(point, this);
    QPointF result = point;
    for (const ViewNode *v = this; v; v = v->m_superview)
        result = v->convertPointToSuperview(result);
    return result;
}

QRectF ViewNode::convertRectToView(const QRectF &rect, const ViewNode *toView) const
{
    const QPointF a = convertPointToView(rect.topLeft(), toView);
    const QPointF b = convertPointToView(rect.bottomRight(), toView);
    // A change of direction swaps top and bottom. In a node 100 high at y = 0, a rectangle from 10
    // to 30 maps to 90 and 70, and normalized() turns that into 70 to 90.
    return QRectF(a, b).normalized();
}

void ViewNode::setNeedsDisplay()
{
    setNeedsDisplayInRect(bounds());
}

void ViewNode::setNeedsDisplayInRect(const QRectF &rect)
{
    // A node outside any window has nothing to invalidate. Parts beyond the bounds are cut off
    // because renderTree() does not draw there either.
    if (Window *w = window())
        w->invalidateContentRect(convertRectToView(rect.intersected(bounds()), nullptr));
}

void ViewNode::placeHostedWidgets()
{
    if (Window *w = window())
        w->placeHostedWidgets();
}

void ViewNode::display()
{
    if (Window *w = window()) {
        setNeedsDisplay();
        w->repaint(w->widgetRectForContentRect(convertRectToView(bounds(), nullptr)));
    }
}

void ViewNode::drawRect(QPainter &, const QRectF &)
{
}

void ViewNode::renderTree(QPainter &painter)
{
    renderTree(painter, bounds());
}

void ViewNode::renderTree(QPainter &painter, const QRectF &dirtyRect)
{
    const QRectF dirty = dirtyRect.intersected(bounds());
    if (dirty.isEmpty())
        return;
    painter.save();
    painter.setClipRect(dirty, Qt::IntersectClip);
    // The image lies at the bottom, drawRect() paints over it, and the subviews follow in list
    // order, so the last one added ends up on top.
    if (!m_image.isNull())
        drawImage(painter, drawnImage(painter), bounds());
    drawRect(painter, dirty);
    for (ViewNode *view : std::as_const(m_subviews)) {
        if (view->m_hidden || view->m_alpha <= 0.0 || !view->m_frame.intersects(dirty))
            continue;
        // Saved for each subview, so that its transform and opacity do not carry over to the next
        // sibling.
        painter.save();
        QTransform toSuper;
        toSuper.translate(view->m_frame.x(), view->m_frame.y());
        if (view->flipsAgainstSuperview()) {
            // Moves the origin to the far edge and turns y round, which is the mapping of
            // convertPointToSuperview(). The two must agree, or clicks would land beside what is
            // drawn.
            toSuper.translate(0, view->m_frame.height());
            toSuper.scale(1, -1);
        }
        painter.setTransform(toSuper, true);
        // The dirty part in the subview's coordinates.
        const QRectF inView = toSuper.inverted().mapRect(dirty);
        if (view->m_alpha >= 1.0) {
            view->renderTree(painter, inView);
        } else if (view->m_fadesAsOneLayer) {
            view->renderLayer(painter, inView);
        } else {
            // Here the opacity is handed down to each drawing step: 0.5 within 0.5 gives 0.25, and
            // overlapping parts show through one another. renderLayer() avoids the latter.
            painter.setOpacity(painter.opacity() * view->m_alpha);
            view->renderTree(painter, inView);
        }
        painter.restore();
    }
    painter.restore();
}

void ViewNode::renderLayer(QPainter &painter, const QRectF &dirtyRect)
{
    // A translucent node is drawn as one layer, so that its overlapping parts fade together. The
    // layer holds the node with its visual top in row 0, as drawImage() expects. It is kept from
    // frame to frame and only its dirty part is drawn again: the rest is clipped away below.
    const QRectF dirty = dirtyRect.intersected(bounds());
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSizeF size = m_frame.size();
    // Rounded up so that a fractional edge still has pixels: a width of 100.3 at a ratio of 2
    // needs 201.
    const QSize pixels(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    if (pixels.isEmpty() || dirty.isEmpty())
        return;
    // A new image starts with undefined pixels. They do not show, because the dirty part is
    // cleared and drawn below and nothing outside it is painted.
    if (m_layer.size() != pixels || m_layer.devicePixelRatio() != dpr) {
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(dpr);
    }
    QPainter layerPainter(&m_layer);
    layerPainter.setRenderHints(painter.renderHints());
    // Gives the layer the same y direction as the target painter, so that the node's drawing and
    // its nested flips come out as they would without a layer.
    if (painter.transform().m22() < 0) {
        layerPainter.translate(0, size.height());
        layerPainter.scale(1, -1);
    }
    // Source mode replaces the old pixels with transparent ones. Under SourceOver a transparent
    // fill would change nothing, and the previous frame would remain beneath the new one.
    layerPainter.setCompositionMode(QPainter::CompositionMode_Source);
    layerPainter.fillRect(dirty, Qt::transparent);
    layerPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The node is drawn into the layer without its own alpha, which is applied once when the
    // finished layer is painted.
    renderTree(layerPainter, dirty);
    // Ends painting on the layer before it is used as a source image.
    layerPainter.end();
    painter.save();
    painter.setClipRect(dirty, Qt::IntersectClip);
    drawImage(painter, m_layer, QRectF(QPointF(0, 0), size), m_alpha);
    painter.restore();
}

const QImage &ViewNode::drawnImage(const QPainter &painter)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(qRound(m_frame.width() * dpr), qRound(m_frame.height() * dpr));
    // An image that already has the right number of device pixels needs no scaling. For an empty
    // frame the original is returned, and drawImage() then skips the empty rectangle.
    if (m_image.size() == pixels || pixels.isEmpty())
        return m_image;
    // Scaling smoothly is costly, so the copy is kept until the pixel size changes or setImage()
    // clears it.
    if (m_drawnImage.size() != pixels)
        m_drawnImage = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_drawnImage;
}

void ViewNode::drawImage(QPainter &painter, const QImage &image, const QRectF &rect, qreal fraction,
                         QPainter::CompositionMode mode)
{
    if (image.isNull() || rect.isEmpty() || fraction <= 0.0)
        return;
    painter.save();
    painter.setCompositionMode(mode);
    painter.setOpacity(painter.opacity() * qMin<qreal>(fraction, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (painter.transform().m22() < 0) {
        // y upwards: the image's top row belongs at the rectangle's top edge.
        painter.translate(rect.x(), rect.y() + rect.height());
        // The origin now lies at the rectangle's highest y and y is turned round. For y = 10 and
        // height 30 the image's first row starts at 40 and its last ends at 10.
        painter.scale(1, -1);
        painter.drawImage(QRectF(0, 0, rect.width(), rect.height()), image);
    } else {
        painter.drawImage(rect, image);
    }
    painter.restore();
}

ViewNode *ViewNode::hitTest(const QPointF &pointInSuperview)
{
    if (m_hidden)
        return nullptr;
    const QPointF local = convertPointFromSuperview(pointInSuperview);
    if (!bounds().contains(local))
        return nullptr;
    // Goes backwards because the last subview is drawn on top. The bounds test above comes first,
    // so a part of a subview that sticks out of this node cannot be hit.
    for (auto it = m_subviews.crbegin(); it != m_subviews.crend(); ++it) {
        if (ViewNode *hit = (*it)->hitTest(local))
            return hit;
    }
    return this;
}

bool ViewNode::acceptsFirstMouse(const MouseEvent &) const
{
    return false;
}

void ViewNode::mouseDown(const MouseEvent &event)
{
    // Climbs until some node handles the event; at the root it is dropped without notice.
    if (m_superview)
        m_superview->mouseDown(event);
}

void ViewNode::mouseDragged(const MouseEvent &event)
{
    if (m_superview)
        m_superview->mouseDragged(event);
}

void ViewNode::mouseUp(const MouseEvent &event)
{
    if (m_superview)
        m_superview->mouseUp(event);
}

void ViewNode::rightMouseDown(const MouseEvent &event)
{
    if (m_menu) {
        // Items are brought up to date before the menu opens, because exec() does not return until
        // it is closed.
        MenuItem::validateItems(m_menu);
        if (Window *w = window())
            m_menu->exec(w->mapToGlobal(w->widgetPointForContentPoint(event.locationInWindow).toPoint()));
        // A node with a menu keeps the event even when it has no window to show the menu in.
        return;
    }
    if (m_superview)
        m_superview->rightMouseDown(event);
}

void ViewNode::mouseEntered(const MouseEvent &)
{
}

void ViewNode::mouseExited(const MouseEvent &)
{
}

void ViewNode::scrollWheel(const ScrollWheelEvent &event)
{
    // Unlike mouse clicks, an event that passes the root unhandled is noted in the window's
    // m_eventUnanswered. keyDown() and keyUp() do the same.
    if (m_superview)
        m_superview->scrollWheel(event);
    else if (Window *w = window())
        w->m_eventUnanswered = true;
}

void ViewNode::keyDown(const KeyEvent &event)
{
    if (m_superview)
        m_superview->keyDown(event);
    else if (Window *w = window())
        w->m_eventUnanswered = true;
}

void ViewNode::keyUp(const KeyEvent &event)
{
    if (m_superview)
        m_superview->keyUp(event);
    else if (Window *w = window())
        w->m_eventUnanswered = true;
}

bool ViewNode::acceptsFirstResponder() const
{
    return false;
}

void ViewNode::setMenu(QMenu *menu)
{
    if (m_menu == menu)
        return;
    // Must happen before m_menu is overwritten. An owned menu deleted elsewhere has become null in
    // the meantime, and deleting null does nothing.
    if (m_ownsMenu)
        delete m_menu.data();
    m_menu = menu;
    // A menu without a parent is taken over by this node; one with a parent stays with that
    // parent. This is decided once, here.
    m_ownsMenu = menu && !menu->parent();
}

QString ViewNode::stringForToolTip(const QPointF &) const
{
    return m_toolTip;
}

QString ViewNode::toolTipAt(const QPointF &point) const
{
    // The rectangles come first, and the first one holding the point answers through
    // stringForToolTip(). The plain text covers the rest of the bounds.
    for (const QRectF &rect : m_toolTipRects) {
        if (rect.contains(point))
            return stringForToolTip(point);
    }
    if (!m_toolTip.isEmpty() && bounds().contains(point))
        return m_toolTip;
    return QString();
}

unsigned ViewNode::draggingEntered(const DraggingInfo &)
{
    return DragOperationNone;
}

unsigned ViewNode::draggingUpdated(const DraggingInfo &)
{
    return m_lastDragAnswer;
}

void ViewNode::draggingExited(const DraggingInfo &)
{
}

bool ViewNode::prepareForDragOperation(const DraggingInfo &)
{
    return true;
}

bool ViewNode::performDragOperation(const DraggingInfo &)
{
    return false;
}

void ViewNode::concludeDragOperation(const DraggingInfo &)
{
}

ViewNode *ViewNode::dragTargetAt(const QPointF &pointInSuperview, const QStringList &types)
{
    if (m_hidden)
        return nullptr;
    const QPointF local = convertPointFromSuperview(pointInSuperview);
    if (!bounds().contains(local))
        return nullptr;
    for (auto it = m_subviews.crbegin(); it != m_subviews.crend(); ++it) {
        if (ViewNode *target = (*it)->dragTargetAt(local, types))
            return target;
    }
    // Subviews have had their chance by now. Unlike hitTest(), a node that takes none of the types
    // answers null even under the pointer, so the search goes on with the siblings below it and
    // then the superview.
    for (const QString &type : types) {
        if (m_draggedTypes.contains(type))
            return this;
    }
    return nullptr;
}

unsigned ViewNode::draggingSourceOperationMask(bool isLocal) const
{
    return isLocal ? DragOperationEvery : DragOperationCopy;
}

void ViewNode::draggedImageBeganAt(const QImage &, const QPointF &)
{
}

void ViewNode::draggedImageEndedAt(const QImage &, const QPointF &, unsigned)
{
}

unsigned ViewNode::dragImage(const QImage &image, const QPointF &point, const MouseEvent &event,
                             const QStringList &types, bool slideBack)
{
    return DragSession::run(this, image, point, event, types, slideBack);
}

Animator::Spec ViewNode::animationForKey(const QString &key) const
{
    return m_animations.value(key, Animator::Spec());
}

bool ViewNode::isAnimating() const
{
    // An entry may point to an animator that has been deleted, hence the null test.
    for (const auto &running : m_runningAnimations) {
        if (running && running->isAnimating())
            return true;
    }
    return false;
}

void ViewNode::runKeyAnimation(const QString &key, Animator *animator)
{
    // A new animation of a key replaces the running one, which ends unfinished.
    if (QPointer<Animator> old = m_runningAnimations.take(key)) {
        // take() has already removed the entry, so the closure set below, if stop() calls it,
        // finds no match and skips its cleanup. The didStop of the old animation can still run.
        old->stop();
        old->deleteLater();
    }
    Animator::Spec spec = animationForKey(key);
    // Kept aside because the next assignment replaces it in the spec; the closure calls it after
    // its own cleanup.
    const auto didStop = spec.didStop;
    QPointer<Animator> guard(animator);
    // The map is compared with guard so that an animator ending late cannot remove the entry of
    // its successor under the same key.
    spec.didStop = [this, key, guard, didStop](bool finished) {
        if (guard && m_runningAnimations.value(key) == guard) {
            m_runningAnimations.remove(key);
            // Deletion waits for the event loop, since this may be running inside the animator's
            // own call.
            guard->deleteLater();
        }
        if (didStop)
            didStop(finished);
    };
    animator->setSpec(spec);
    // Entered before start(), so that an animation which ends at once still finds its entry and is
    // cleaned up.
    m_runningAnimations.insert(key, animator);
    animator->start();
}

void ViewNode::AnimatorProxy::setFrame(const QRectF &frame)
{
    // Origin and size run under separate keys, so a new target for one does not stop the other. A
    // part that already has its target value starts no animation.
    const QRectF current = m_node->frame();
    if (frame.topLeft() != current.topLeft())
        setFrameOrigin(frame.topLeft());
    if (frame.size() != current.size())
        setFrameSize(frame.size());
}

void ViewNode::AnimatorProxy::setFrameOrigin(const QPointF &origin)
{
    auto *animator = new Animator(m_node);
    // Starts from the frame as it is now, so replacing an animation halfway continues from the
    // place reached.
    animator->addOrigin(m_node, m_node->frame().topLeft(), origin);
    m_node->runKeyAnimation(QStringLiteral("frameOrigin"), animator);
}

void ViewNode::AnimatorProxy::setFrameSize(const QSizeF &size)
{
    auto *animator = new Animator(m_node);
    animator->addSize(m_node, m_node->frame().size(), size);
    m_node->runKeyAnimation(QStringLiteral("frameSize"), animator);
}

void ViewNode::AnimatorProxy::setAlphaValue(qreal alpha)
{
    auto *animator = new Animator(m_node);
    animator->addAlpha(m_node, m_node->alphaValue(), alpha);
    m_node->runKeyAnimation(QStringLiteral("alphaValue"), animator);
}

void ViewNode::resizeSubviewsWithOldSize(const QSizeF &oldSize)
{
    if (!m_autoresizesSubviews)
        return;
    for (ViewNode *view : std::as_const(m_subviews))
        view->resizeWithOldSuperviewSize(oldSize);
}

namespace {

// Shares a change of the superview's length among the flexible parts of one axis, in proportion
// to their present lengths (evenly when those are all zero).
void resizeAxis(qreal delta, qreal superLength, bool minFlexible, bool sizeFlexible, bool maxFlexible, qreal &origin,
                qreal &length)
{
    const int parts = int(minFlexible) + int(sizeFlexible) + int(maxFlexible);
    if (parts == 0 || delta == 0)
        return;
    // Negative lengths count as zero, so a subview that overhangs an edge gives that margin no
    // share unless the total is zero.
    const qreal minMargin = minFlexible ? qMax<qreal>(0.0, origin) : 0.0;
    const qreal size = sizeFlexible ? qMax<qreal>(0.0, length) : 0.0;
    const qreal maxMargin = maxFlexible ? qMax<qreal>(0.0, superLength - origin - length) : 0.0;
    const qreal total = minMargin + size + maxMargin;
    // With a superview of 200, an origin of 20 and a length of 100, the far margin is 80. If size
    // and far margin are flexible and the superview grows by 90, the total is 180 and the length
    // grows by 90 * 100 / 180 = 50; the margin gets the other 40.
    const auto share = [&](qreal part) { return total > 0 ? delta * part / total : delta / parts; };
    // The far margin has no variable of its own: its share is what remains after origin and length
    // are set.
    if (minFlexible)
        origin += share(minMargin);
    // Shrinking stops at zero, so a length never turns negative here.
    if (sizeFlexible)
        length = qMax<qreal>(0.0, length + share(size));
}

} // namespace

void ViewNode::resizeWithOldSuperviewSize(const QSizeF &oldSize)
{
    // setFrame() stores the superview's new frame before it comes here, so this is the size after
    // the change. Without a superview both sizes are equal and nothing moves.
    const QSizeF newSize = m_superview ? m_superview->m_frame.size() : oldSize;
    qreal x = m_frame.x();
    qreal y = m_frame.y();
    qreal w = m_frame.width();
    qreal h = m_frame.height();
    const unsigned mask = m_autoresizingMask;
    // Frames are in the superview's own coordinates, so "min" is the edge at its origin either way.
    resizeAxis(newSize.width() - oldSize.width(), oldSize.width(), mask & MinXMargin, mask & WidthSizable,
               mask & MaxXMargin, x, w);
    resizeAxis(newSize.height() - oldSize.height(), oldSize.height(), mask & MinYMargin, mask & HeightSizable,
               mask & MaxYMargin, y, h);
    // Going through setFrame() passes the change on to this node's own subviews; an unchanged
    // frame ends the descent there.
    setFrame(QRectF(x, y, w, h));
}

} // namespace platform
