#pragma once

#include "Platform/ViewNode.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// A node that hosts a real QWidget (a text browser, a line edit) at its frame. The widget becomes
// a child of the node's window, follows the node's place and visibility, and takes its own mouse,
// keys and focus; the node owns it and deletes it with itself.
//
// Hosted widgets are drawn by Qt over the node tree, so nodes cannot overlap them; alpha is not
// applied to them beyond hiding the widget at alpha 0.
class WidgetNode : public ViewNode
{
public:
    explicit WidgetNode(QWidget *widget, const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~WidgetNode() override;

    QWidget *widget() const { return m_widget; }
    // Places and shows or hides the widget as the node stands now; the window calls it whenever
    // a frame or visibility in its tree changes.
    void placeWidget();

protected:
    void viewDidMoveToWindow() override;

private:
    QPointer<QWidget> m_widget;
    QPointer<Window> m_hostWindow;
};

} // namespace platform
