// KXViewerCtrl: the picture area's layers, the four transitions and the black-out.

#include "Viewer/KXViewerCtrl.h"

#include "Others/KXExhiboDefine.h"
#include "Others/KXSystemUtility.h"
#include "SlideShow/KXViewerImageLayer.h"
#include "Viewer/KXViewerDataManager.h"

#include "Platform/Animator.h"
#include "Platform/UserDefaults.h"

#include <QRandomGenerator>
#include <QtMath>

namespace exhibo {

namespace {

using Gravity = KXNSImageCategory::Gravity;

// Adding 0.5 before the cast rounds to the nearest millisecond. A float 0.7 widens to slightly
// under 0.7, and plain truncation would give 699 instead of 700. This holds for zero and positive
// times only.
int milliseconds(double seconds)
{
    return int(seconds * 1000.0 + 0.5);
}

platform::ViewNode *imageNode(const QRectF &frame, const QString &skinName, platform::ViewNode *parent)
{
    auto *node = new platform::ViewNode(frame);
    node->setImage(KXNSImageCategory::commonImageNamed(skinName));
    parent->addSubview(node);
    return node;
}

} // namespace

// Has to run before any picture is drawn, and once only, since each call adds a fresh set of
// layers. Asking for the view builds the window if needed. The layer flag is set last, and
// updateImageWithAnimation() and blackoutImage() return early until then.
void KXViewerCtrl::initializeImageView()
{
    KXViewerBaseView *area = view();
    const QSizeF size = area ? area->frame().size() : QSizeF();
    const QRectF full(QPointF(0, 0), size);
    m_rootLayer = new platform::ViewNode(full);
    area->addSubview(m_rootLayer);
    m_backgroundLayer = imageNode(full, QString(), m_rootLayer);
    m_backgroundLayer->setImage(backgroundImage());
    m_imageBaseLayer = new platform::ViewNode(full);
    m_rootLayer->addSubview(m_imageBaseLayer);
    m_mouseOverMaskLayer = new platform::ViewNode(full);
    m_mouseOverMaskLayer->setAlphaValue(0);
    m_rootLayer->addSubview(m_mouseOverMaskLayer);
    m_indicatorLayer = new KXViewerImageLayer(QRectF(95, 60, 50, 50));
    m_indicatorLayer->setContents(KXNSImageCategory::commonImageNamed(QStringLiteral("Exhibo_LoadAnimationIcon.png")));
    m_indicatorLayer->setAlphaValue(0);
    m_rootLayer->addSubview(m_indicatorLayer);
    imageNode(QRectF(1, 1, 95, 168), QStringLiteral("Exhibo_Grass_N.png"), m_rootLayer);
    m_layersBuilt = true;
    area->setNeedsDisplay();
}

void KXViewerCtrl::loadSetting()
{
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    m_gravityResize = defaults.integerForKey(KXImageGravityTypePrefKey) == 1 ? Gravity::ResizeAspectFill
                                                                              : Gravity::ResizeAspect;
    // The cast to unsigned turns a negative stored value into a huge one, so one upper-bound test
    // rejects both sides: -1 ends up as a fade. An out-of-range speed falls back to 1, the middle
    // column, not to 0.
    const quint64 transition = quint64(defaults.integerForKey(KXTransitionTypePrefKey));
    m_transitionType = transition <= 3 ? qint32(transition) : FadeTransition;
    const quint64 speed = quint64(defaults.integerForKey(KXSlideSpeedPrefKey));
    m_slideSpeedType = speed <= 2 ? qint32(speed) : 1;
    updateTransitionSetting(m_transitionType, true);
}

// Only a pan draws a new offset; the other types leave the old one untouched because they never
// read it.
void KXViewerCtrl::updateTransitionSetting(qint32 type, bool enableCrossFade)
{
    m_transition.type = type >= FadeTransition && type <= PanTransition ? type : FadeTransition;
    m_transition.crossFade = enableCrossFade;
    if (m_transition.type == PanTransition) {
        // Two random bits pick one of four diagonals. With r = 2 the low bit is clear and the high
        // bit set, giving the offset (56, -32).
        const quint32 r = QRandomGenerator::global()->generate() & 3;
        m_transition.panOffset = QPointF(r & 1 ? -56 : 56, r & 2 ? -32 : 32);
    }
}

QImage KXViewerCtrl::backgroundImage() const
{
    const bool work = m_playMode == KXPlayPosition::WorkMode && m_workImageMouseroverState != 3;
    return KXNSImageCategory::commonImageNamed(work ? QStringLiteral("EXHIBO_BG_PROPOSIAL_N.png")
                                                    : QStringLiteral("EXHIBO_BG_NORMAL_N.png"));
}

// The end handler deletes the animator, which clears the guarded pointer, so a finished transition
// reads as not running.
bool KXViewerCtrl::isTransitionRunning() const
{
    return m_transitionAnimator && m_transitionAnimator->isAnimating();
}

void KXViewerCtrl::updateImageInitialSetting()
{
    if (m_backgroundLayer) {
        // The running black-out must stop before the alpha goes back to 1, or its next step would
        // darken the background again.
        if (m_blackOutAnimator)
            m_blackOutAnimator->stop();
        m_backgroundLayer->setImage(backgroundImage());
        m_backgroundLayer->setAlphaValue(1.0);
    }
    m_waitingFileInfo.reset();
    m_mouseOver = false;
    m_blackOut = false;
}

// Clears what the last picture left behind, finds the record for the current position, then either
// shows it through replaceImageLayer() or, if it is not loaded yet, goes dark and remembers it.
// Without a record the old picture stays.
void KXViewerCtrl::updateImageWithAnimation(bool animated)
{
    if (!m_layersBuilt)
        return;
    updateImageInitialSetting();
    KXViewerDataManager::shareManager()->updateLoadWithPosition(m_position);
    // Zoom and pan are set up anew for each picture: a pan gets a new direction, and the animated
    // flag decides whether the picture also fades in.
    if (m_transitionType == ZoomTransition || m_transitionType == PanTransition)
        updateTransitionSetting(m_transitionType, animated);
    const KXFileInfoPtr record = targetFileInfo(m_playMode, m_position);
    if (!record)
        return;
    if (record->imageLoadResult() == KXFileInfo::NotLoaded) {
        // The animation flag is kept beside the record, so the wish of this call is not lost while
        // the picture loads.
        m_waitingFileInfo = record;
        m_waitingAnimation = animated;
        animated ? blackOut() : blackOutImmediately();
        return;
    }
    KXViewerImageLayer *layer = newImageLayer(record);
    // Fade and move-in obey the animated flag, while zoom and pan obey the play state. A pan
    // during play with animated false still moves, only without fading in; a paused zoom stands
    // still even with animated true.
    const bool still = (!animated && (m_transitionType == FadeTransition || m_transitionType == MoveInTransition))
                       || ((m_transitionType == ZoomTransition || m_transitionType == PanTransition) && !m_play);
    replaceImageLayer(layer, !still);
    m_view->setNeedsDisplay();
}

// The layer belongs to nobody until replaceImageLayer() adds it to the tree. A record whose load
// ended in anything but Loaded yields a layer without contents.
KXViewerImageLayer *KXViewerCtrl::newImageLayer(const KXFileInfoPtr &fileInfo) const
{
    const QSizeF size = m_imageBaseLayer->frame().size();
    auto *layer = new KXViewerImageLayer(QRectF(2, 2, size.width() - 4, size.height() - 4));
    if (fileInfo->imageLoadResult() == KXFileInfo::Loaded) {
        // Resized once, to the area's size: the transitions then draw this bitmap.
        layer->setContents(KXNSImageCategory::resizeImage(fileInfo->imageData(), size.width(), size.height(),
                                                          m_gravityResize));
    }
    // Zoom fills the layer at all times, pan fills it during play and fits it when paused, and
    // fade and move-in keep the user's setting.
    Gravity gravity = m_gravityResize;
    if (m_transitionType == ZoomTransition || (m_transitionType == PanTransition && m_play))
        gravity = Gravity::ResizeAspectFill;
    else if (m_transitionType == PanTransition)
        gravity = Gravity::ResizeAspect;
    layer->setContentsGravity(gravity);
    return layer;
}

void KXViewerCtrl::stopTransition()
{
    // A stopped zoom or pan stays where it is.
    if (m_transitionAnimator)
        m_transitionAnimator->stop();
}

void KXViewerCtrl::replaceImageLayer(KXViewerImageLayer *layer, bool animated)
{
    // Ending the earlier transition first lets its end handler remove the picture it was leaving,
    // before the current one becomes the old one here.
    stopTransition();
    QPointer<KXViewerImageLayer> old = m_currentImageLayer;
    m_currentImageLayer = layer;
    m_imageBaseLayer->addSubview(layer);
    // May run twice for one picture, as zoom and pan call it early and the end handler calls it
    // again. The guarded pointer is null after the first delete, so the second call does nothing.
    const auto dropOld = [old] {
        if (old)
            delete old.data();
    };
    if (!animated) {
        dropOld();
        return;
    }
    const double transitionTime = transitionSpeedAtSpeedType(m_slideSpeedType, m_transitionType);
    // The extra tenth of a second keeps a zoom or pan still moving when the slide time is up.
    const double slideTime = slideSpeedAtSpeedType(m_slideSpeedType, m_transitionType) + 0.1;
    auto *animator = new platform::Animator(this);
    animator->setEasingCurve(QEasingCurve(QEasingCurve::Linear));
    QPointer<KXViewerImageLayer> target = layer;
    switch (m_transition.type) {
    case MoveInTransition: {
        const QRectF end = layer->frame();
        animator->setDuration(milliseconds(transitionTime));
        // The new picture starts just beyond the right edge: a 236 wide layer at x = 2 starts at x
        // = 242 and slides back to 2, over the old picture, which stays put until the end.
        animator->addOrigin(layer, end.topLeft() + QPointF(end.width() + 4, 0), end.topLeft());
        break;
    }
    case ZoomTransition:
    case PanTransition: {
        dropOld();
        const bool pan = m_transition.type == PanTransition;
        const QPointF offset = m_transition.panOffset;
        const bool crossFade = m_transition.crossFade;
        // The fade-in takes 1.5 seconds expressed as a share of the whole run: 0.25 for a 6 second
        // run, capped at 1 for runs shorter than the fade.
        const double fadeShare = qMin(1.0, 1.5 / slideTime);
        animator->setDuration(milliseconds(slideTime));
        animator->addStep([target, pan, offset, crossFade, fadeShare](qreal t) {
            if (!target)
                return;
            QTransform transform;
            if (pan) {
                // The path is centred on the resting place. An offset of (56, 32) moves the
                // translation from (-28, 16) to (28, -16). Translating before scaling keeps the
                // shift in unscaled units; the other way round, 28 would become 36.4.
                const QPointF at = offset * (t - 0.5);
                transform.translate(at.x(), -at.y());
                transform.scale(1.3, 1.3);
            } else {
                // Shrinks from 1.5 times to normal size, passing 1.25 halfway.
                const qreal scale = 1.5 - 0.5 * t;
                transform.scale(scale, scale);
            }
            target->setTransform(transform);
            // Starts at half opacity since the old picture is already gone. With a share of 0.25,
            // t = 0.125 gives 0.75, and from t = 0.25 on the picture is opaque.
            if (crossFade)
                target->setAlphaValue(0.5 + 0.5 * qMin<qreal>(1.0, t / fadeShare));
        });
        break;
    }
    default:
        animator->setDuration(milliseconds(transitionTime));
        animator->addAlpha(layer, 0.0, 1.0);
        if (old)
            animator->addAlpha(old, 1.0, 0.0);
        break;
    }
    // One animation per picture: the picture it leaves goes with it, once it has run or been stopped.
    animator->setEndHandler([animator, dropOld](bool) {
        dropOld();
        // Deletion is deferred because this handler is called by the animator itself.
        animator->deleteLater();
    });
    m_transitionAnimator = animator;
    animator->start();
}

void KXViewerCtrl::blackOut()
{
    unregisterPrevIndex();
    blackoutImage(true);
}

void KXViewerCtrl::blackOutImmediately()
{
    unregisterPrevIndex();
    blackoutImage(false);
}

void KXViewerCtrl::blackoutImage(bool animated)
{
    if (!m_layersBuilt)
        return;
    if (m_blackOutAnimator)
        m_blackOutAnimator->stop();
    if (!animated) {
        if (m_currentImageLayer)
            m_currentImageLayer->setAlphaValue(0);
        m_backgroundLayer->setAlphaValue(0);
        m_view->setNeedsDisplay();
        return;
    }
    auto *animator = new platform::Animator(this);
    animator->setEasingCurve(QEasingCurve(QEasingCurve::Linear));
    animator->setDuration(milliseconds(transitionSpeedAtSpeedType(m_slideSpeedType, m_transitionType)));
    // Fading from the present alpha avoids a jump to full brightness when a picture is only partly
    // visible. The layers stay in the tree; the next updateImageInitialSetting() brings the
    // background back.
    if (m_currentImageLayer)
        animator->addAlpha(m_currentImageLayer, m_currentImageLayer->alphaValue(), 0.0);
    animator->addAlpha(m_backgroundLayer, m_backgroundLayer->alphaValue(), 0.0);
    animator->setEndHandler([animator](bool) { animator->deleteLater(); });
    m_blackOutAnimator = animator;
    animator->start();
}

// ---- Wait indicator ----

void KXViewerCtrl::startWaitIndicator()
{
    if (!m_indicatorLayer)
        return;
    m_indicatorLayer->setAlphaValue(1.0);
    // A second start while it is turning only makes it visible again, so animators never pile up.
    if (m_indicatorAnimator)
        return;
    auto *animator = new platform::Animator(this);
    animator->setEasingCurve(QEasingCurve(QEasingCurve::Linear));
    animator->setDuration(1500);
    QPointer<KXViewerImageLayer> target = m_indicatorLayer;
    // A quarter turn backwards every 0.375 s, round and round.
    animator->addStep([target](qreal t) {
        // The floor makes it jump in quarter turns: t = 0.3 gives -90 degrees, and t = 1 gives
        // -360, which matches the start of the next round.
        if (target)
            target->setTransform(QTransform().rotate(-90.0 * qFloor(t * 4.0)));
    });
    animator->setEndHandler([this](bool finished) {
        // The same animator is restarted for each round, through the event queue so that it does
        // not start inside its own end handler. The pointer is tested again because
        // stopWaitIndicator() may have run in between.
        if (finished && m_indicatorAnimator)
            QMetaObject::invokeMethod(this, [this] { if (m_indicatorAnimator) m_indicatorAnimator->start(); },
                                      Qt::QueuedConnection);
    });
    m_indicatorAnimator = animator;
    animator->start();
}

void KXViewerCtrl::stopWaitIndicator()
{
    if (!isWindowVisible() || !m_indicatorLayer)
        return;
    if (m_indicatorAnimator) {
        platform::Animator *animator = m_indicatorAnimator;
        // Cleared before the stop, so the end handler finds no animator and queues no further
        // round.
        m_indicatorAnimator = nullptr;
        animator->stop();
        animator->deleteLater();
    }
    m_indicatorLayer->setTransform(QTransform());
    m_indicatorLayer->setAlphaValue(0);
}

bool KXViewerCtrl::isWaitIndicatorRunning() const
{
    return m_indicatorAnimator != nullptr;
}

} // namespace exhibo
