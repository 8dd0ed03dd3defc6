/*
 * Runs the slide show window, from building it to choosing and timing the item on show.
 * loadCache() starts both list reads; each finished list is swapped in and goes through
 * listShown(), which finds a showable item and starts the timer. The one-shot timer calls
 * runAnimation(), which steps and arms the next one, while buttons arrive through performAction().
 * These paths share m_playMode, where 0 means no item is chosen, and m_position. The controller
 * must be owned by a shared_ptr before lists are loaded, because it hands out weak pointers to
 * itself.
 */
#include "Viewer/KXViewerCtrl.h"

#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXExhiboDefine.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXMainAppDataManagerLumoraCategory.h"
#include "Others/KXNSImageCategory.h"
#include "Others/KXSystemUtility.h"
#include "SlideShow/KXViewerAlertWinCtrl.h"
#include "SlideShow/KXViewerImageLayer.h"
#include "Viewer/KXViewerDataManager.h"
#include "Viewer/KXWorkFileInfo.h"

#include "Classes/MainWin/KXMovableView.h"
#include "Classes/OBLXV2/UI/KXNormalButton.h"
#include "Platform/Bundle.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"
#include "Share/Classes/KXMainAppDataManager.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace exhibo {

namespace {

// Returned by reference so that setShareController() can replace the controller; after a null is
// set, shareController() makes a new one.
std::shared_ptr<KXViewerCtrl> &sharedViewer()
{
    static std::shared_ptr<KXViewerCtrl> controller;
    return controller;
}

// The window's ground: a dark rounded panel that moves the window when dragged.
class KXViewerGroundView : public KXMovableView
{
public:
    using KXMovableView::KXMovableView;
    void drawRect(QPainter &painter, const QRectF &) override
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 50), 1));
        painter.setBrush(QColor(28, 31, 38, 240));
        painter.drawRoundedRect(bounds().adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.restore();
    }
};

void setSkin(KXNormalButton *button, const QString &name, bool withDisabled)
{
    button->setIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_N.png")));
    button->setAltIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_R.png")));
    button->setPushIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_C.png")));
    if (withDisabled)
        button->setDisableIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_D.png")));
}

KXNormalButton *skinButton(const QString &name, const QRectF &frame, const QByteArray &action, QObject *target,
                           bool withDisabled)
{
    auto *button = new KXNormalButton(frame);
    setSkin(button, name, withDisabled);
    button->setTarget(target);
    button->setAction(action);
    return button;
}

// "x y w h ..." as Window::stringWithSavedFrame() writes it.
std::optional<QRectF> rectFromSavedFrame(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Fields after the fourth are ignored. Too few fields or one that is no number gives no frame,
    // and the window then takes its default place.
    if (parts.size() < 4)
        return std::nullopt;
    qreal values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return QRectF(values[0], values[1], values[2], values[3]);
}

// Steps that may pass before the play order is known to have come round without a showable item.
int stepCap()
{
    // With an allImageCount() of 10 this is 4 * 11 * 6 = 264 steps. The + 1 leaves 24 steps when
    // the count is 0.
    return 4 * (KXViewerDataManager::shareManager()->allImageCount() + 1) * (KXPlayOrder::SuccessionThreshold + 2);
}

} // namespace

// ---- Shared controller ----

std::shared_ptr<KXViewerCtrl> KXViewerCtrl::shareController()
{
    if (!sharedViewer())
        sharedViewer() = std::make_shared<KXViewerCtrl>();
    return sharedViewer();
}

void KXViewerCtrl::setShareController(std::shared_ptr<KXViewerCtrl> controller)
{
    sharedViewer() = std::move(controller);
}

KXViewerCtrl::KXViewerCtrl() = default;

KXViewerCtrl::~KXViewerCtrl()
{
    // The timer callbacks use this object, so both timers are stopped before it goes away.
    if (m_timer)
        m_timer->invalidate();
    unregisterPrevIndex();
    stopTransition();
    delete m_window;
}

// ---- Timing tables ----

float KXViewerCtrl::transitionSpeedAtSpeedType(qint32 speedType, qint32 row)
{
    static constexpr float transitionSpeed[3] = {1.0f, 1.5f, 2.0f};
    (void)row; // every row has the same transition times
    return transitionSpeed[qBound(0, speedType, 2)];
}

float KXViewerCtrl::slideSpeedAtSpeedType(qint32 speedType, qint32 row)
{
    static constexpr float waitSpeed[5][3] = {
        {7.0f, 15.0f, 24.0f}, {7.0f, 18.0f, 27.0f}, {7.0f, 15.0f, 24.0f}, {7.0f, 15.0f, 24.0f}, {24.0f, 24.0f, 24.0f},
    };
    // The wait is added to the transition, so the item stands still for the whole wait: speed type
    // 1 in row 0 gives 1.5 + 15 = 16.5. Values outside the table are clamped to its edges.
    return transitionSpeedAtSpeedType(speedType, row) + waitSpeed[qBound(0, row, WorkRow)][qBound(0, speedType, 2)];
}

// ---- Window ----

platform::Window *KXViewerCtrl::window()
{
    if (!m_window)
        loadWindow();
    return m_window;
}

void KXViewerCtrl::loadWindow()
{
    const QRectF content(QPointF(0, 0), windowSize());
    // m_window is set before anything else is built, because loadWindowPosition() at the end calls
    // window() again and would otherwise come back into this method.
    m_window = new platform::Window(content, platform::Window::Borderless, platform::Window::Buffered, true);
    m_window->setOpaque(false);
    m_window->setBackgroundColor(Qt::transparent);
    m_window->setHasShadow(true);
    m_window->setDelegate(this);
    m_window->setWindowTitle(platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL200_Com_Name3"),
                                                                            QStringLiteral("Lumora")));
    auto *ground = new KXViewerGroundView(content);
    m_window->contentView()->addSubview(ground);
    m_view = new KXViewerBaseView(pictureAreaFrame());
    m_view->setDelegate(this);
    ground->addSubview(m_view);

    m_settingButton = skinButton(QStringLiteral("EXHIBO_SETTINGS"), QRectF(12, 12, 20, 20), "showSetting:", this, false);
    m_proposalListButton =
        skinButton(QStringLiteral("EXHIBO_PROPOSAL"), QRectF(38, 10, 28, 24), "showWorkImageViewer:", this, true);
    m_previousButton = skinButton(QStringLiteral("EXHIBO_PREV"), QRectF(88, 10, 24, 24), "rewind:", this, true);
    m_playBackButton = skinButton(QStringLiteral("EXHIBO_PLAY"), QRectF(114, 8, 28, 28), "play:", this, true);
    m_nextButton = skinButton(QStringLiteral("EXHIBO_NEXT"), QRectF(144, 10, 24, 24), "fastForward:", this, true);
    m_closeButton = skinButton(QStringLiteral("EXHIBO_CLOSE"), QRectF(224, 12, 20, 20), "windowClose:", this, false);
    for (KXNormalButton *button : {m_settingButton, m_proposalListButton, m_previousButton, m_playBackButton,
                                   m_nextButton, m_closeButton})
        ground->addSubview(button);

    setWorkImageViewerDisabled(false);
    // Applies the state recorded while there were no buttons; listShown() may have run before the
    // window was first needed.
    setShowImageButtonsDisabled(m_isNoPlayImage);
    loadWindowPosition();
}

bool KXViewerCtrl::isWindowVisible() const
{
    return m_window && m_window->isVisible();
}

void KXViewerCtrl::orderFrontWindowRegardless()
{
    if (isWindowVisible())
        m_window->orderFront();
}

void KXViewerCtrl::saveWindowPosition()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(KXLumoraWindowPositionPrefKey, window()->stringWithSavedFrame());
    defaults.synchronize();
}

void KXViewerCtrl::loadWindowPosition()
{
    platform::Window *win = window();
    QRectF frame = win->frame();
    const QVariant saved = platform::UserDefaults::standardUserDefaults().objectForKey(KXLumoraWindowPositionPrefKey);
    const std::optional<QRectF> savedFrame =
        saved.typeId() == QMetaType::QString ? rectFromSavedFrame(saved.toString()) : std::nullopt;
    if (savedFrame) {
        // Only the saved corner is used, and the window keeps its present size. The result is then
        // fitted, since the screen it was saved on may be gone or smaller.
        frame.moveTo(savedFrame->topLeft());
        frame = KXSystemUtility::fitFrameIntoScreen(frame, win->screen());
    } else {
        const QRectF visible = platform::Screens::visibleFrame(platform::Screens::mainScreen());
        // The default is the corner with the largest x and y: a 256 × 200 window in a visible area
        // of 1920 × 1040 at 0, 0 goes to 1664, 840.
        frame.moveTo(visible.x() + visible.width() - frame.width(), visible.y() + visible.height() - frame.height());
    }
    win->setFrameOrigin(frame.topLeft());
}

void KXViewerCtrl::moveWindowAtChangeScreen()
{
    if (isWindowVisible())
        m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(m_window->frame(), m_window->screen()), true);
}

void KXViewerCtrl::openWindow()
{
    orderFrontWindow();
    updateOpenViewerListButton();
    setShowImageButtonsDisabled(!KXViewerDataManager::shareManager()->isExistEnableImage());
    // This method runs at each opening, and connecting again would make every screen change fit
    // the window several times.
    if (m_observingScreens)
        return;
    m_observingScreens = true;
    const auto fit = [this] { moveWindowAtChangeScreen(); };
    for (QScreen *screen : QGuiApplication::screens())
        connect(screen, &QScreen::availableGeometryChanged, this, fit);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, fit](QScreen *screen) {
        // The loop above covers the screens present now; one plugged in later needs its own
        // connection.
        connect(screen, &QScreen::availableGeometryChanged, this, fit);
        fit();
    });
    // Queued, so the fit runs from the event loop and not while the screen is still being taken
    // away.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, fit, Qt::QueuedConnection);
}

void KXViewerCtrl::orderFrontWindow()
{
    // The slide show stays hidden while the list viewer is open, so callers cannot take the window
    // to be visible afterwards.
    if (KXListViewerCtrl::isOpenWindow())
        return;
    platform::Window *win = window();
    // A visible window keeps its place; reading the saved position would make it jump back from
    // where it was dragged.
    if (!win->isVisible())
        loadWindowPosition();
    win->orderFront();
    if (!m_layersBuilt) {
        initializeImageView();
        loadSetting();
    }
    // The wait indicator is for a list still being made with nothing to play yet; if either list
    // has entries, it is taken away.
    if (KXMainAppDataManager::shareManager()->createList() && !canPlay())
        startWaitIndicator();
    else
        stopWaitIndicator();
}

void KXViewerCtrl::openWindowFromVantoMenu()
{
    if (isWindowVisible())
        return;
    openWindow();
    if (isWindowVisible())
        orderFrontWindowRegardless();
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    const bool creating = KXMainAppDataManager::shareManager()->createList();
    if (!KXMainAppDataManager::installed()) {
        showNoImageError();
        return;
    }
    // The error is shown at once only when no more can arrive: either no load was begun and no
    // list is being made, or both lists are in (state 3).
    if (!data->isExistEnableImage() && ((!m_cache && !creating) || (m_cache && m_listLoadState == 3))) {
        showNoImageError();
        return;
    }
    // Otherwise the question is left open, and listShown() answers it once both lists have come.
    if ((!m_cache && creating) || (m_cache && m_listLoadState != 3))
        m_checkShowNoImageError = true;
    // The current item is kept if it can still be shown; only otherwise does the show go back to
    // its start.
    if (data->isExistEnableImage() && ((m_playMode != 0 && isShowable(m_playMode, m_position)) || moveToFirstShowableItem())) {
        updateImageWithAnimation(true);
        startTimer();
    }
}

void KXViewerCtrl::openWindowFromListViewer()
{
    if (const std::shared_ptr<KXWorkListManager> works = KXViewerDataManager::shareManager()->workListManager()) {
        // Replaces the loader and makes this controller the delegate, so that loaded work pictures
        // are reported here again.
        works->resetLoadImageManagerWithDelegate(std::weak_ptr<KXWorkListManagerDelegate>(shared_from_this()));
        works->changeWorkFileInfoListForLumora();
    }
    updateOpenViewerListButton();
    orderFrontWindow();
    KXMainAppConnectionManager::shareManager()->checkRequestCreateWorkList();
    // Restores the playing state that showWorkImageViewer() noted before its window closed.
    if (m_isPlayWhenOpenListViewer)
        startTimer();
    if (m_playMode == KXPlayPosition::SourceMode || m_playMode == KXPlayPosition::WorkMode) {
        const std::shared_ptr<KXWorkListManager> works = KXViewerDataManager::shareManager()->workListManager();
        const KXWorkFileInfoPtr work = works ? works->workFileInfoAtIndex(m_position.workIndex) : nullptr;
        // The work on show was deleted in the meantime, so the show moves on. If it is playing,
        // fastForward() also restarts the timer.
        if (work && work->isDelete())
            fastForward();
    }
    openWindow();
}

void KXViewerCtrl::windowClose()
{
    blackOutImmediately();
    if (m_window)
        m_window->close();
}

void KXViewerCtrl::windowWillClose(platform::Window *)
{
    // Also clears m_play, so whoever wants playing to resume must have noted it before the close.
    endTimer();
    m_checkShowNoImageError = false;
    // A black-out in progress ends with the window: the next opening shows the item again.
    m_blackOut = false;
    unregisterPrevIndex();
    saveWindowPosition();
}

// ---- Playing ----

bool KXViewerCtrl::canPlay() const
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    const std::shared_ptr<KXImageListManager> images = data->imageListManager();
    const std::shared_ptr<KXWorkListManager> works = data->workListManager();
    return (images && images->imageCount() > 0) || (works && works->workFileInfoCount() > 0);
}

void KXViewerCtrl::setPosition(qint32 playMode, const KXPlayPosition &position)
{
    m_playMode = playMode;
    m_position = position;
    // Keeps the mode inside the position equal to m_playMode. Mode 0 has no counterpart in the
    // play order, so the position then keeps its own.
    if (playMode != 0)
        m_position.playMode = playMode;
}

void KXViewerCtrl::play()
{
    // During a black-out the next item is already due, and the button is ignored until the timer
    // has moved on.
    if (m_blackOut)
        return;
    if (!canPlay()) {
        endTimer();
    } else if (m_play) {
        endTimer();
        // The timer is ended first, so m_play is false and a rewind() from here does not start the
        // show again.
        checkPauseImage();
    } else {
        startTimer();
    }
}

void KXViewerCtrl::setPlayButtonPlaying(bool playing)
{
    if (m_playBackButton) {
        setSkin(m_playBackButton, playing ? QStringLiteral("EXHIBO_PAUSE") : QStringLiteral("EXHIBO_PLAY"), true);
        m_playBackButton->setNeedsDisplay();
    }
}

void KXViewerCtrl::startTimer()
{
    // Stops a timer still pending, so that one show timer runs at a time. It also clears m_play,
    // which is why the flag is set afterwards.
    endTimer();
    m_play = true;
    const qint32 row = m_playMode == KXPlayPosition::WorkMode ? WorkRow : m_transitionType;
    double interval = slideSpeedAtSpeedType(m_slideSpeedType, row);
    // Both cases replace the item's normal display time with the fixed black-out interval.
    if (m_mouseOver || m_blackOut)
        interval = BlackOutInterval;
    m_timer = platform::Timer::scheduledTimer(interval, false, [this](platform::Timer *) { runAnimation(); }, this);
    setPlayButtonPlaying(true);
}

void KXViewerCtrl::endTimer()
{
    m_play = false;
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
    setPlayButtonPlaying(false);
}

// Handles one tick of the show. A mouse-over or a work on show first costs a tick for the
// black-out; the tick after that finds m_blackOut set and steps on. In the other cases the step
// follows directly. The timer is one-shot, so each path that keeps playing has to call
// startTimer().
void KXViewerCtrl::runAnimation()
{
    m_timer = nullptr;
    if (m_mouseOver) {
        m_mouseOver = false;
        m_blackOut = true;
        blackOut();
        startTimer();
        return;
    }
    if (!m_blackOut && m_playMode == KXPlayPosition::WorkMode) {
        m_workImageMouseroverState = 3;
        m_blackOut = true;
        blackOut();
        startTimer();
        return;
    }
    // Has to come before incrementIndex(), which overwrites the position to be recorded. After a
    // black-out nothing is recorded.
    if (!m_blackOut)
        registerPrevIndex();
    m_blackOut = false;
    const bool stepped = incrementIndex();
    if (stepped) {
        updateImageWithAnimation(true);
    } else {
        updateUINoPlayImage();
        unregisterPrevIndex();
    }
    KXMainAppConnectionManager::shareManager()->checkRequestCreateWorkList();
    if (stepped)
        startTimer();
    else
        endTimer();
}

void KXViewerCtrl::fastForward()
{
    stepIndex(true);
}

void KXViewerCtrl::rewind()
{
    stepIndex(false);
}

void KXViewerCtrl::stepIndex(bool forward)
{
    // A step by hand makes the recorded item out of date, and a later pause must not return to it.
    unregisterPrevIndex();
    const bool stepped = forward ? incrementIndex() : decrementIndex();
    if (stepped)
        updateImageWithAnimation(false);
    else
        updateUINoPlayImage();
    KXMainAppConnectionManager::shareManager()->checkRequestCreateWorkList();
    // Starting afresh gives the new item its full display time instead of what was left of the old
    // one's.
    if (m_play && stepped)
        startTimer();
}

bool KXViewerCtrl::incrementIndex()
{
    return step(true);
}

bool KXViewerCtrl::decrementIndex()
{
    return step(false);
}

// Walks a copy of the position until an item can be shown, and stores it only then. When the walk
// repeats itself or reaches the cap, the result is false and the old item stays current.
bool KXViewerCtrl::step(bool forward)
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    const KXPlayPosition recorded = m_position;
    const qint32 recordedMode = m_playMode;
    KXPlayPosition position = m_position;
    // With nothing chosen the walk begins in picture mode; a forward step from slide 0 then tries
    // slide 1 first, so slide 0 has to be tested by the caller.
    if (m_playMode == 0)
        position.playMode = KXPlayPosition::PictureMode;
    // The walk ends where the play order comes back to a position it has passed.
    QList<KXPlayPosition> seen;
    for (int steps = stepCap(); steps > 0; --steps) {
        forward ? data->incrementIndex(&position) : data->decrementIndex(&position);
        if (isShowable(position.playMode, position)) {
            setPosition(position.playMode, position);
            return true;
        }
        // The step depends only on position and shape, so a repeated position would lead through
        // the same unshowable items again.
        if (seen.contains(position))
            break;
        seen.append(position);
    }
    m_position = recorded;
    m_playMode = recordedMode;
    return false;
}

bool KXViewerCtrl::isShowable(qint32 playMode, const KXPlayPosition &position) const
{
    const KXFileInfoPtr record = targetFileInfo(playMode, position);
    // Only a failed load rules a record out. One not loaded yet still counts as showable, and its
    // picture can arrive later.
    if (!record || !record->isExistFile() || record->imageLoadResult() == KXFileInfo::LoadFailed)
        return false;
    if (playMode == KXPlayPosition::PictureMode)
        return true;
    const std::shared_ptr<KXWorkListManager> works = KXViewerDataManager::shareManager()->workListManager();
    const KXWorkFileInfoPtr work = works ? works->workFileInfoAtIndex(position.workIndex) : nullptr;
    // Sources are held to this as well: when the work's original is missing, neither the work nor
    // its sources are shown.
    return work && work->isExistOriginalPath();
}

// Gives the record behind a position, or null when the list is not there, the index is outside it
// or the mode is 0. isShowable() relies on this and needs no range checks of its own.
KXFileInfoPtr KXViewerCtrl::targetFileInfo(qint32 playMode, const KXPlayPosition &position) const
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    switch (playMode) {
    case KXPlayPosition::WorkMode:
    case KXPlayPosition::SourceMode: {
        const std::shared_ptr<KXWorkListManager> works = data->workListManager();
        const KXWorkFileInfoPtr work = works ? works->workFileInfoAtIndex(position.workIndex) : nullptr;
        if (!work)
            return nullptr;
        return playMode == KXPlayPosition::WorkMode ? work->workFileInfo() : work->srcImageInfoAtIndex(position.sourceIndex);
    }
    case KXPlayPosition::PictureMode: {
        const std::shared_ptr<KXImageListManager> images = data->imageListManager();
        return images ? images->fileInfoAtIndex(position.slideIndex) : nullptr;
    }
    default:
        return nullptr;
    }
}

void KXViewerCtrl::updateUINoPlayImage()
{
    setShowImageButtonsDisabled(true);
    setWorkImageViewerDisabled(true);
    endTimer();
    blackOut();
}

void KXViewerCtrl::registerPrevIndex()
{
    unregisterPrevIndex();
    // For other transitions no item is recorded, so checkPauseImage() returns early and a pause
    // keeps the new item.
    if (m_transitionType != FadeTransition && m_transitionType != MoveInTransition)
        return;
    KXPlayPosition recorded = m_position;
    recorded.successionCount = 0;
    m_prevIndexModel = KXViewerIndexMdl(m_playMode, recorded);
    // The record lasts as long as the transition. A pause after that leaves the new item on show.
    m_prevIndexMouseoverTimer = platform::Timer::scheduledTimer(
        transitionSpeedAtSpeedType(m_slideSpeedType, m_transitionType), false,
        [this](platform::Timer *) {
            m_prevIndexMouseoverTimer = nullptr;
            unregisterPrevIndex();
        },
        this);
}

void KXViewerCtrl::unregisterPrevIndex()
{
    m_prevIndexModel.reset();
    if (m_prevIndexMouseoverTimer)
        m_prevIndexMouseoverTimer->invalidate();
    m_prevIndexMouseoverTimer = nullptr;
}

// Pausing in the middle of a transition goes back to the item that was being left. The nearest
// showable item before the current one is looked up and must match the recorded one, and neither
// the recorded nor the current item may be a work.
void KXViewerCtrl::checkPauseImage()
{
    if (!m_prevIndexModel)
        return;
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    KXPlayPosition position = m_position;
    QList<KXPlayPosition> seen;
    for (int steps = stepCap(); steps > 0; --steps) {
        data->decrementIndex(&position);
        if (isShowable(position.playMode, position) || seen.contains(position))
            break;
        seen.append(position);
    }
    const KXViewerIndexMdl previous(position.playMode, position);
    const qint32 recordedMode = m_prevIndexModel->playMode();
    if (m_prevIndexModel->isEqualIndex(&previous) && recordedMode != 0 && recordedMode != KXPlayPosition::WorkMode
        && m_playMode != 0 && m_playMode != KXPlayPosition::WorkMode)
        rewind();
    unregisterPrevIndex();
}

// ---- Controls ----

void KXViewerCtrl::setShowImageButtonsDisabled(bool disabled)
{
    // Recorded even when there are no buttons yet, so that loadWindow() can apply it.
    m_isNoPlayImage = disabled;
    for (KXNormalButton *button : {m_playBackButton, m_previousButton, m_nextButton}) {
        if (button)
            button->setDisable(disabled);
    }
}

void KXViewerCtrl::setWorkImageViewerDisabled(bool disabled)
{
    m_workImageViewerDisabled = disabled;
    if (!m_proposalListButton)
        return;
    const std::shared_ptr<KXWorkListManager> works = KXViewerDataManager::shareManager()->workListManager();
    const bool accepted = platform::UserDefaults::standardUserDefaults().boolForKey(KXAcceptUseUserImagePrefKey);
    // The button works only if the preference is set, the work list is not a sample and the caller
    // does not disable it.
    m_proposalListButton->setDisable(!accepted || (works && works->isSample()) || disabled);
}

void KXViewerCtrl::updateOpenViewerListButton()
{
    // While a list is being made the button keeps its state, since the works present now say
    // little about the result.
    if (KXMainAppDataManager::shareManager()->createList())
        return;
    setWorkImageViewerDisabled(!KXViewerDataManager::shareManager()->isExistEnableWorkImage());
}

void KXViewerCtrl::showWorkImageViewer()
{
    KXListViewerCtrl::countSurveyMark(0x400, 0); // "QZ-ListOpen-Clicked"
    // Noted before the window closes, as windowWillClose() ends the timer and clears m_play.
    // openWindowFromListViewer() reads it back.
    m_isPlayWhenOpenListViewer = m_play;
    window()->makeKeyAndOrderFront();
    KXListViewerCtrl::shareController()->openWindow();
    m_window->close();
}

void KXViewerCtrl::showNoImageError()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    window()->makeKeyAndOrderFront();
    KXViewerAlertWinCtrl alert;
    alert.addButtonWithTitle(bundle.localizedString(QStringLiteral("LOCAL200_Com_OK"), QStringLiteral("OK")));
    alert.showWindowWithMessage(bundle.localizedString(QStringLiteral("LOCAL2008001"), QString()), 170.0);
}

// ---- Lists ----

void KXViewerCtrl::loadCache()
{
    m_cache = true;
    // Cleared before the reads start, so that the bits set by the callbacks belong to this load.
    m_listLoadState = 0;
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    data->loadImageListWithDelegate(std::weak_ptr<KXImageListManagerDelegate>(shared_from_this()));
    data->loadWorkListWithDelegate(std::weak_ptr<KXWorkListManagerDelegate>(shared_from_this()));
}

void KXViewerCtrl::didFinishImageLoading(KXImageListManager *manager)
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    // A manager that is no longer the pending one reports too late; without this check it would
    // cause a different list to be swapped in.
    if (data->newImageListManager().get() != manager)
        return;
    data->updateImageList();
    // The picture list sets bit 1 and the work list bit 2, so 3 means both have arrived, in
    // whichever order.
    m_listLoadState |= 1;
    listShown();
}

void KXViewerCtrl::didFinishWorkLoading(KXWorkListManager *manager)
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    if (data->newWorkListManager().get() != manager)
        return;
    data->updateWorkList();
    m_listLoadState |= 2;
    listShown();
}

void KXViewerCtrl::listShown()
{
    setShowImageButtonsDisabled(!KXViewerDataManager::shareManager()->isExistEnableImage());
    updateOpenViewerListButton();
    // With the window hidden only the buttons are brought up to date; the show is started when the
    // window opens.
    if (!isWindowVisible())
        return;
    if (canPlay())
        stopWaitIndicator();
    // Waits for both lists, because the second may still bring a picture. The flag is cleared so
    // that the message comes once.
    if (m_checkShowNoImageError && m_listLoadState == 3 && !KXViewerDataManager::shareManager()->isExistEnableImage()) {
        m_checkShowNoImageError = false;
        showNoImageError();
        return;
    }
    // An item that can still be shown stays, and its timer runs on undisturbed by the new list.
    if ((m_playMode == 0 || !isShowable(m_playMode, m_position)) && moveToFirstShowableItem()) {
        updateImageWithAnimation(true);
        startTimer();
    }
}

bool KXViewerCtrl::moveToFirstShowableItem()
{
    // A swapped list may be shorter: the show starts again at its first showable item.
    const KXPlayPosition start;
    // The start is tested by itself, because step() moves before it looks and would pass over
    // slide 0.
    if (isShowable(start.playMode, start)) {
        setPosition(start.playMode, start);
        return true;
    }
    // Set before the walk, since step() puts back what it finds here: if nothing can be shown, the
    // controller is left with no item chosen.
    m_playMode = 0;
    m_position = start;
    return step(true);
}

void KXViewerCtrl::didFinishUpdateImageLoading(KXImageListManager *, const KXFileInfoPtr &fileInfo)
{
    showWaitingImage(fileInfo);
}

void KXViewerCtrl::didFinishUpdateWorkLoading(KXWorkListManager *, const KXFileInfoPtr &fileInfo)
{
    showWaitingImage(fileInfo);
}

void KXViewerCtrl::showWaitingImage(const KXFileInfoPtr &fileInfo)
{
    // Records are compared by pointer. Pictures loaded ahead of their turn are ignored, and only
    // the one being waited for redraws the view.
    if (!m_waitingFileInfo || m_waitingFileInfo != fileInfo)
        return;
    updateImageWithAnimation(m_waitingAnimation);
}

// ---- Actions ----

bool KXViewerCtrl::performAction(const QByteArray &action, QObject *)
{
    // The names must match those given to the buttons in loadWindow(). An unknown name returns
    // false, which tells the caller that it was not handled here.
    if (action == "play:")
        play();
    else if (action == "rewind:")
        rewind();
    else if (action == "fastForward:")
        fastForward();
    else if (action == "windowClose:")
        windowClose();
    else if (action == "showWorkImageViewer:")
        showWorkImageViewer();
    else if (action == "showSetting:")
        unregisterPrevIndex();
    else
        return false;
    return true;
}

} // namespace exhibo
