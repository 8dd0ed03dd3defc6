/*
 * Keeps a real QWidget in step with a node: moving to a window reparents the widget and registers
 * the node there, and placement then sets its geometry and visibility. Placement relies on the
 * host recorded by that move. Destruction undoes the registration before deleting the widget.
 */
#include "Platform/WidgetNode.h"

#include "Platform/Window.h"

namespace platform {

WidgetNode::WidgetNode(QWidget *widget, const QRectF &frame, QObject *parent)
    : ViewNode(frame, parent)
    , m_widget(widget)
{
    if (m_widget)
        m_widget->hide();
}

WidgetNode::~WidgetNode()
{
    // The base destructor can no longer reach the override of viewDidMoveToWindow().
    if (m_hostWindow)
        m_hostWindow->removeHostedWidget(this);
    // The pointer is null when a parent widget has already deleted the widget, so it is not
    // deleted twice.
    delete m_widget.data();
}

void WidgetNode::viewDidMoveToWindow()
{
    ViewNode::viewDidMoveToWindow();
    Window *host = window();
    if (host != m_hostWindow) {
        if (m_hostWindow)
            m_hostWindow->removeHostedWidget(this);
        m_hostWindow = host;
        if (m_widget) {
            m_widget->hide();
            m_widget->setParent(host);
        }
        if (host)
            host->addHostedWidget(this);
    }
    placeWidget();
}

void WidgetNode::placeWidget()
{
    if (!m_widget)
        return;
    bool shown = m_hostWindow && !isHiddenOrHasHiddenAncestor();
    for (const ViewNode *view = this; shown && view; view = view->superview())
        shown = view->alphaValue() > 0.0;
    if (!shown) {
        m_widget->hide();
        return;
    }
    // Content coordinates (y upwards) to the window's widget coordinates.
    const QRectF content = convertRectToView(bounds(), nullptr);
    // In a window 400 high, a node at content y 50 and 100 high lands at widget y 400 - 50 - 100 =
    // 250.
    const QRectF widgetRect(content.x(), m_hostWindow->height() - content.y() - content.height(), content.width(),
                            content.height());
    m_widget->setGeometry(QRect(qRound(widgetRect.x()), qRound(widgetRect.y()), qRound(widgetRect.width()),
                                qRound(widgetRect.height())));
    m_widget->show();
}

} // namespace platform
