/*
 * Shows a tree of nodes in a top-level QWidget and feeds it Qt's paint, mouse, wheel and key
 * events. Nodes count y upwards from the lower left and Qt downwards from the upper left, so
 * coordinates are turned over on the way in and out. A press is remembered so that drags and the
 * release reach the same node. A translucent window also collects a dirty region, scans it for
 * painted pixels during a paint or a queued flush, and turns the result into the window mask. A
 * shared front-to-back list of windows serves lookups by screen point.
 */
#include "Platform/Window.h"

#include "Platform/Animator.h"
#include "Platform/DragSession.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"
#include "Platform/ViewNode.h"
#include "Platform/WidgetNode.h"
#include "Platform/WindowDelegate.h"

#include <QApplication>
#include <QBackingStore>
#include <QBitmap>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QTransform>
#include <QWheelEvent>
#include <QtMath>

#include <utility>

namespace platform {

namespace {

// Front to back, shared by all windows. The entries are guarded pointers, so readers must skip
// those that have become null.
QList<QPointer<Window>> &windowOrder()
{
    static QList<QPointer<Window>> order;
    return order;
}

QRect qtGeometry(const QRectF &frame)
{
    const QRectF qt = Screens::toQt(frame);
    return QRect(qRound(qt.x()), qRound(qt.y()), qRound(qt.width()), qRound(qt.height()));
}

// Every node of a tree that has a tracking area, front to back.
void collectTracked(ViewNode *node, QList<ViewNode *> &out)
{
    // Hiding a node takes its whole subtree out of tracking, so the next updateTracking() sends
    // exits to those that held the mouse.
    if (node->isHidden())
        return;
    const QList<ViewNode *> subviews = node->subviews();
    // The last subview is the frontmost, hence the backward walk; subviews also come before the
    // node they lie on.
    for (auto it = subviews.crbegin(); it != subviews.crend(); ++it)
        collectTracked(*it, out);
    if (node->trackingArea())
        out.append(node);
}

} // namespace

// What must be remembered between mouse events. Both members are guarded because a node may be
// deleted between a press and its release, or while the mouse is inside it.
struct Window::MouseState
{
    // The node that took the left press; null when no press is under way or endPress() dropped it.
    QPointer<ViewNode> downNode;
    // Nodes that have had mouseEntered() without a mouseExited() since.
    QList<QPointer<ViewNode>> inside;
};

Window::Window(const QRectF &contentRect, unsigned styleMask, int backing, bool defer, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_styleMask(styleMask)
    , m_backing(backing)
    , m_defer(defer)
    , m_backgroundColor(palette().color(QPalette::Window))
    , m_mouse(std::make_unique<MouseState>())
{
    // Without tracking, Qt sends moves only while a button is held, and enter and exit calls would
    // stall.
    setMouseTracking(true);
    applyWindowFlags();
    m_contentView = new ViewNode(QRectF(QPointF(0, 0), contentRect.size()), this);
    m_contentView->setRootWindow(this);
    // Comes last because applyFrame() resizes the content view, which must exist by then.
    setFrame(contentRect, false);
}

Window::~Window()
{
    // The tree goes first, while the window it draws into still stands.
    delete m_contentView;
    m_contentView = nullptr;
    windowOrder().removeAll(this);
}

void Window::applyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (!(m_styleMask & Titled))
        flags |= Qt::FramelessWindowHint;
    if (!m_hasShadow)
        flags |= Qt::NoDropShadowWindowHint;
    // setWindowFlags() hides a visible window, so it has to be shown again afterwards.
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

QRectF Window::frame() const
{
    return Screens::fromQt(QRectF(geometry()));
}

// A new frame cancels an animation still running, so two animators never pull at the window
// together. The animated path repaints at every step, whatever display says; without animation the
// frame applies at once.
void Window::setFrame(const QRectF &frame, bool display, bool animate)
{
    if (QPointer<Animator> running = std::exchange(m_frameAnimator, nullptr)) {
        running->stop();
        running->deleteLater();
    }
    if (!animate) {
        applyFrame(frame, display);
        return;
    }
    const QRectF from = this->frame();
    auto *animator = new Animator(this);
    animator->setDuration(200);
    // Each edge moves linearly from the frame at the start: from x 100 to x 200, t = 0.5 gives
    // 150.
    animator->addStep([this, from, frame](qreal t) {
        applyFrame(QRectF(from.x() + (frame.x() - from.x()) * t, from.y() + (frame.y() - from.y()) * t,
                          from.width() + (frame.width() - from.width()) * t,
                          from.height() + (frame.height() - from.height()) * t),
                   true);
    });
    animator->setEndHandler([this, animator](bool) {
        // The check keeps an animator that has been replaced from clearing the pointer to its
        // successor.
        if (m_frameAnimator == animator)
            m_frameAnimator = nullptr;
        animator->deleteLater();
    });
    m_frameAnimator = animator;
    animator->start();
}

void Window::applyFrame(const QRectF &frame, bool display)
{
    setGeometry(qtGeometry(frame));
    // Taken from the geometry just set rather than from frame, so the content has the whole-pixel
    // size that qtGeometry() rounded to.
    m_contentView->setFrame(QRectF(QPointF(0, 0), QSizeF(geometry().size())));
    if (display && isVisible())
        repaint();
}

void Window::setFrameOrigin(const QPointF &origin)
{
    setFrame(QRectF(origin, frame().size()), false);
}

void Window::setContentSize(const QSizeF &size)
{
    // The top edge stays where it is, as the platform's windows grow downwards.
    const QRectF current = frame();
    // With y 100 and height 300 the top edge is at 400; a new height of 200 gives y 200, and the
    // top stays at 400.
    setFrame(QRectF(current.x(), current.y() + current.height() - size.height(), size.width(), size.height()), true);
}

void Window::center()
{
    const QRectF visible = hasScreen() ? screenVisibleFrame() : Screens::visibleFrame(Screens::mainScreen());
    const QRectF current = frame();
    const qreal spareY = visible.height() - current.height();
    // Two thirds of the spare height go below the window: 900 visible and 300 high leave 600, so
    // 400 below and 200 above.
    setFrameOrigin(QPointF(visible.x() + (visible.width() - current.width()) / 2, visible.y() + spareY * 2 / 3));
}

namespace {

// The screen a frame overlaps most, or null when it overlaps none.
QScreen *screenForFrame(const QRectF &frame)
{
    QScreen *best = nullptr;
    qreal bestArea = 0;
    for (QScreen *screen : Screens::screens()) {
        const QRectF overlap = Screens::frame(screen).intersected(frame);
        const qreal area = overlap.width() * overlap.height();
        // A screen that merely touches the frame has area 0 and does not count; on a tie the
        // earlier screen in the list wins.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

bool Window::hasScreen() const
{
    return screenForFrame(frame()) != nullptr;
}

QRectF Window::screenFrame() const
{
    // The screen is null when the frame lies off all of them, which is why center() and
    // stringWithSavedFrame() ask hasScreen() first.
    return Screens::frame(screenForFrame(frame()));
}

QRectF Window::screenVisibleFrame() const
{
    return Screens::visibleFrame(screenForFrame(frame()));
}

void Window::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    // The background's alpha counts as paint in the mask scan, so a new colour can change the
    // outline anywhere in the window.
    m_maskDirty = QRegion(rect());
    update();
}

void Window::setOpaque(bool opaque)
{
    m_opaque = opaque;
    setAttribute(Qt::WA_TranslucentBackground, !opaque);
    if (opaque) {
        clearMask();
        m_lastMask = QRegion();
    }
    m_paintedBits = QImage();
    // Makes the next scan build a mask even if it finds no changed bit in the fresh bitmap.
    m_maskKnown = false;
    m_maskDirty = QRegion(rect());
    update();
}

void Window::setHasShadow(bool hasShadow)
{
    // Applying the flags hides and shows a visible window again, so an unchanged value must not
    // get that far.
    if (hasShadow == m_hasShadow)
        return;
    m_hasShadow = hasShadow;
    applyWindowFlags();
}

bool Window::canBecomeKeyWindow() const
{
    return m_styleMask & Titled;
}

bool Window::isKeyWindow() const
{
    return isActiveWindow();
}

void Window::makeKeyAndOrderFront()
{
    orderFront();
    if (canBecomeKeyWindow())
        activateWindow();
}

void Window::orderFront()
{
    show();
    raise();
    // A window that is already visible gets no show event, so the order has to be updated here
    // too.
    raiseInOrder();
}

void Window::orderOut()
{
    hide();
}

QPointF Window::mouseLocationOutsideOfEventStream() const
{
    return convertScreenToBase(Screens::fromQt(QPointF(QCursor::pos())));
}

QPointF Window::convertBaseToScreen(const QPointF &point) const
{
    // In upward coordinates the rectangle's topLeft(), its smallest x and y, is the lower left
    // corner. A window at (100, 200) maps the content point (10, 5) to (110, 205).
    return frame().topLeft() + point;
}

QPointF Window::convertScreenToBase(const QPointF &point) const
{
    return point - frame().topLeft();
}

QPointF Window::widgetPointForContentPoint(const QPointF &point) const
{
    // The same flip serves both directions: in a window 400 high, y 30 becomes 370, and 370
    // becomes 30.
    return QPointF(point.x(), height() - point.y());
}

QPointF Window::contentPointForWidgetPoint(const QPointF &point) const
{
    return QPointF(point.x(), height() - point.y());
}

QImage Window::renderContent()
{
    // Nodes first, then the hosted widgets over them, the same stacking as on screen.
    QImage image = renderNodes();
    renderHostedWidgets(image);
    return image;
}

void Window::renderHostedWidgets(QImage &image)
{
    if (m_hostedWidgets.isEmpty() || image.isNull())
        return;
    QPainter painter(&image);
    for (const QPointer<WidgetNode> &node : std::as_const(m_hostedWidgets)) {
        QWidget *widget = node ? node->widget() : nullptr;
        // isVisibleTo() asks whether the widget would show if the window did, so a hidden window
        // can be rendered with its widgets.
        if (widget && widget->isVisibleTo(this))
            widget->render(&painter, widget->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

QImage Window::renderNodes()
{
    const qreal dpr = devicePixelRatioF();
    // The image is sized in device pixels, while the painter works in logical units once the ratio
    // is set: 200 by 100 at ratio 2 makes 400 by 200 pixels.
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(dpr);
    image.fill(m_opaque ? QColor(m_backgroundColor.rgb()) : m_backgroundColor);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The content's coordinates: y upwards from the lower left.
    painter.translate(0, height());
    painter.scale(1, -1);
    m_contentView->renderTree(painter);
    return image;
}

QRegion Window::inputMask() const
{
    // Qt reports an empty mask for a window that has none, and such a window takes input over its
    // whole rectangle.
    return mask().isEmpty() ? QRegion(rect()) : mask();
}

namespace {

// Sets the bits of the painted (non-transparent) pixels of one rectangle (widget coordinates) of
// the content, read from an image of the content whose top-left corner lies at origin; answers
// whether any bit changed. The bits are in device pixels of the window.
bool scanPaintedPixels(QImage &bits, const QImage &content, const QPoint &origin, const QRect &widgetRect)
{
    const qreal dpr = content.devicePixelRatio();
    // Rounds outwards so that a partly covered device pixel is scanned too. At ratio 1.5 a
    // rectangle at x 1 of width 1 covers 1.5 to 3, which gives pixels 1 and 2.
    const QRect device(QPoint(qFloor(widgetRect.x() * dpr), qFloor(widgetRect.y() * dpr)),
                       QPoint(qCeil((widgetRect.right() + 1) * dpr) - 1, qCeil((widgetRect.bottom() + 1) * dpr) - 1));
    const QPoint offset(qRound(origin.x() * dpr), qRound(origin.y() * dpr));
    // Clipping to both images keeps the raw pointers below within their rows.
    const QRect pixels = device.intersected(bits.rect()).intersected(content.rect().translated(offset));
    bool changed = false;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        // Shifted back by the offset so that the row can be indexed with the window's x.
        const QRgb *row = reinterpret_cast<const QRgb *>(content.constScanLine(y - offset.y())) - offset.x();
        uchar *out = bits.scanLine(y);
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // Pixels are packed eight to a byte, lowest bit first: x 10 is bit 2 of byte 1.
            const uchar bit = uchar(1u << (x & 7));
            const bool painted = qAlpha(row[x]) > 0;
            if (painted != bool(out[x >> 3] & bit)) {
                out[x >> 3] ^= bit;
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

// Brings the painted bits up to date for the changed region only, and rebuilds the mask if that
// altered them. Bits elsewhere keep their earlier values, so content need only cover changed, with
// its top-left pixel at origin in widget coordinates.
void Window::updateInputMask(const QRegion &changed, const QImage &content, const QPoint &origin)
{
    const QRegion scan = changed.intersected(rect());
    if (scan.isEmpty() || content.isNull())
        return;
    ++m_maskScans;
    const qreal dpr = content.devicePixelRatio();
    if (m_paintedBits.size() != size() * dpr) {
        m_paintedBits = QImage(size() * dpr, QImage::Format_MonoLSB);
        // Bit 1 has to be black, because a QBitmap treats black as set and a QRegion made from it
        // covers the set pixels.
        m_paintedBits.setColor(0, QColor(Qt::white).rgb());
        m_paintedBits.setColor(1, QColor(Qt::black).rgb());
        m_paintedBits.fill(0);
    }
    bool bitsChanged = false;
    for (const QRect &r : scan)
        bitsChanged |= scanPaintedPixels(m_paintedBits, content, origin, r);
    // Only a changed outline costs a new region.
    if (!bitsChanged && m_maskKnown)
        return;
    m_painted = QRegion(QBitmap::fromImage(m_paintedBits));
    if (dpr != 1.0)
        m_painted = QTransform::fromScale(1 / dpr, 1 / dpr).map(m_painted);
    m_maskKnown = true;
    applyInputMask();
}

void Window::applyInputMask()
{
    // Left empty when the content fills the whole window, which leads to clearMask() below.
    QRegion region;
    if (m_painted.isEmpty())
        region = QRegion(0, 0, 1, 1);   // an empty mask would mean no mask at all
    else if (m_painted != QRegion(rect()))
        region = m_painted;
    // Hosted widgets draw themselves and take their own clicks.
    if (!region.isEmpty()) {
        for (const QPointer<WidgetNode> &node : std::as_const(m_hostedWidgets)) {
            if (node && node->widget() && node->widget()->isVisibleTo(this))
                region += node->widget()->geometry();
        }
    }
    // Setting a mask goes through to the window system, so an equal one is not set again.
    if (region == m_lastMask)
        return;
    m_lastMask = region;
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
}

QString Window::stringWithSavedFrame() const
{
    // Writes the frame and then the visible screen area as whole numbers, each followed by a
    // space, as in "100 200 640 480 0 0 1440 900 ".
    const QRect f = frame().toRect();
    const QRect v = (hasScreen() ? screenVisibleFrame() : Screens::visibleFrame(Screens::mainScreen())).toRect();
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 ")
        .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
        .arg(v.x()).arg(v.y()).arg(v.width()).arg(v.height());
}

QList<Window *> Window::orderedWindows()
{
    QList<Window *> shown;
    for (const QPointer<Window> &w : std::as_const(windowOrder())) {
        if (w && w->isVisible())
            shown.append(w);
    }
    return shown;
}

Window *Window::windowAtScreenPoint(const QPointF &point)
{
    for (Window *w : orderedWindows()) {
        if (!w->frame().contains(point))
            continue;
        const QPoint local = w->widgetPointForContentPoint(w->convertScreenToBase(point)).toPoint();
        // A point on an unpainted part of a translucent window falls through to the next window
        // behind it.
        if (w->inputMask().contains(local))
            return w;
    }
    return nullptr;
}

bool Window::applicationHasModalWindow()
{
    return ModalSession::modalWindow() != nullptr || ModalSession::isActive();
}

void Window::endPress()
{
    // Later drags and the release then find no node and are dropped, until the next press.
    m_mouse->downNode = nullptr;
}

void Window::raiseInOrder()
{
    // Removing first keeps each window in the list just once.
    windowOrder().removeAll(this);
    windowOrder().prepend(this);
}

bool Window::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        showToolTip(help->pos(), help->globalPos());
        return true;
    }
    case QEvent::WindowActivate:
        // A click or the window system can activate a window without orderFront(), so the order
        // follows activation too.
        raiseInOrder();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Window::showToolTip(const QPoint &widgetPoint, const QPoint &globalPoint)
{
    const QPointF point = contentPointForWidgetPoint(QPointF(widgetPoint));
    // Starts at the deepest node under the mouse and climbs, so a subview's tip wins over its
    // superview's, and a node without one shows its ancestor's.
    for (ViewNode *node = m_contentView->hitTest(point); node; node = node->superview()) {
        const QString tip = node->toolTipAt(node->convertPoint(point, nullptr));
        if (!tip.isEmpty()) {
            QToolTip::showText(globalPoint, tip, this);
            return;
        }
    }
    QToolTip::hideText();
}

QRect Window::widgetRectForContentRect(const QRectF &contentRect) const
{
    const QRectF widget(contentRect.x(), height() - contentRect.y() - contentRect.height(), contentRect.width(),
                        contentRect.height());
    // Rounds outwards, so pixels that are only partly touched get repainted: x 10.5 with width 5
    // becomes 10 to 16.
    return widget.toAlignedRect();
}

void Window::invalidateContentRect(const QRectF &contentRect)
{
    const QRect dirty = widgetRectForContentRect(contentRect).intersected(rect());
    if (dirty.isEmpty())
        return;
    // New drawing may fall outside the present mask, where a paint event would not reach it, so
    // the flush has to look there.
    if (!m_opaque) {
        m_maskDirty += dirty;
        scheduleMaskFlush();
    }
    update(dirty);
}

void Window::scheduleMaskFlush()
{
    if (m_maskFlushPending)
        return;
    // Many invalidations in one handler share a single flush, which runs once control is back in
    // the event loop. With the window as context, Qt drops the call if the window is destroyed
    // first.
    m_maskFlushPending = true;
    QMetaObject::invokeMethod(this, [this] { flushMask(); }, Qt::QueuedConnection);
}

void Window::flushMask()
{
    // Cleared before the early returns, or no later flush could ever be scheduled.
    m_maskFlushPending = false;
    if (m_opaque || !isVisible() || mask().isEmpty())
        return;
    // Dirty parts inside the mask are left to paintEvent(). Those outside are rendered offscreen
    // here, the mask grows where something was drawn, and the update then brings it on screen.
    const QRegion outside = m_maskDirty - mask();
    if (outside.isEmpty())
        return;
    m_maskDirty -= outside;
    updateInputMask(outside, renderRegion(outside), outside.boundingRect().topLeft());
    update(outside);
}

// Renders just the region's bounding rectangle, so callers pass that rectangle's top-left as the
// origin of the scan. Pixels within it but outside the region are not painted and must not be
// read.
QImage Window::renderRegion(const QRegion &region)
{
    const QRect bounds = region.boundingRect();
    const qreal dpr = devicePixelRatioF();
    QImage image(bounds.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft());
    paintNodes(painter, region);
    return image;
}

const QImage *Window::backingImage()
{
    // The raster backing store paints into an image of the whole window, valid during a paint.
    QBackingStore *store = backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(device);
    // An image without alpha cannot tell painted from clear, and one of another size would not
    // line up with the bits; paintEvent() then renders the region again instead.
    return image->hasAlphaChannel() && image->size() == size() * devicePixelRatioF() ? image : nullptr;
}

void Window::paintNodes(QPainter &painter, const QRegion &region)
{
    // Set before the flip below, since the region is in widget coordinates.
    painter.setClipRegion(region);
    // A translucent window's backing store comes cleared; a clear background needs no fill then.
    if (m_opaque || m_backgroundColor.alpha() > 0 || painter.device()->devType() != QInternal::Widget) {
        // Source mode replaces what is there; blending would let a translucent background build up
        // over repeated paints, and would mix with the unset pixels of a new image.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), m_opaque ? QColor(m_backgroundColor.rgb()) : m_backgroundColor);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The content's coordinates: y upwards from the lower left.
    const QRect dirty = region.boundingRect();
    painter.translate(0, height());
    painter.scale(1, -1);
    // The dirty rectangle is turned over for the nodes: in a window 100 high, widget y 10 with
    // height 20 becomes content y 70.
    m_contentView->renderTree(painter, QRectF(dirty.x(), height() - dirty.y() - dirty.height(), dirty.width(),
                                              dirty.height()));
}

void Window::paintEvent(QPaintEvent *event)
{
    const QRegion region = event->region().intersected(rect());
    // The old bits belong to another size, so the whole window counts as dirty and the mask is
    // learnt afresh.
    if (m_paintedSize != size()) {
        m_paintedSize = size();
        m_painted = QRegion();
        m_paintedBits = QImage();
        m_maskKnown = false;
        m_maskDirty = QRegion(rect());
    }
    {
        // The inner scope ends this painter before the backing image is read.
        QPainter painter(this);
        paintNodes(painter, region);
    }
    if (m_opaque || m_maskDirty.isEmpty())
        return;
    // The mask is read from what was just painted, where the backing store lets it be read.
    const QRegion fresh = m_maskDirty.intersected(region);
    m_maskDirty -= fresh;
    if (!fresh.isEmpty()) {
        if (const QImage *painted = backingImage())
            updateInputMask(fresh, *painted, QPoint(0, 0));
        else
            updateInputMask(fresh, renderRegion(fresh), fresh.boundingRect().topLeft());
    }
    // What this paint did not cover may lie outside the mask, where only the flush can reach it.
    if (!m_maskDirty.isEmpty())
        scheduleMaskFlush();
}

void Window::resizeEvent(QResizeEvent *event)
{
    // Covers resizes that do not come through applyFrame(), such as the user dragging an edge. It
    // precedes the delegate call, so the delegate finds the content at its new size.
    m_contentView->setFrame(QRectF(QPointF(0, 0), QSizeF(size())));
    QWidget::resizeEvent(event);
    if (auto *d = dynamic_cast<WindowDelegate *>(m_delegate.data()))
        d->windowDidResize(this);
}

void Window::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (auto *d = dynamic_cast<WindowDelegate *>(m_delegate.data()))
        d->windowDidMove(this);
}

void Window::closeEvent(QCloseEvent *event)
{
    // The delegate is told before the base class handles the event, and nothing it answers is
    // looked at.
    if (auto *d = dynamic_cast<WindowDelegate *>(m_delegate.data()))
        d->windowWillClose(this);
    QWidget::closeEvent(event);
}

void Window::showEvent(QShowEvent *event)
{
    raiseInOrder();
    QWidget::showEvent(event);
    // flushMask() skips a hidden window, so dirty parts gathered meanwhile are taken up now.
    if (!m_opaque)
        scheduleMaskFlush();
}

void Window::hideEvent(QHideEvent *event)
{
    // Sends the exits now, so no node goes on believing the mouse is inside a window that has
    // gone.
    updateTracking(MouseEvent(), true);
    QWidget::hideEvent(event);
}

MouseEvent Window::mouseEvent(const QMouseEvent *event) const
{
    MouseEvent result;
    result.locationInWindow = contentPointForWidgetPoint(event->position());
    result.locationInScreen = Screens::fromQt(event->globalPosition());
    result.button = event->button();
    result.modifiers = event->modifiers();
    // QWidget's default double-click handler calls mousePressEvent(), so the second press arrives
    // with this type and counts 2. Drags and releases carry 1, even after a double click.
    result.clickCount = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
    result.window = const_cast<Window *>(this);
    return result;
}

void Window::mousePressEvent(QMouseEvent *event)
{
    const MouseEvent ev = mouseEvent(event);
    ViewNode *node = m_contentView->hitTest(ev.locationInWindow);
    if (!node)
        return;
    // Such a press is not remembered, so no drag or release follows it to the node.
    if (event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier))) {
        node->rightMouseDown(ev);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A click that makes the window key only activates it, unless the view wants that first click.
    if (!isActiveWindow() && canBecomeKeyWindow()) {
        activateWindow();
        if (!node->acceptsFirstMouse(ev))
            return;
    }
    // Set before the call, so that an endPress() made from within mouseDown() is not undone
    // afterwards.
    m_mouse->downNode = node;
    node->mouseDown(ev);
}

void Window::mouseMoveEvent(QMouseEvent *event)
{
    const MouseEvent ev = mouseEvent(event);
    // With the left button held, only the pressed node hears of moves; enter and exit calls wait
    // for the release, which updates the tracking.
    if (event->buttons() & Qt::LeftButton) {
        if (ViewNode *node = m_mouse->downNode)
            node->mouseDragged(ev);
        return;
    }
    updateTracking(ev, false);
}

void Window::mouseReleaseEvent(QMouseEvent *event)
{
    const MouseEvent ev = mouseEvent(event);
    if (event->button() == Qt::LeftButton) {
        // The press is forgotten before mouseUp() runs, so events handled inside it do not find a
        // press that is over.
        if (QPointer<ViewNode> node = std::exchange(m_mouse->downNode, nullptr))
            node->mouseUp(ev);
    }
    updateTracking(ev, false);
}

void Window::leaveEvent(QEvent *event)
{
    updateTracking(MouseEvent(), true);
    QWidget::leaveEvent(event);
}

ViewNode *Window::firstResponder() const
{
    return m_firstResponder;
}

bool Window::makeFirstResponder(ViewNode *node)
{
    // A null node is accepted and hands the keys back to the content view. A refused node leaves
    // the present first responder in place.
    if (node && (node->window() != this || !node->acceptsFirstResponder()))
        return false;
    m_firstResponder = node;
    return true;
}

ViewNode *Window::keyReceiver() const
{
    // A first responder taken out of the window no longer gets the keys.
    if (m_firstResponder && m_firstResponder->window() == this && !m_firstResponder->isHiddenOrHasHiddenAncestor())
        return m_firstResponder;
    // The first responder is not cleared here, so it gets the keys again once it is back in the
    // window and visible.
    return m_contentView;
}

KeyEvent Window::keyEvent(const QKeyEvent *event) const
{
    KeyEvent result;
    result.key = event->key();
    result.text = event->text();
    result.modifiers = event->modifiers();
    result.isAutoRepeat = event->isAutoRepeat();
    result.window = const_cast<Window *>(this);
    return result;
}

void Window::keyPressEvent(QKeyEvent *event)
{
    // Reset for each event; if it is set by the time the handlers return, the event is left
    // unaccepted and Qt may offer it elsewhere.
    m_eventUnanswered = false;
    keyReceiver()->keyDown(keyEvent(event));
    event->setAccepted(!m_eventUnanswered);
}

void Window::keyReleaseEvent(QKeyEvent *event)
{
    m_eventUnanswered = false;
    keyReceiver()->keyUp(keyEvent(event));
    event->setAccepted(!m_eventUnanswered);
}

void Window::wheelEvent(QWheelEvent *event)
{
    ScrollWheelEvent ev;
    ev.locationInWindow = contentPointForWidgetPoint(event->position());
    // Exact pixel distances are preferred. Otherwise an ordinary wheel notch of 120 becomes 10,
    // and half a notch backwards, -60, becomes -5.
    ev.delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) * (10.0 / 120.0) : QPointF(event->pixelDelta());
    ev.modifiers = event->modifiers();
    ev.window = this;
    m_eventUnanswered = false;
    if (ViewNode *node = m_contentView->hitTest(ev.locationInWindow))
        node->scrollWheel(ev);
    else
        m_eventUnanswered = true;
    event->setAccepted(!m_eventUnanswered);
}

void Window::addHostedWidget(WidgetNode *node)
{
    if (!m_hostedWidgets.contains(node))
        m_hostedWidgets.append(node);
}

void Window::removeHostedWidget(WidgetNode *node)
{
    m_hostedWidgets.removeAll(node);
    // Also sweeps out entries whose nodes were destroyed.
    m_hostedWidgets.removeAll(nullptr);
}

void Window::placeHostedWidgets()
{
    for (const QPointer<WidgetNode> &node : std::as_const(m_hostedWidgets)) {
        if (node)
            node->placeWidget();
    }
    // Moved or hidden widgets change the mask though no node pixel did, so it is put together
    // again from the known painted region without a scan.
    if (!m_opaque && !mask().isEmpty())
        applyInputMask();
}

// Compares the nodes now under the mouse with those entered earlier and reports the difference.
// Nested areas can all be inside at once; leaving makes the new list empty, so all earlier nodes
// get their exit.
void Window::updateTracking(const MouseEvent &event, bool leaving)
{
    QList<ViewNode *> tracked;
    if (!leaving)
        collectTracked(m_contentView, tracked);
    QList<ViewNode *> nowInside;
    for (ViewNode *node : std::as_const(tracked)) {
        const QPointF local = node->convertPoint(event.locationInWindow, nullptr);
        if (node->trackingArea()->contains(local))
            nowInside.append(node);
    }
    MouseEvent ev = event;
    ev.window = this;
    // Exits first, then entries.
    const QList<QPointer<ViewNode>> before = m_mouse->inside;
    for (const QPointer<ViewNode> &node : before) {
        if (node && !nowInside.contains(node.data())) {
            // The list is changed before the handler is called, here and for entries below, so a
            // nested call does not report the same crossing twice.
            m_mouse->inside.removeAll(node);
            node->mouseExited(ev);
        }
    }
    m_mouse->inside.removeAll(nullptr);
    for (ViewNode *node : std::as_const(nowInside)) {
        if (!m_mouse->inside.contains(node)) {
            m_mouse->inside.append(node);
            node->mouseEntered(ev);
        }
    }
}

} // namespace platform
