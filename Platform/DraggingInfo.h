#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform {

class ViewNode;
class Window;

// Drag operations, as bits.
enum DragOperation : unsigned {
    DragOperationNone = 0,
    DragOperationCopy = 1,
    DragOperationLink = 2,
    DragOperationGeneric = 4,
    DragOperationPrivate = 8,
    DragOperationMove = 16,
    DragOperationDelete = 32,
    DragOperationEvery = 0xffffffffu,
};

// What a drop target learns about the drag passing over it.
struct DraggingInfo
{
    QPointer<ViewNode> source;        // the view that started the drag
    QString pasteboardName;           // unique per drag
    QStringList types;                // the types declared on the drag's pasteboard
    unsigned sourceOperationMask = DragOperationNone;
    QPointF locationInWindow;         // mouse, in the destination window (y-up)
    QPointF draggedImageLocation;     // image origin, in the destination window (y-up)
    Window *destinationWindow = nullptr;
};

} // namespace platform
