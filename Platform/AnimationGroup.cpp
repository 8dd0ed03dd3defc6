/*
 * Puts the Qt animations of several animators under one Qt group, which alone decides when each
 * part starts. Adding an animation to the group hands its ownership over, and the destructor takes
 * it back. The running flag separates a natural end, reported from the group's finished signal,
 * from a stop, which reports by itself.
 */
#include "Platform/AnimationGroup.h"

#include "Platform/Animator.h"

#include <QParallelAnimationGroup>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace platform {

AnimationGroup::AnimationGroup(Kind kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
{
    if (kind == Sequential)
        m_group = new QSequentialAnimationGroup(this);
    else
        m_group = new QParallelAnimationGroup(this);
    connect(m_group, &QAbstractAnimation::finished, this, [this] {
        if (m_running)
            end(true);
    });
}

AnimationGroup::~AnimationGroup()
{
    // The animators' Qt animations go back to them, so that they outlive the group.
    QObject::disconnect(m_group, nullptr, this, nullptr);
    m_group->stop();
    for (const QPointer<Animator> &animator : std::as_const(m_animators)) {
        if (animator && animator->m_animation)
            m_group->removeAnimation(animator->m_animation);
    }
}

void AnimationGroup::addAnimator(Animator *animator)
{
    if (!animator || m_animators.contains(animator))
        return;
    m_animators.append(animator);
    m_group->addAnimation(animator->prepare());
}

void AnimationGroup::addPause(int ms)
{
    // The cast holds because the constructor made a sequential group for this kind.
    if (m_kind == Sequential)
        static_cast<QSequentialAnimationGroup *>(m_group)->addPause(ms);
}

void AnimationGroup::start()
{
    m_group->stop();
    // Durations and curves set since the animators were added.
    for (const QPointer<Animator> &animator : std::as_const(m_animators)) {
        if (animator)
            animator->prepare();
    }
    m_running = true;
    m_group->start();
}

void AnimationGroup::stop()
{
    if (!m_running)
        return;
    // Cleared before the group stops, so that a finished signal can't be reported as a complete
    // run.
    m_running = false;
    m_group->stop();
    for (const QPointer<Animator> &animator : std::as_const(m_animators)) {
        // Parts that have already ended or not yet begun aren't animating and get no report.
        if (animator && animator->isAnimating())
            animator->end(false);
    }
    end(false);
}

void AnimationGroup::end(bool finished)
{
    m_running = false;
    // The copy keeps the callable alive if the handler installs another one.
    const auto handler = m_didStop;
    if (handler)
        handler(finished);
}

} // namespace platform
