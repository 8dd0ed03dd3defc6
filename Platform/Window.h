#pragma once

#include "Platform/KeyEvent.h"
#include "Platform/MouseEvent.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <memory>

class QPainter;

namespace platform {

class Animator;
class ViewNode;
class WidgetNode;

// A top-level window that draws its view tree and routes the mouse to it. Its frame is in the
// suite's screen space (points, y upwards from the lower left of the primary screen); the screen
// adapter converts at this boundary, and nowhere else in the window code.
//
// Painting is by region: a node marks its rectangle dirty, and a paint draws only the dirty region.
//
// A window that is not opaque lets clicks through wherever nothing was painted: its input mask is
// the painted (non-transparent) part of the content, scanned again only where a node's picture or
// geometry changed, not on every paint.
class Window : public QWidget
{
public:
    enum StyleMask : unsigned {
        Borderless = 0,
        Titled = 1,
        Closable = 2,
        Miniaturizable = 4,
        Resizable = 8,
    };
    enum Backing { Retained = 0, Nonretained = 1, Buffered = 2 };

    // contentRect in screen space. The window is created when it is first shown.
    Window(const QRectF &contentRect, unsigned styleMask, int backing, bool defer, QWidget *parent = nullptr);
    ~Window() override;

    unsigned styleMask() const { return m_styleMask; }
    int backingType() const { return m_backing; }
    bool isDeferred() const { return m_defer; }
    ViewNode *contentView() const { return m_contentView; }

    // Frame in screen space.
    QRectF frame() const;
    void setFrame(const QRectF &frame, bool display, bool animate = false);
    void setFrameOrigin(const QPointF &origin);
    void setContentSize(const QSizeF &size);
    // Centred a little above the middle of its screen, as windows open.
    void center();
    // The visible frame of the screen the window is mostly on, or null when it is on none.
    QRectF screenFrame() const;
    QRectF screenVisibleFrame() const;
    bool hasScreen() const;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque);
    bool hasShadow() const { return m_hasShadow; }
    void setHasShadow(bool hasShadow);

    virtual bool canBecomeKeyWindow() const;
    bool isKeyWindow() const;
    void makeKeyAndOrderFront();
    void orderFront();
    void orderOut();

    // Positions in the content (y upwards) and in screen space.
    QPointF mouseLocationOutsideOfEventStream() const;
    QPointF convertBaseToScreen(const QPointF &point) const;
    QPointF convertScreenToBase(const QPointF &point) const;
    QPointF widgetPointForContentPoint(const QPointF &point) const;
    QPointF contentPointForWidgetPoint(const QPointF &point) const;

    // The content drawn into an image of the content's size (device pixels at the screen's scale).
    QImage renderContent();
    // The region that takes clicks: everything for an opaque window.
    QRegion inputMask() const;
    // How many times the input mask has been scanned from the content (for tests and benchmarks).
    int inputMaskScans() const { return m_maskScans; }
    // The frame and its screen's visible frame as the platform's saved-frame string.
    QString stringWithSavedFrame() const;

    // Shown windows, front to back, and the frontmost one at a point of screen space.
    static QList<Window *> orderedWindows();
    static Window *windowAtScreenPoint(const QPointF &point);
    // True while a modal window or modal session runs: hover feedback is then suppressed.
    static bool applicationHasModalWindow();

    // The node that gets the keys, or null (the content view gets them). Only a node of this
    // window that accepts it can become first responder; null hands the keys back to the content.
    ViewNode *firstResponder() const;
    bool makeFirstResponder(ViewNode *node);

    // Not owned; told of closing, moves and resizes when it is a WindowDelegate.
    QObject *delegate() const { return m_delegate; }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend class DragSession;
    friend class ViewNode;
    friend class WidgetNode;
    struct MouseState;

    void applyWindowFlags();
    void applyFrame(const QRectF &frame, bool display);
    MouseEvent mouseEvent(const QMouseEvent *event) const;
    void updateTracking(const MouseEvent &event, bool leaving);
    void showToolTip(const QPoint &widgetPoint, const QPoint &globalPoint);
    // Scans an image of the content (its top-left corner at origin) for painted pixels in the
    // region (widget coordinates) and applies the mask when it changed.
    void updateInputMask(const QRegion &changed, const QImage &content, const QPoint &origin);
    void applyInputMask();
    // A node's rectangle in content coordinates changed its picture or place.
    void invalidateContentRect(const QRectF &contentRect);
    QRect widgetRectForContentRect(const QRectF &contentRect) const;
    // Draws the nodes over the region (widget coordinates) with a painter in widget coordinates.
    void paintNodes(QPainter &painter, const QRegion &region);
    // The region drawn into an image of its bounding rectangle.
    QImage renderRegion(const QRegion &region);
    // The backing store's image while a paint runs, when it is one with alpha; else null.
    const QImage *backingImage();
    // Qt paints nothing outside the present mask, so a picture that appears there is drawn and
    // scanned here, after the events that changed it.
    void scheduleMaskFlush();
    void flushMask();
    void raiseInOrder();
    // Forgets the node that got the last press (a drag took the release).
    void endPress();
    KeyEvent keyEvent(const QKeyEvent *event) const;
    ViewNode *keyReceiver() const;
    void addHostedWidget(WidgetNode *node);
    void removeHostedWidget(WidgetNode *node);
    void placeHostedWidgets();
    // The content's nodes drawn into an image, without the hosted widgets.
    QImage renderNodes();
    void renderHostedWidgets(QImage &image);

    unsigned m_styleMask;
    int m_backing;
    bool m_defer;
    ViewNode *m_contentView = nullptr;
    QColor m_backgroundColor;
    bool m_opaque = true;
    bool m_hasShadow = true;
    std::unique_ptr<MouseState> m_mouse;
    QPointer<Animator> m_frameAnimator;
    QRegion m_lastMask;
    // Where the content holds painted pixels (widget coordinates), and the size it was found at.
    QRegion m_painted;
    QImage m_paintedBits;
    bool m_maskKnown = false;
    QSize m_paintedSize;
    // Where the painted pixels must be scanned again before the mask is next applied.
    QRegion m_maskDirty;
    int m_maskScans = 0;
    bool m_maskFlushPending = false;
    QPointer<ViewNode> m_firstResponder;
    QList<QPointer<WidgetNode>> m_hostedWidgets;
    // Set by the content view when a wheel or key event reached it unanswered.
    bool m_eventUnanswered = false;
    QPointer<QObject> m_delegate;
};

} // namespace platform
