/*
 * Builds a small frameless window with a busy bar and controls how long it stays visible. Showing
 * records the clock's time; closing works out what is left of the minimum, waits that long, then
 * hides the window and schedules the controller's own deletion. Both readings come from one
 * replaceable process-wide clock, so it should not be swapped while a window is showing.
 */
#include "KuB/KXConnectingWinCtrl.h"

#include "Platform/Bundle.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

KXConnectingWinCtrl::Clock realClock()
{
    // Started once and shared by each real clock, so readings stay comparable even after the clock
    // has been replaced and restored.
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return {[] { return started.elapsed(); },
            [](qint64 ms) {
                // A nested loop that still paints and serves timers, but takes no input.
                QEventLoop loop;
                // Tied to the loop, so the timer cannot fire into a loop that is gone.
                QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
                loop.exec(QEventLoop::ExcludeUserInputEvents);
            }};
}

KXConnectingWinCtrl::Clock &currentClock()
{
    static KXConnectingWinCtrl::Clock current = realClock();
    return current;
}

QString localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

} // namespace

KXConnectingWinCtrl *KXConnectingWinCtrl::controllerWithMode(int mode)
{
    return new KXConnectingWinCtrl(mode);
}

void KXConnectingWinCtrl::setClock(Clock replacement)
{
    // Both functions are needed; a clock lacking either one counts as empty.
    currentClock() = replacement.now && replacement.wait ? std::move(replacement) : realClock();
}

qint64 KXConnectingWinCtrl::remainingShowTime(int mode, qint64 shownAt, qint64 now)
{
    // A negative start means the window was never shown, so there is nothing to wait for.
    if (mode != NetworkMode || shownAt < 0)
        return 0;
    // Shown at 5000 and closed at 5300 leaves 700 ms; closed at 6200 the difference is -200, which
    // becomes 0.
    return std::max<qint64>(0, shownAt + minimumNetworkShowMs - now);
}

KXConnectingWinCtrl::KXConnectingWinCtrl(int mode) : m_mode(mode)
{
    loadWindow();
}

KXConnectingWinCtrl::~KXConnectingWinCtrl() = default;

void KXConnectingWinCtrl::loadWindow()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_window->setObjectName(QStringLiteral("ConnectingWin"));
    // Keeps the keyboard focus where it was when the window appears.
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(m_window.get());
    auto *title = new QLabel(m_window.get());
    title->setObjectName(QStringLiteral("LOCAL0086"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *message = new QLabel(m_window.get());
    message->setObjectName(QStringLiteral("LOCAL0087"));
    // Texts only for the two known modes.
    if (m_mode == PrinterMode || m_mode == NetworkMode) {
        title->setText(localized("LOCAL200_Com_Name2"));
        message->setText(localized(m_mode == NetworkMode ? "LOCAL0087" : "LOCAL0074"));
    }
    auto *busy = new QProgressBar(m_window.get());
    // An empty range makes the bar run as a busy indicator, as the progress is unknown.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addWidget(busy);
    m_window->setMinimumWidth(320);
    m_window->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void KXConnectingWinCtrl::showMessage()
{
    m_window->show();
    m_window->raise();
    m_shownDate = currentClock().now();
}

void KXConnectingWinCtrl::closeMessage()
{
    // This blocks the caller, but timers and other events still run during the wait, so state may
    // change before it returns.
    const qint64 remaining = remainingShowTime(m_mode, m_shownDate, currentClock().now());
    if (remaining > 0)
        currentClock().wait(remaining);
    m_window->close();
    // Deletion waits for the event loop, so the controller survives this call; callers must drop
    // their pointer afterwards.
    deleteLater();
}
