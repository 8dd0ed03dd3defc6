#pragma once

#include "Platform/Animator.h"
#include "Platform/DraggingInfo.h"
#include "Platform/KeyEvent.h"
#include "Platform/MouseEvent.h"
#include "Platform/ScrollWheelEvent.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

#include <QMenu>

namespace platform {

class Window;

// One node of a window's view tree. Frames are in the superview's coordinates, y upwards (origin at
// the lower left) unless the superview is flipped; bounds always start at (0, 0).
//
// Ownership: addSubview() makes the node the QObject parent of a subview that has none; a subview
// created with another owner (a model that keeps buttons in lists, say) stays owned by it and is
// only shown here. removeFromSuperview() hands a node it owned back to the caller (no parent).
class ViewNode : public QObject
{
public:
    // How a subview follows a change of its superview's size.
    enum AutoresizingMask : unsigned {
        NotSizable = 0,
        MinXMargin = 1,
        WidthSizable = 2,
        MaxXMargin = 4,
        MinYMargin = 8,
        HeightSizable = 16,
        MaxYMargin = 32,
    };

    explicit ViewNode(const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~ViewNode() override;

    // Geometry.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    void setFrameOrigin(const QPointF &origin);
    void setFrameSize(const QSizeF &size);
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_frame.size()); }
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }
    virtual bool isFlipped() const { return false; }

    bool isHidden() const { return m_hidden; }
    virtual void setHidden(bool hidden);
    bool isHiddenOrHasHiddenAncestor() const;
    qreal alphaValue() const { return m_alpha; }
    void setAlphaValue(qreal alpha);
    // A translucent node fades as one layer, so that its overlapping drawings and subviews fade
    // together (the default). A node whose drawings never overlap, such as a photo, may instead
    // be drawn straight with its alpha, which spares the layer.
    bool fadesAsOneLayer() const { return m_fadesAsOneLayer; }
    void setFadesAsOneLayer(bool on) { m_fadesAsOneLayer = on; }
    // A picture shown over the bounds beneath whatever drawRect() draws (an image view's content).
    QImage image() const { return m_image; }
    void setImage(const QImage &image);

    // Tree.
    ViewNode *superview() const { return m_superview; }
    QList<ViewNode *> subviews() const { return m_subviews; }
    void addSubview(ViewNode *view);
    void removeFromSuperview();
    bool isDescendantOf(const ViewNode *view) const;
    Window *window() const;

    // Coordinates. A null view means the window's content coordinates.
    QPointF convertPointToSuperview(const QPointF &point) const;
    QPointF convertPointFromSuperview(const QPointF &point) const;
    QPointF convertPoint(const QPointF &point, const ViewNode *fromView) const;
    QPointF convertPointToView(const QPointF &point, const ViewNode *toView) const;
    QRectF convertRectToView(const QRectF &rect, const ViewNode *toView) const;

    // Drawing. A node marks its own rectangle (or a part of it) dirty, and the window repaints
    // only the dirty region: drawRect() gets the part of the bounds it must fill, in the node's
    // own coordinates, with the painter clipped to it. Drawing outside it is harmless but wasted.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const QRectF &rect);
    void display();
    virtual void drawRect(QPainter &painter, const QRectF &dirtyRect);
    // Renders this node and its visible subviews with the painter in the node's coordinates;
    // subviews outside dirtyRect are skipped.
    void renderTree(QPainter &painter);
    void renderTree(QPainter &painter, const QRectF &dirtyRect);
    // Draws an image upright into a rectangle, whatever the painter's y direction.
    static void drawImage(QPainter &painter, const QImage &image, const QRectF &rect, qreal fraction = 1.0,
                          QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);

    // Mouse. Clicks go to the deepest visible node under the mouse; drags and releases to the node
    // that got the press. The defaults pass the event to the superview.
    virtual ViewNode *hitTest(const QPointF &pointInSuperview);
    virtual bool acceptsFirstMouse(const MouseEvent &event) const;
    virtual void mouseDown(const MouseEvent &event);
    virtual void mouseDragged(const MouseEvent &event);
    virtual void mouseUp(const MouseEvent &event);
    virtual void rightMouseDown(const MouseEvent &event);
    virtual void mouseEntered(const MouseEvent &event);
    virtual void mouseExited(const MouseEvent &event);
    // The context menu shown on a right click (or a click with Control held); a menu without a
    // parent is owned by the node.
    QMenu *menu() const { return m_menu; }
    void setMenu(QMenu *menu);

    // Wheel: to the deepest visible node under the mouse. Keys: to the window's first responder
    // (the content view when there is none). The defaults pass the event to the superview; one
    // that reaches the content view unanswered goes back to Qt (to a shortcut, say).
    virtual void scrollWheel(const ScrollWheelEvent &event);
    virtual void keyDown(const KeyEvent &event);
    virtual void keyUp(const KeyEvent &event);
    // Whether Window::makeFirstResponder() may give the node the keys.
    virtual bool acceptsFirstResponder() const;

    // One enter/exit tracking area in the node's coordinates, active whether the window is key or not.
    std::optional<QRectF> trackingArea() const { return m_trackingArea; }
    void setTrackingArea(const QRectF &rect) { m_trackingArea = rect; }
    void removeTrackingArea() { m_trackingArea.reset(); }
    // Called when the node's geometry or visibility changes and when it moves to another window.
    virtual void updateTrackingAreas();

    // Tool tips: a plain tip over the bounds, or rectangles whose text stringForToolTip() answers.
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    void addToolTipRect(const QRectF &rect) { m_toolTipRects.append(rect); }
    void removeAllToolTips() { m_toolTipRects.clear(); }
    QList<QRectF> toolTipRects() const { return m_toolTipRects; }
    virtual QString stringForToolTip(const QPointF &point) const;
    // The tip to show for a point in the node's coordinates, or a null string.
    QString toolTipAt(const QPointF &point) const;

    // Drop target side.
    void registerForDraggedTypes(const QStringList &types) { m_draggedTypes = types; }
    void unregisterDraggedTypes() { m_draggedTypes.clear(); }
    QStringList registeredDraggedTypes() const { return m_draggedTypes; }
    virtual unsigned draggingEntered(const DraggingInfo &info);
    virtual unsigned draggingUpdated(const DraggingInfo &info);
    virtual void draggingExited(const DraggingInfo &info);
    virtual bool prepareForDragOperation(const DraggingInfo &info);
    virtual bool performDragOperation(const DraggingInfo &info);
    virtual void concludeDragOperation(const DraggingInfo &info);
    // The frontmost visible node at a point (superview coordinates) registered for one of the types;
    // nodes in front that are not registered do not hide it.
    ViewNode *dragTargetAt(const QPointF &pointInSuperview, const QStringList &types);

    // Drag source side.
    virtual unsigned draggingSourceOperationMask(bool isLocal) const;
    // The image's origin in screen space when the drag began and when it ended.
    virtual void draggedImageBeganAt(const QImage &image, const QPointF &screenPoint);
    virtual void draggedImageEndedAt(const QImage &image, const QPointF &screenPoint, unsigned operation);
    // Runs a drag of image (its origin at point, in this node's coordinates) until the mouse is
    // released; answers the operation of the drop, DragOperationNone when nothing took it.
    unsigned dragImage(const QImage &image, const QPointF &point, const MouseEvent &event,
                       const QStringList &types, bool slideBack);

    // Animation. The animator moves frames and alpha over time with the animation installed for
    // the key ("frameOrigin", "frameSize", "alphaValue"), else with the default one.
    class AnimatorProxy
    {
    public:
        explicit AnimatorProxy(ViewNode *node) : m_node(node) {}
        void setFrame(const QRectF &frame);
        void setFrameOrigin(const QPointF &origin);
        void setFrameSize(const QSizeF &size);
        void setAlphaValue(qreal alpha);

    private:
        ViewNode *m_node;
    };
    AnimatorProxy animator() { return AnimatorProxy(this); }
    void setAnimation(const QString &key, const Animator::Spec &spec) { m_animations.insert(key, spec); }
    Animator::Spec animationForKey(const QString &key) const;
    bool isAnimating() const;

protected:
    // Resizes the subviews by their autoresizing masks after the bounds changed from oldSize.
    virtual void resizeSubviewsWithOldSize(const QSizeF &oldSize);
    virtual void viewDidMoveToWindow();

private:
    friend class Window;
    friend class DragSession;
    void setRootWindow(Window *window);
    void resizeWithOldSuperviewSize(const QSizeF &oldSize);
    void notifyMovedToWindow();
    void runKeyAnimation(const QString &key, Animator *animator);
    bool flipsAgainstSuperview() const;
    void placeHostedWidgets();
    void renderLayer(QPainter &painter, const QRectF &dirtyRect);
    // The picture at the size it is drawn in device pixels, scaled once per size.
    const QImage &drawnImage(const QPainter &painter);

    QRectF m_frame;
    unsigned m_autoresizingMask = NotSizable;
    bool m_autoresizesSubviews = true;
    bool m_hidden = false;
    qreal m_alpha = 1.0;
    bool m_fadesAsOneLayer = true;
    QImage m_image;
    QImage m_drawnImage;
    // The layer a translucent node is drawn into, kept while it is translucent.
    QImage m_layer;
    ViewNode *m_superview = nullptr;
    QList<ViewNode *> m_subviews;
    Window *m_rootWindow = nullptr;
    QPointer<QMenu> m_menu;
    bool m_ownsMenu = false;
    std::optional<QRectF> m_trackingArea;
    QString m_toolTip;
    QList<QRectF> m_toolTipRects;
    QStringList m_draggedTypes;
    unsigned m_lastDragAnswer = DragOperationNone;
    QHash<QString, Animator::Spec> m_animations;
    QHash<QString, QPointer<Animator>> m_runningAnimations;
};

} // namespace platform
