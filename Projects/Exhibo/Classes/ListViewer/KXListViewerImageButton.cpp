/*
 * Draws a thumbnail button and sorts its mouse events by mode. Entering and leaving drive the
 * focus frame and are reported to the delegate, which is how the zoom window learns of them. In
 * delete mode a small child area tracks the pointer over the delete icon and sets the hover flag
 * that the drawing reads. A release on the icon runs the normal button click, while one beside it
 * goes to the delegate as a miss.
 */
#include "ListViewer/KXListViewerImageButton.h"

#include "Others/KXNSImageCategory.h"

#include "Classes/OBLXV2/UI/KXViewCategory.h"
#include "Platform/Window.h"

namespace exhibo {

// The delete icon's own tracking area; clicks pass through to the button.
class KXListViewerImageButton::DeleteIconArea : public platform::ViewNode
{
public:
    explicit DeleteIconArea(KXListViewerImageButton *button)
        : platform::ViewNode(KXListViewerImageButton::deleteIconFrame(), button), m_button(button)
    {
    }
    platform::ViewNode *hitTest(const QPointF &) override { return nullptr; }
    void mouseEntered(const platform::MouseEvent &) override { m_button->setEnterDeleteIconArea(true); }
    void mouseExited(const platform::MouseEvent &) override { m_button->setEnterDeleteIconArea(false); }
    void updateTrackingAreas() override
    {
        removeTrackingArea();
        // A hidden icon area gets no tracking, so an empty, hidden button cannot report a hover.
        if (superview() && !isHiddenOrHasHiddenAncestor())
            setTrackingArea(bounds());
    }

private:
    KXListViewerImageButton *m_button;
};

KXListViewerImageButton::KXListViewerImageButton(const QRectF &frame, QObject *parent)
    : KXNormalButton(frame, parent)
{
    m_focusImage = KXNSImageCategory::commonImageNamed(QStringLiteral("PROPOSAL_SELECT_R.png"));
    m_deleteIcon = KXNSImageCategory::commonImageNamed(QStringLiteral("EXHIBO_DELETE_N.png"));
    m_deleteAltIcon = KXNSImageCategory::commonImageNamed(QStringLiteral("EXHIBO_DELETE_R.png"));
    m_deletePushIcon = KXNSImageCategory::commonImageNamed(QStringLiteral("EXHIBO_DELETE_C.png"));
    m_deleteIconArea = new DeleteIconArea(this);
    addSubview(m_deleteIconArea);
}

void KXListViewerImageButton::setWork(const KXWorkFileInfoPtr &work, int workFileIndex)
{
    m_work = work;
    // Without a work the given index is ignored, so an empty button cannot carry a stale one.
    m_workFileIndex = work ? workFileIndex : NoWork;
}

void KXListViewerImageButton::showFocus(bool focus)
{
    // The scale is inverted: 0 means focused and 1 means no frame. Drawing uses 1 minus this value
    // as the opacity.
    m_focusAlpha = focus ? 0.0f : 1.0f;
    setNeedsDisplay();
}

void KXListViewerImageButton::setDeleteMode(bool deleteMode)
{
    m_deleteMode = deleteMode;
    // Leaving the mode forgets the hover, or the icon could start in its hover look the next time.
    if (!deleteMode)
        m_enterDeleteIconArea = false;
    setNeedsDisplay();
}

KXListViewerImageButtonDelegate *KXListViewerImageButton::buttonDelegate() const
{
    return dynamic_cast<KXListViewerImageButtonDelegate *>(delegate());
}

void KXListViewerImageButton::setEnterDeleteIconArea(bool inside)
{
    m_enterDeleteIconArea = inside;
    setNeedsDisplay();
}

void KXListViewerImageButton::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    // The frame is painted before the base class draws, so it lies under the picture. It is left
    // out while the button is pressed.
    if (!push() && !m_focusImage.isNull() && m_focusAlpha < 1.0f)
        platform::ViewNode::drawImage(painter, m_focusImage, QRectF(QPointF(0, 0), m_focusImage.size()), 1.0 - m_focusAlpha);
    KXNormalButton::drawRect(painter, dirtyRect);
    drawDeleteIcon(painter);
}

void KXListViewerImageButton::drawDeleteIcon(QPainter &painter)
{
    if (!m_deleteMode || !window())
        return;
    // The pressed look needs the pointer on the icon; a press elsewhere on the thumbnail keeps the
    // normal icon.
    const QImage &image = m_enterDeleteIconArea ? (push() ? m_deletePushIcon : m_deleteAltIcon) : m_deleteIcon;
    if (!image.isNull())
        platform::ViewNode::drawImage(painter, image, deleteIconFrame());
}

void KXListViewerImageButton::mouseEntered(const platform::MouseEvent &event)
{
    // While a modal window is up, such as during the wait for a deletion, no focus or zoom starts.
    // Leaving has no such check, so a frame already shown can still go away.
    if (platform::Window::applicationHasModalWindow())
        return;
    KXNormalButton::mouseEntered(event);
    if (workFileIndex() != NoWork) {
        if (KXListViewerImageButtonDelegate *d = buttonDelegate())
            d->mouseEnterdListButton(this);
    }
    showFocus(true);
}

void KXListViewerImageButton::mouseExited(const platform::MouseEvent &event)
{
    KXNormalButton::mouseExited(event);
    if (KXListViewerImageButtonDelegate *d = buttonDelegate())
        d->mouseExitedListButton(this);
    showFocus(false);
}

void KXListViewerImageButton::mouseUp(const platform::MouseEvent &event)
{
    const QPointF local = convertPoint(event.locationInWindow, nullptr);
    // The icon covers 17.5 to 37.5 both ways, so in delete mode a release at (20, 30) is a click
    // and one at (10, 30) is a miss.
    if (!m_deleteMode || deleteIconFrame().contains(local)) {
        KXNormalButton::mouseUp(event);
    } else {
        // The base class does not see this release, so the pressed and dragged states are reset by
        // hand.
        setPush(false);
        setDrag(false);
        if (KXListViewerImageButtonDelegate *d = buttonDelegate())
            d->mouseUpListViewerButtonAtDeleteMode(this);
    }
    // Handling the click can refresh the row and hide this button, which should not keep its focus
    // frame.
    if (isHidden())
        showFocus(false);
}

void KXListViewerImageButton::updateTrackingAreas()
{
    KXNormalButton::updateTrackingAreas();
    m_deleteIconArea->updateTrackingAreas();
}

} // namespace exhibo
