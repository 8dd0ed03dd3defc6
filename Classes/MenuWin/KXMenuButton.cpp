/*
 * Turns one catalogue function into a button that can be clicked, opened as a context menu or
 * dragged to the launcher. The inherited push flag separates click from drag: a finished drag
 * clears it, so the release that follows launches nothing. The delegate is asked before a drag,
 * told when it begins and told again when it ends. The target has to be set before the context
 * menu is registered, because the menu items take it at that moment.
 */
#include "MenuWin/KXMenuButton.h"

#include "MenuWin/KXMenuButtonDelegate.h"
#include "Share/Classes/KXShareDefine.h"
#include "SystemUtilities/KXNSImageCategory.h"

#include "Platform/Bundle.h"
#include "Platform/MenuItem.h"

#include <QMenu>
#include <QPointer>

KXMenuButton::KXMenuButton(const QRectF &frame, QObject *parent)
    : KXFuncButton(frame, parent)
{
    initializeObject();
}

void KXMenuButton::initializeObject()
{
    setIconFrame(QRectF(38, 40, 40, 40));
    setTextFrame(QRectF(0, 0, 115, 37));
    setTextFontSize(9);
    const QColor grey = QColor::fromRgbF(160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1.0f);
    setTextColor(grey);
    setAltTextColor(Qt::white);
    setPushTextColor(grey);
    m_focusImage = KXNSImageCategory::skinImageNamed(QStringLiteral("MENU_SELECT_R.png"));
    m_isNotify = false;
}

void KXMenuButton::setIsNotify(bool notify)
{
    m_isNotify = notify;
    // Switching the mark on twice keeps the image already loaded.
    if (!notify)
        m_notifyImage = QImage();
    else if (m_notifyImage.isNull())
        m_notifyImage = KXNSImageCategory::skinImageNamed(QStringLiteral("LARGEMENU_NEW_N.png"));
    setNeedsDisplay();
}

void KXMenuButton::registerContextMenu()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    auto *menu = new QMenu;
    auto *launch = new platform::MenuItem(bundle.localizedString(QStringLiteral("LOCAL0004")), target(),
                                          QByteArrayLiteral("lunchAtMenuItem"), LaunchItemTag, menu);
    auto *add = new platform::MenuItem(bundle.localizedString(QStringLiteral("LOCAL0005")), target(),
                                       QByteArrayLiteral("addLaunchButton"), AddLauncherItemTag, menu);
    for (platform::MenuItem *item : {launch, add}) {
        // The action receives the menu item as its sender, so this is how it finds the button that
        // was meant.
        item->setRepresentedObject(this);
        menu->addAction(item);
    }
    setMenu(menu);
}

void KXMenuButton::clearContextMenu()
{
    setMenu(nullptr);
}

void KXMenuButton::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    // Drawn before the base class paints, so that icon and caption lie over the focus picture.
    if (enter() && !push() && !m_focusImage.isNull())
        platform::ViewNode::drawImage(painter, m_focusImage, QRectF(QPointF(36, 38), QSizeF(m_focusImage.size())));
    KXFuncButton::drawRect(painter, dirtyRect);
    if (m_isNotify && !m_notifyImage.isNull())
        platform::ViewNode::drawImage(painter, m_notifyImage, QRectF(0, 62, 30, 20));
}

void KXMenuButton::mouseUp(const platform::MouseEvent &event)
{
    // After a drag the press is already over: nothing is launched.
    if (push())
        KXFuncButton::mouseUp(event);
}

void KXMenuButton::mouseDragged(const platform::MouseEvent &event)
{
    if (!push())
        return;
    auto *owner = dynamic_cast<KXMenuButtonDelegate *>(delegate());
    if (!owner || !owner->isAbleDragMenuButton(this))
        return;
    // The owner opens the launcher, which may lay windows out anew: hold on to what we need.
    const QPointer<KXMenuButton> self(this);
    // The drag can outlive the button, and delegate() could then no longer be asked; this pointer
    // turns null by itself if the owner goes too.
    const QPointer<QObject> ownerObject(delegate());
    owner->menuButtonShouldBeginDragging(this);
    if (!self)
        return;
    setDrag(true);
    // Drop targets know the button as the drag's source.
    platform::ViewNode::dragImage(KXNormalButton::dragImage(), iconFrame().topLeft(), event, {KXMenuButtonType}, true);
    if (self) {
        // With push cleared, mouseUp() skips the launch and further drag events return at once.
        setDrag(false);
        setPush(false);
        display();
    }
    if (auto *d = dynamic_cast<KXMenuButtonDelegate *>(ownerObject.data()))
        d->menuButtonMouseUp();
}

unsigned KXMenuButton::draggingSourceOperationMask(bool) const
{
    return platform::DragOperationNone;
}
