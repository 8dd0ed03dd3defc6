/*
 * Shows a category's functions through five reused buttons that slide over a longer list of
 * models. New models and each page step end in updateButton(), which fills or empties the buttons
 * and hides a pager button at its end of the list. Because buttons are reused, a refill overwrites
 * what the former model left, the news mark included, which is then put back if still needed. The
 * target must be set before models arrive, since filling a button takes its delegate and menu
 * target from it.
 */
#include "MenuWin/KXMenuListViewCtrl.h"

#include "Define/KXDefine.h"
#include "MenuWin/KXMenuButton.h"
#include "OBLXV2/UI/KXVerticalCenteringFieldCell.h"
#include "Rss/KXRSSManager.h"
#include "SystemUtilities/KXNSImageCategory.h"

#include "Platform/TextAttributes.h"
#include "Platform/TextField.h"
#include "Platform/ViewNode.h"

#include <QImage>

namespace {

// "MenuListView": the caption at the left, then previous, five buttons and next.
constexpr qreal kCaptionWidth = 96;
// The parts fill the row exactly: previous from 100 to 116, five buttons of 115 from 116 to 691,
// next from 691 to 707, which is Width.
constexpr qreal kPagerX = 100;
constexpr qreal kPagerWidth = 16;
constexpr qreal kButtonX = kPagerX + kPagerWidth;
constexpr qreal kButtonWidth = 115;
constexpr qreal kButtonHeight = 84;

} // namespace

// The button is returned without a parent, so the caller has to add it to a view. The action is
// the name the target later compares in performAction().
KXNormalButton *KXMenuListViewCtrl::skinButton(const QString &element, const QRectF &frame, QObject *target,
                                               const QByteArray &action)
{
    auto *button = new KXNormalButton(frame);
    button->setIcon(KXNSImageCategory::skinImageNamed(element + QStringLiteral("_N.png")));
    button->setAltIcon(KXNSImageCategory::skinImageNamed(element + QStringLiteral("_R.png")));
    button->setPushIcon(KXNSImageCategory::skinImageNamed(element + QStringLiteral("_C.png")));
    button->setTarget(target);
    button->setAction(action);
    return button;
}

KXMenuListViewCtrl::KXMenuListViewCtrl(QObject *parent)
    : QObject(parent)
{
    m_view = new platform::ViewNode(QRectF(0, 0, Width, Height), this);

    m_categoryTextField = new platform::TextField(QRectF(0, 0, kCaptionWidth, Height));
    m_categoryTextField->setCell(std::make_unique<KXVerticalCenteringFieldCell>());
    platform::TextAttributes caption;
    caption.font = platform::TextAttributes::systemFont(11);
    caption.font.setBold(true);
    caption.alignment = platform::TextAttributes::Left;
    caption.foregroundColor = QColor(220, 224, 230);
    m_categoryTextField->cell()->setAttributes(caption);
    m_view->addSubview(m_categoryTextField);

    const qreal pagerY = (Height - 40) / 2;
    m_prevButton = skinButton(QStringLiteral("LARGEMENU_PREV"), QRectF(kPagerX, pagerY, kPagerWidth, 40), this,
                               QByteArrayLiteral("previous"));
    m_nextButton = skinButton(QStringLiteral("LARGEMENU_NEXT"),
                               QRectF(kButtonX + ButtonCount * kButtonWidth, pagerY, kPagerWidth, 40), this,
                               QByteArrayLiteral("next"));
    m_view->addSubview(m_prevButton);
    m_view->addSubview(m_nextButton);

    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new KXMenuButton(QRectF(kButtonX + i * kButtonWidth, (Height - kButtonHeight) / 2, kButtonWidth,
                                               kButtonHeight));
        m_view->addSubview(button);
        m_buttons.append(button);
    }
    m_startIndex = 0;
    // Without models this hides the five buttons and both pager buttons until the first fill.
    updateButton();
}

KXMenuListViewCtrl::~KXMenuListViewCtrl()
{
    // The view (and its buttons) go with the row; take it out of the window first.
    m_view->removeFromSuperview();
}

void KXMenuListViewCtrl::setCategoryLabel(const QString &label)
{
    m_categoryTextField->setStringValue(label);
}

void KXMenuListViewCtrl::setButtonTarget(QObject *target)
{
    if (!target)
        return;
    for (KXMenuButton *button : std::as_const(m_buttons)) {
        button->setTarget(target);
        button->setAction(QByteArrayLiteral("launch"));
    }
}

void KXMenuListViewCtrl::setButtonModels(const QList<KXMenuButtonMdl> &models)
{
    // The start index is kept, so a caller switching to another category calls clear() first to
    // begin at the first function.
    m_buttonModels = models;
    updateButton();
}

void KXMenuListViewCtrl::next()
{
    // Stops once the last model is on the fifth button: with 7 models the index goes 0, 1, 2, and
    // at 2 the test 2 + 5 < 7 fails.
    if (m_startIndex + ButtonCount < m_buttonModels.size()) {
        ++m_startIndex;
        updateButton();
    }
}

void KXMenuListViewCtrl::previous()
{
    if (m_startIndex > 0) {
        --m_startIndex;
        updateButton();
    }
}

void KXMenuListViewCtrl::notifyRSS(bool notify)
{
    // Paging moves the news function to another button, so the marks go off everywhere before one
    // is set.
    for (KXMenuButton *button : std::as_const(m_buttons))
        button->setIsNotify(false);
    for (KXMenuButton *button : std::as_const(m_buttons)) {
        if (button->appID() == KXSelfFunctionAppIDRSS && button->funcID() == KXSelfFunctionFuncIDRSS) {
            button->setIsNotify(notify);
            return;
        }
    }
}

void KXMenuListViewCtrl::clear()
{
    m_categoryTextField->setStringValue(QString());
    // Reset before the models are replaced, because the refill decides from this index whether the
    // previous button shows.
    m_startIndex = 0;
    m_categoryName = QString();
    setButtonModels({});
}

void KXMenuListViewCtrl::showModel(KXMenuButton *button, const KXMenuButtonMdl &model)
{
    button->setText(model.text);
    button->removeAllToolTips();
    button->setButtonToolTip(model.toolTip);
    button->setToolTip(model.toolTip);
    // A file that cannot be read shows the button without an icon.
    button->setIcon(model.iconPath.isEmpty() ? QImage() : QImage(model.iconPath));
    button->setAppID(model.appID);
    button->setFuncID(model.funcID);
    // The target doubles as drag owner, so launches and drag questions reach the same object.
    button->setDelegate(button->target());
    button->registerContextMenu();
    button->setIsNotify(false);
    button->setHidden(false);
    button->setNeedsDisplay();
}

void KXMenuListViewCtrl::emptyButton(KXMenuButton *button)
{
    button->setButtonToolTip(QString());
    button->removeAllToolTips();
    button->setToolTip(QString());
    button->setText(QString());
    button->setIcon(QImage());
    button->setAppID(QString());
    button->setFuncID(QString());
    // Without a delegate, mouseDragged() finds no owner and starts no drag.
    button->setDelegate(nullptr);
    button->clearContextMenu();
    button->setIsNotify(false);
    button->setHidden(true);
    button->setNeedsDisplay();
}

void KXMenuListViewCtrl::updateButton()
{
    const qsizetype count = m_buttonModels.size();
    for (int i = 0; i < ButtonCount; ++i) {
        // With 3 models and index 0, buttons 0 to 2 are filled and 3 and 4 are emptied and hidden.
        if (m_startIndex + i < count)
            showModel(m_buttons.at(i), m_buttonModels.at(m_startIndex + i));
        else
            emptyButton(m_buttons.at(i));
    }
    m_prevButton->setHidden(m_startIndex <= 0);
    m_nextButton->setHidden(m_startIndex + ButtonCount >= count);
    // Filling has just switched the marks off, so a pending notice must be shown again after each
    // page step.
    if (KXRSSManager::isNeedNotify())
        notifyRSS(true);
}

bool KXMenuListViewCtrl::performAction(const QByteArray &action, QObject *)
{
    // These names must match the ones the constructor gives to the pager buttons; any other name
    // is reported as not handled.
    if (action == "next")
        next();
    else if (action == "previous")
        previous();
    else
        return false;
    return true;
}
