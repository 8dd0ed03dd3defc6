/*
 * Keeps the shortcut buttons in the model's horizontal and vertical lists in step with the stored
 * preferences. Ids are first resolved to an info map, and a button is then built from that map
 * alone and inserted into one list. Start-up loading only fills the lists, while an addition by
 * addLauncherButton and a removal from a list are also stored at once. Deletion by id asks for
 * consent first and then handles matches in both lists. The info map uses the keys "appID",
 * "funcID", "icon" and "toolTip", which must stay the same on both sides.
 */
#include "Launcher/KXLauncherCtrl.h"

#include "Launcher/KXLauncherCtrlPrivate.h"
#include "Catalogue/KXAppDisplay.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Define/KXDefine.h"
#include "MainWin/KXClearWindow.h"
#include "Launcher/KXLauncherMdl.h"
#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherShortcutList.h"
#include "Platform/UserDefaults.h"

#include <cmath>
#include <utility>

using namespace KXLauncherCtrlPrivate;

// ---- News mark ----

KXLauncherButton *KXLauncherCtrl::firstButton(const std::function<bool(KXLauncherButton *)> &match) const
{
    // The horizontal list is searched first, so when both strips hold a match the horizontal
    // button is the one returned.
    for (const QList<KXLauncherButton *> &list : {m_winModel->horizonalLauncherButtonList(), m_winModel->verticalLauncherButtonList()}) {
        for (KXLauncherButton *button : list) {
            if (match(button))
                return button;
        }
    }
    return nullptr;
}

void KXLauncherCtrl::changeRSSNotify(bool notify)
{
    // Only the first match is marked; without such a shortcut the notification changes nothing
    // here.
    KXLauncherButton *news = firstButton([](KXLauncherButton *button) {
        return button->appID() == KXSelfFunctionAppIDRSS && button->funcID() == KXSelfFunctionFuncIDRSS;
    });
    if (!news)
        return;
    news->setIsNotify(notify);
    news->setNeedsDisplay();
}

// ---- Shortcut lists ----

QList<KXLauncherButton *> &KXLauncherCtrl::listOfAxis(int axis)
{
    // Returns a reference, so callers edit the model's own list. Every axis value other than 1
    // selects the vertical list.
    return axis == KXStripAxisHorizonal ? m_winModel->horizonalLauncherButtons() : m_winModel->verticalLauncherButtons();
}

void KXLauncherCtrl::loadLauncherButton()
{
    // Entries are appended in stored order to whatever the lists already hold, so the lists should
    // be empty beforehand. An entry whose function can't be found is skipped, and the later ones
    // move up.
    const auto load = [this](const QString &key, int axis) {
        for (const KXLauncherShortcutList::Entry &entry : KXLauncherShortcutList::storedEntries(key)) {
            if (const std::optional<QVariantMap> info = buttonInfoWithAppID(entry.appID, entry.funcID))
                addLauncherButtonToAxis(*info, axis);
        }
    };
    load(KXVerticalShortcutListPrefKey, 2);
    load(KXHorizonalShortcutListPrefKey, 1);
}

void KXLauncherCtrl::saveLauncherButton()
{
    KXLauncherShortcutList::save(m_winModel->horizonalLauncherButtons(), m_winModel->verticalLauncherButtons());
}

std::optional<QVariantMap> KXLauncherCtrl::buttonInfoWithAppID(const QString &appID, const QString &funcID) const
{
    if (appID.isEmpty() || funcID.isEmpty())
        return std::nullopt;
    const std::shared_ptr<KXAppFunction> function = functionLookup()(appID, funcID);
    if (!function)
        return std::nullopt;
    QVariantMap info{{QStringLiteral("appID"), appID}, {QStringLiteral("funcID"), funcID}};
    const QString iconPath = function->stateInfo() ? KXAppStateInfo::iconFilePath(function->stateInfo()->iconName())
                                                   : QString();
    const QImage icon = iconPath.isEmpty() ? QImage() : QImage(iconPath);
    // Without a readable icon the map holds just the two ids. That is still a valid result: the
    // button is made with a null image and no tooltip.
    if (icon.isNull())
        return info;
    const QString toolTip = function->display() ? function->display()->toolTip() : QString();
    info.insert(QStringLiteral("icon"), icon);
    info.insert(QStringLiteral("toolTip"), toolTip.isNull() ? QString(QLatin1String("")) : toolTip);
    return info;
}

void KXLauncherCtrl::addLauncherButton(const QVariantMap &info)
{
    int axis = 0;
    int farSide = 0;
    // The vertical strip is filled first and the horizontal one takes over when it has no room.
    // With both full, nothing is added, stored or opened.
    if (KXLauncherShortcutList::hasRoom(m_winModel->verticalLauncherButtons().size())) {
        axis = 2;
        farSide = 4;
    } else if (KXLauncherShortcutList::hasRoom(m_winModel->horizonalLauncherButtons().size())) {
        axis = 1;
        farSide = 1;
    } else {
        return;
    }
    const int toggleDirection = axis == KXStripAxisHorizonal ? m_winModel->horizonalToggleDirection() : m_winModel->verticalToggleDirection();
    // Only the far side appends; the opposite side inserts at the front. With three horizontal
    // buttons, a strip opening right (1) gives index 3 and one opening left (2) gives index 0.
    const int index = toggleDirection == farSide ? int(listOfAxis(axis).size()) : 0;
    addLauncherButtonAtIndex(info, axis, index);
    // Stored at once, so that a rebuild or a quit before the next save keeps it.
    saveLauncherButton();
    updateUIWithAnimation(false);
    openButtonAreaWithAxisType(axis);
}

void KXLauncherCtrl::addLauncherButtonToAxis(const QVariantMap &info, int axis)
{
    // Neither stores nor lays out; both are left to the caller, which lets loading add many
    // buttons without writing each one back.
    addLauncherButtonAtIndex(info, axis, int(listOfAxis(axis).size()));
}

void KXLauncherCtrl::addLauncherButtonAtIndex(const QVariantMap &info, int axis, int index)
{
    QList<KXLauncherButton *> &list = listOfAxis(axis);
    // An index equal to the size is valid and appends. The check comes before the button is
    // created, so a refused index leaves nothing to dispose of.
    if (index < 0 || index > list.size())
        return;
    auto *button = new KXLauncherButton(QRectF(), m_winModel);
    button->setIcon(info.value(QStringLiteral("icon")).value<QImage>());
    button->setAppID(info.value(QStringLiteral("appID")).toString());
    button->setFuncID(info.value(QStringLiteral("funcID")).toString());
    button->setTarget(this);
    const QString toolTip = info.value(QStringLiteral("toolTip")).toString();
    if (!toolTip.isEmpty())
        button->setButtonToolTip(toolTip);
    button->setAction(QByteArrayLiteral("launch"));
    button->setDelegate(this);
    button->registerContextMenu();
    list.insert(index, button);
    platform::Animator::Spec move;
    move.curve = QEasingCurve(QEasingCurve::OutQuad);
    button->setAnimation(QStringLiteral("frameOrigin"), move);
}

bool KXLauncherCtrl::isExistWithAppID(const QString &appID, const QString &funcID) const
{
    // Only null is refused. QString treats null and empty as equal in comparisons, so an empty id
    // would match a button whose id was never set.
    if (appID.isNull() || funcID.isNull())
        return false;
    return firstButton([&](KXLauncherButton *button) { return button->appID() == appID && button->funcID() == funcID; });
}

void KXLauncherCtrl::deleteLauncherButtonWithAppID(const QString &appID, const QString &funcID)
{
    if (showRemoveShortCutMessage(1)) {
        for (QList<KXLauncherButton *> *list : {&m_winModel->verticalLauncherButtons(), &m_winModel->horizonalLauncherButtons()}) {
            // Iterates over a copy because removeLauncherButton takes the button out of the
            // model's list during the loop.
            const QList<KXLauncherButton *> buttons = *list;
            for (KXLauncherButton *button : buttons) {
                if (button->appID() == appID && button->funcID() == funcID)
                    removeLauncherButton(button);
            }
        }
    }
    // Runs even when the question was declined, so the layout is refreshed either way.
    updateUIWithAnimation(false);
}

void KXLauncherCtrl::removeLauncherButton(KXLauncherButton *button)
{
    QList<KXLauncherButton *> &horizonal = m_winModel->horizonalLauncherButtons();
    QList<KXLauncherButton *> &vertical = m_winModel->verticalLauncherButtons();
    // The vertical list is tried only if the horizontal one did not hold the button. A button in
    // neither list is merely detached from its superview, with nothing stored; null is ignored.
    if (horizonal.removeOne(button) || vertical.removeOne(button)) {
        disposeButton(button);
        // Stored at once, so that a rebuild or a quit before the next save does not bring it back.
        saveLauncherButton();
    } else if (button && button->superview()) {
        button->removeFromSuperview();
    }
}

bool KXLauncherCtrl::showRemoveShortCutMessage(int kind)
{
    // Kinds 0 and 1 each remember their own answer; any other kind goes ahead without asking.
    if (kind != 0 && kind != 1)
        return true;
    const QString key = kind == 0 ? KXShortcutDialogWasDisplayAtDropPrefKey : KXShortcutDialogWasDisplayAtMenuPrefKey;
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // The presence of the key counts, not its value: even a stored false suppresses the question.
    if (defaults.objectForKey(key).isValid())
        return true;
    // Any result but 1000 means no. Nothing is stored then, so the next removal asks again.
    if (removeAlertRunner()() != 1000)
        return false;
    defaults.setBool(key, true);
    defaults.synchronize();
    return true;
}
