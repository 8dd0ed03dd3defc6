#pragma once

#include "Platform/DraggingInfo.h"
#include "Platform/MouseEvent.h"

#include <QEventLoop>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class QLabel;

namespace platform {

class ViewNode;
class Window;

// A drag inside the program: the image follows the mouse across the suite's windows, drop targets
// (nodes registered for one of the drag's types) are told as it enters, moves over and leaves
// them, and the release drops it. run() returns when the drag has ended.
//
// The target's answer alone decides whether a drop happens; the source's operation mask is passed
// on to targets for them to consult.
class DragSession : public QObject
{
public:
    static unsigned run(ViewNode *source, const QImage &image, const QPointF &imageOrigin, const MouseEvent &event,
                        const QStringList &types, bool slideBack);
    // The drag running now, or null.
    static DragSession *current();

    QString pasteboardName() const { return m_pasteboardName; }
    QStringList types() const { return m_types; }
    ViewNode *target() const { return m_target; }

    // The mouse moved or was released at a point of screen space; Escape cancels.
    void mouseMoved(const QPointF &screenPoint);
    void mouseReleased(const QPointF &screenPoint);
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DragSession(ViewNode *source, const QImage &image, const QStringList &types, bool slideBack);
    ~DragSession() override;

    DraggingInfo infoAt(Window *window, const QPointF &screenPoint) const;
    void updateTarget(const QPointF &screenPoint);
    void moveImage(const QPointF &screenPoint);
    void finish(const QPointF &screenPoint, bool cancelled);

    QPointer<ViewNode> m_source;
    QImage m_image;
    QStringList m_types;
    bool m_slideBack;
    QString m_pasteboardName;
    unsigned m_sourceMask = DragOperationNone;
    QPointF m_grabOffset;      // mouse minus image origin, in screen space
    QPointF m_startOrigin;
    QPointer<ViewNode> m_target;
    QPointer<Window> m_targetWindow;
    unsigned m_targetAnswer = DragOperationNone;
    unsigned m_result = DragOperationNone;
    bool m_done = false;
    std::unique_ptr<QLabel> m_imageWindow;
    QEventLoop m_loop;
};

} // namespace platform
