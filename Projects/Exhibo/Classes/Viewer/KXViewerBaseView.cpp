/*
 * Passes mouse events over the picture area to the delegate and keeps the tracking area in step
 * with the view. Without a delegate the events are dropped.
 */
#include "Viewer/KXViewerBaseView.h"

#include "Classes/OBLXV2/UI/KXViewCategory.h"
#include "Platform/Window.h"

namespace exhibo {

KXViewerBaseView::KXViewerBaseView(const QRectF &frame, QObject *parent) : platform::ViewNode(frame, parent)
{
}

KXViewerBaseView::~KXViewerBaseView()
{
    m_delegate = nullptr;
    removeTrackingArea();
}

bool KXViewerBaseView::acceptsFirstMouse(const platform::MouseEvent &) const
{
    return true;
}

void KXViewerBaseView::mouseDown(const platform::MouseEvent &)
{
}

void KXViewerBaseView::mouseDragged(const platform::MouseEvent &)
{
}

void KXViewerBaseView::mouseUp(const platform::MouseEvent &)
{
    // A press inside can be released outside, so the cursor is checked again here.
    if (m_delegate && KXViewCategory::cursorInside(this, bounds()))
        m_delegate->mouseUpViewerBaseView();
}

void KXViewerBaseView::mouseEntered(const platform::MouseEvent &)
{
    // Entering is not reported while a modal window is up, whereas leaving is, so an exit may come
    // without an enter.
    if (m_delegate && !platform::Window::applicationHasModalWindow())
        m_delegate->mouseEnterViewerBaseView();
}

void KXViewerBaseView::mouseExited(const platform::MouseEvent &)
{
    if (m_delegate)
        m_delegate->mouseExitViewerBaseView();
}

void KXViewerBaseView::updateTrackingAreas()
{
    removeTrackingArea();
    // A hidden or detached view gets no tracking area.
    if (superview() && !isHidden())
        setTrackingArea(bounds());
    platform::ViewNode::updateTrackingAreas();
}

} // namespace exhibo
