#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

// The floating "connecting" window shown while the printer is read (mode 0) or the online photo
// service is asked (mode 1). In mode 1 it stays up at least one second, so that it can be read;
// in mode 0 it closes as soon as it is told to.
class KXConnectingWinCtrl : public QObject
{
public:
    enum Mode { PrinterMode = 0, NetworkMode = 1 };
    static constexpr qint64 minimumNetworkShowMs = 1000;

    // Where the minimum showing time is measured and waited for; tests install their own.
    struct Clock
    {
        std::function<qint64()> now;            // milliseconds, monotonic
        std::function<void(qint64 ms)> wait;    // blocks input, keeps painting
    };

    // A new controller that deletes itself after closeMessage().
    static KXConnectingWinCtrl *controllerWithMode(int mode);
    // An empty clock restores the real one.
    static void setClock(Clock clock);
    // How long closeMessage() still waits after a showing of that mode that began at shownAt.
    static qint64 remainingShowTime(int mode, qint64 shownAt, qint64 now);

    ~KXConnectingWinCtrl() override;

    int mode() const { return m_mode; }
    // When showMessage() was called (the clock's milliseconds), -1 before.
    qint64 shownDate() const { return m_shownDate; }
    QWidget *window() const { return m_window.get(); }

    void showMessage();
    void closeMessage();

private:
    explicit KXConnectingWinCtrl(int mode);
    void loadWindow();

    int m_mode;
    qint64 m_shownDate = -1;
    std::unique_ptr<QWidget> m_window;
};
