#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAnimationGroup;

namespace platform {

class Animator;

// Animators run one after another or side by side on Qt's animation groups, with pauses in a
// sequence: a cross-fade through black is a fade-out, a pause and a fade-in. Each animator takes
// its start values when its own part begins and reports its own end; the group reports the end of
// the whole. Animators stay owned by the caller and are not started on their own while grouped.
class AnimationGroup : public QObject
{
public:
    enum Kind { Sequential, Parallel };

    explicit AnimationGroup(Kind kind, QObject *parent = nullptr);
    ~AnimationGroup() override;

    Kind kind() const { return m_kind; }
    void addAnimator(Animator *animator);
    // A pause of a sequence; ignored in a parallel group.
    void addPause(int ms);
    void setEndHandler(std::function<void(bool finished)> handler) { m_didStop = std::move(handler); }

    void start();
    // Leaves every target where it is; the running animators and the group report unfinished ends.
    void stop();
    bool isAnimating() const { return m_running; }

private:
    void end(bool finished);

    Kind m_kind;
    QAnimationGroup *m_group;
    QList<QPointer<Animator>> m_animators;
    std::function<void(bool finished)> m_didStop;
    bool m_running = false;
};

} // namespace platform
