#pragma once

#include "Others/KXMainAppConnectionDelegate.h"
#include "Others/KXNSImageCategory.h"
#include "Viewer/KXFileInfo.h"
#include "Viewer/KXImageListManager.h"
#include "Viewer/KXPlayOrder.h"
#include "Viewer/KXViewerBaseView.h"
#include "Viewer/KXViewerIndexMdl.h"
#include "Viewer/KXWorkListManager.h"

#include "Platform/ActionTarget.h"
#include "Platform/Timer.h"
#include "Platform/WindowDelegate.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class KXNormalButton;

namespace platform {
class Animator;
class Window;
}

namespace exhibo {

class KXViewerImageLayer;

// Lumora's slide-show window: it plays the organiser's pictures and works in the play order, one
// one-shot slide timer per item, skipping items that cannot be shown; a pause that falls into a
// fading transition goes back to the picture being left. Pictures change with one of four
// transitions. One shared controller for the life of the process; its window is hidden and
// shown again, never destroyed, and is built the first time it is needed.
class KXViewerCtrl : public QObject,
                     public platform::ActionTarget,
                     public platform::WindowDelegate,
                     public KXViewerBaseViewDelegate,
                     public KXMainAppConnectionDelegate,
                     public KXImageListManagerDelegate,
                     public KXWorkListManagerDelegate,
                     public std::enable_shared_from_this<KXViewerCtrl>
{
public:
    enum TransitionType : qint32 { FadeTransition = 0, MoveInTransition = 1, ZoomTransition = 2, PanTransition = 3 };
    static constexpr int WorkRow = 4;
    static constexpr double BlackOutInterval = 1.0;
    static QSizeF windowSize() { return QSizeF(256, 232); }
    static QRectF pictureAreaFrame() { return QRectF(8, 44, 240, 180); }

    static std::shared_ptr<KXViewerCtrl> shareController();
    static void setShareController(std::shared_ptr<KXViewerCtrl> controller);

    KXViewerCtrl();
    ~KXViewerCtrl() override;

    // Timing tables: row = transition type, or WorkRow for a work; column = speed type. Indexes
    // outside the tables are clamped.
    static float transitionSpeedAtSpeedType(qint32 speedType, qint32 row);
    static float slideSpeedAtSpeedType(qint32 speedType, qint32 row);

    virtual void setStartup(bool startup) { m_startup = startup; }
    bool isStartup() const { return m_startup; }
    // Reads the image list and the work list (thumbnail cache on) and puts each on show once read.
    virtual void loadCache();
    virtual void openWindowFromVantoMenu();
    // The list viewer was left with its back button.
    virtual void openWindowFromListViewer();
    virtual bool isWindowVisible() const;
    virtual void orderFrontWindowRegardless();
    virtual void setWorkImageViewerDisabled(bool disabled);
    bool isWorkImageViewerDisabled() const { return m_workImageViewerDisabled; }
    // KXPlayPosition's mode of what is on screen; 0 before anything was shown.
    virtual qint32 playMode() const { return m_playMode; }

    // Window.
    platform::Window *window();
    KXViewerBaseView *view() { window(); return m_view; }
    void openWindow();
    void orderFrontWindow();
    void loadWindowPosition();
    void saveWindowPosition();
    void moveWindowAtChangeScreen();

    // Playing.
    bool canPlay() const;
    bool isPlaying() const { return m_play; }
    bool isBlackOut() const { return m_blackOut; }
    bool isNoPlayImage() const { return m_isNoPlayImage; }
    const KXPlayPosition &position() const { return m_position; }
    void setPosition(qint32 playMode, const KXPlayPosition &position);
    const KXViewerIndexMdl *prevIndexModel() const { return m_prevIndexModel ? &*m_prevIndexModel : nullptr; }
    // The pending slide timer and recorded-position timer, or null (tests drive them).
    platform::Timer *slideTimer() const { return m_timer; }
    platform::Timer *prevIndexTimer() const { return m_prevIndexMouseoverTimer; }
    void play();
    void rewind();
    void fastForward();
    void windowClose();
    void startTimer();
    void endTimer();
    void runAnimation();
    bool incrementIndex();
    bool decrementIndex();
    KXFileInfoPtr targetFileInfo(qint32 playMode, const KXPlayPosition &position) const;
    void updateUINoPlayImage();
    void registerPrevIndex();
    void unregisterPrevIndex();
    void checkPauseImage();
    void setShowImageButtonsDisabled(bool disabled);
    void updateOpenViewerListButton();
    void showWorkImageViewer();
    void showNoImageError();
    void startWaitIndicator();
    void stopWaitIndicator();
    bool isWaitIndicatorRunning() const;

    // Picture area.
    qint32 transitionType() const { return m_transitionType; }
    qint32 slideSpeedType() const { return m_slideSpeedType; }
    KXNSImageCategory::Gravity gravityResize() const { return m_gravityResize; }
    void initializeImageView();
    void loadSetting();
    void updateImageWithAnimation(bool animated);
    void blackOut();
    void blackOutImmediately();
    void blackoutImage(bool animated);
    QImage backgroundImage() const;
    KXViewerImageLayer *currentImageLayer() const { return m_currentImageLayer; }
    platform::ViewNode *imageBaseLayer() const { return m_imageBaseLayer; }
    platform::ViewNode *backgroundLayer() const { return m_backgroundLayer; }
    bool isTransitionRunning() const;
    KXFileInfoPtr waitingFileInfo() const { return m_waitingFileInfo; }

    KXNormalButton *playBackButton() const { return m_playBackButton; }
    KXNormalButton *previousButton() const { return m_previousButton; }
    KXNormalButton *nextButton() const { return m_nextButton; }
    KXNormalButton *settingButton() const { return m_settingButton; }
    KXNormalButton *closeButton() const { return m_closeButton; }
    KXNormalButton *proposalListButton() const { return m_proposalListButton; }

    // The organiser has rebuilt its lists: they are read again.
    void endCreateWorkList() override { loadCache(); }
    void didFinishImageLoading(KXImageListManager *manager) override;
    void didFinishWorkLoading(KXWorkListManager *manager) override;
    void didFinishUpdateImageLoading(KXImageListManager *manager, const KXFileInfoPtr &fileInfo) override;
    void didFinishUpdateWorkLoading(KXWorkListManager *manager, const KXFileInfoPtr &fileInfo) override;

    // platform::WindowDelegate
    void windowWillClose(platform::Window *window) override;
    // platform::ActionTarget
    bool performAction(const QByteArray &action, QObject *sender) override;

private:
    void loadWindow();
    void setPlayButtonPlaying(bool playing);
    void stepIndex(bool forward);
    bool step(bool forward);
    bool isShowable(qint32 playMode, const KXPlayPosition &position) const;
    void listShown();
    bool moveToFirstShowableItem();
    void showWaitingImage(const KXFileInfoPtr &fileInfo);
    // Picture area.
    void updateImageInitialSetting();
    void updateTransitionSetting(qint32 type, bool enableCrossFade);
    KXViewerImageLayer *newImageLayer(const KXFileInfoPtr &fileInfo) const;
    void replaceImageLayer(KXViewerImageLayer *layer, bool animated);
    void stopTransition();

    // Window.
    platform::Window *m_window = nullptr;
    KXViewerBaseView *m_view = nullptr;
    KXNormalButton *m_playBackButton = nullptr;
    KXNormalButton *m_previousButton = nullptr;
    KXNormalButton *m_nextButton = nullptr;
    KXNormalButton *m_settingButton = nullptr;
    KXNormalButton *m_closeButton = nullptr;
    KXNormalButton *m_proposalListButton = nullptr;
    bool m_observingScreens = false;

    // Layers (owned by the tree).
    platform::ViewNode *m_rootLayer = nullptr;
    platform::ViewNode *m_backgroundLayer = nullptr;
    platform::ViewNode *m_imageBaseLayer = nullptr;
    KXViewerImageLayer *m_currentImageLayer = nullptr;
    platform::ViewNode *m_mouseOverMaskLayer = nullptr;
    KXViewerImageLayer *m_indicatorLayer = nullptr;
    bool m_layersBuilt = false;

    // The transition as loadSetting() and every zoom or pan set it.
    struct Transition
    {
        qint32 type = FadeTransition;
        bool crossFade = true;
        QPointF panOffset;
    };
    Transition m_transition;
    QPointer<platform::Animator> m_transitionAnimator;
    QPointer<platform::Animator> m_blackOutAnimator;
    QPointer<platform::Animator> m_indicatorAnimator;

    // Show state.
    KXPlayPosition m_position;
    qint32 m_playMode = 0;
    qint32 m_transitionType = FadeTransition;
    KXNSImageCategory::Gravity m_gravityResize = KXNSImageCategory::Gravity::ResizeAspectFill;
    qint32 m_slideSpeedType = 0;
    bool m_play = false;
    QPointer<platform::Timer> m_timer;
    bool m_startup = false;
    bool m_cache = false;
    qint32 m_workImageMouseroverState = 0;
    KXFileInfoPtr m_waitingFileInfo;
    bool m_waitingAnimation = true;
    bool m_mouseOver = false;
    bool m_blackOut = false;
    qint32 m_listLoadState = 0;
    bool m_checkShowNoImageError = false;
    bool m_isNoPlayImage = true;
    bool m_isPlayWhenOpenListViewer = false;
    bool m_workImageViewerDisabled = false;
    std::optional<KXViewerIndexMdl> m_prevIndexModel;
    QPointer<platform::Timer> m_prevIndexMouseoverTimer;
};

} // namespace exhibo
