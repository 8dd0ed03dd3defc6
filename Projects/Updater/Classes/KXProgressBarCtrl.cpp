/*
 * Shows the progress of a download in a small window whose widgets follow a model. The setters
 * change only the model; its observer then redraws the bar and the size text, so the widgets are
 * not set from elsewhere once the window is built. The controller makes itself on first request,
 * and closing the window ends it: it gives up its place as the shared one at once and is deleted
 * from the event loop. Callers should therefore fetch it anew each time instead of keeping the
 * pointer.
 */
#include "KXProgressBarCtrl.h"

#include "KXProgressBarCtrlDelegate.h"

#include "Platform/Bundle.h"
#include "Platform/Screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>

namespace updater {

namespace {

// Null before the first use and again after the window has closed, so that the next
// shareController() builds a fresh controller.
KXProgressBarCtrl *sharedController = nullptr;

// Key and the text shown when the string table has none.
struct ContentText
{
    const char *key;
    const char *fallback;
};

constexpr ContentText kContent[] = {
    {"LOCAL200_Com_Name2", "Vanto Menu"},
    {"LOCAL200_Com_Cancel", "Cancel"},
    {"LOCAL0341", "Downloading Fernly..."},
};

// The bar counts in int: large sizes are shown in kilobytes.
constexpr quint64 kBarUnit = 1024;

} // namespace

KXProgressBarCtrl *KXProgressBarCtrl::shareController()
{
    if (!sharedController)
        sharedController = new KXProgressBarCtrl;
    return sharedController;
}

KXProgressBarCtrl *KXProgressBarCtrl::existingController()
{
    return sharedController;
}

KXProgressBarCtrl::KXProgressBarCtrl()
{
    initWindowCtrl();
    awakeFromNib();
}

KXProgressBarCtrl::~KXProgressBarCtrl()
{
    // By now another controller may have taken the shared place; only this one's own entry is
    // cleared.
    if (sharedController == this)
        sharedController = nullptr;
    // The window is the parent of the label, bar and button, so they go with it. The QPointer is
    // null if the window is already gone, and deleting null does nothing.
    delete m_window;
}

void KXProgressBarCtrl::initWindowCtrl()
{
    // No close button: the window ends by Cancel or when the download does.
    m_window = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("ProgressBar"));
    m_window->setMinimumWidth(420);
    m_messageField = new QLabel(m_window);
    m_messageField->setWordWrap(true);
    m_progressBar = new QProgressBar(m_window);
    m_progressBar->setTextVisible(false);
    m_sizeTextField = new QLabel(m_window);
    m_sizeTextField->setObjectName(QStringLiteral("sizeTextField"));
    m_cancelButton = new QPushButton(m_window);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_sizeTextField, 1);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_messageField);
    layout->addWidget(m_progressBar);
    layout->addLayout(buttons);

    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButton(); });
    // Capturing this is sound because the model is a member and can't outlive the controller.
    m_model.setObserver([this] { modelDidChange(); });
}

void KXProgressBarCtrl::awakeFromNib()
{
    // The texts come first, since adjustSize() below measures the window by them, and the centring
    // in turn needs the final size.
    localize();
    reset();
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void KXProgressBarCtrl::localize()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    m_localizedCtrl.clear();
    for (const ContentText &text : kContent)
        m_localizedCtrl.insert(QLatin1String(text.key), bundle.localizedString(QLatin1String(text.key), QLatin1String(text.fallback)));
    m_window->setWindowTitle(m_localizedCtrl.value(QStringLiteral("LOCAL200_Com_Name2")).toString());
    m_messageField->setText(m_localizedCtrl.value(QStringLiteral("LOCAL0341")).toString());
    m_cancelButton->setText(m_localizedCtrl.value(QStringLiteral("LOCAL200_Com_Cancel")).toString());
}

void KXProgressBarCtrl::reset()
{
    m_model.setValue(0);
    m_model.setMinValue(0);
    m_model.setMaxValue(0);
    // A connection in use with a maximum of 0 is what makes the bar run without measure until
    // setMaxValue() brings a size.
    m_model.setIsConnection(true);
}

void KXProgressBarCtrl::openWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void KXProgressBarCtrl::closeWindow()
{
    if (m_closed)
        return;
    m_window->hide();
    windowWillClose();
}

void KXProgressBarCtrl::setMaxValue(quint64 maxValue)
{
    m_model.setMinValue(0);
    m_model.setMaxValue(qint64(maxValue));
}

void KXProgressBarCtrl::addValue(quint64 value)
{
    // Takes the length of one received piece, not the running total; a value not yet set counts as
    // 0.
    m_model.setValue(m_model.value().value_or(0) + value);
}

void KXProgressBarCtrl::setValue(quint64 value)
{
    m_model.setValue(value);
}

void KXProgressBarCtrl::cancelButton()
{
    if (m_closed)
        return;
    // The delegate is read before the window closes and told afterwards, so it finds no shared
    // controller any more when cancelProgress() runs.
    KXProgressBarCtrlDelegate *const delegate = m_delegate;
    closeWindow();
    if (delegate)
        delegate->cancelProgress();
}

void KXProgressBarCtrl::windowWillClose()
{
    // Marks the end first, so that a second closeWindow() or a late click returns early.
    m_closed = true;
    if (sharedController == this)
        sharedController = nullptr;
    // The close may come from the Cancel button's own click, so the object must survive until
    // control is back in the event loop.
    deleteLater();
}

void KXProgressBarCtrl::modelDidChange()
{
    if (!m_progressBar)
        return;
    if (m_model.isIndeterminateProgressBar()) {
        // Qt shows a busy bar when minimum and maximum are both 0.
        m_progressBar->setRange(0, 0);
    } else {
        // Turns bytes into whole kilobytes held within int: 5,000,000 bytes become 4882, and 0 or
        // less becomes 0.
        const auto scaled = [](qint64 bytes) {
            const quint64 units = bytes <= 0 ? 0 : quint64(bytes) / kBarUnit;
            return int(std::min<quint64>(units, std::numeric_limits<int>::max()));
        };
        const qint64 maximum = m_model.maxValue().value_or(0);
        // Held to the maximum, because QProgressBar ignores a value outside its range. With a
        // maximum of 2,097,152 and 3,000,000 bytes received, the range is 0 to 2048 and the bar
        // stands at 2048.
        const qint64 value = qint64(std::min<quint64>(m_model.value().value_or(0), quint64(std::max<qint64>(maximum, 0))));
        m_progressBar->setRange(scaled(m_model.minValue().value_or(0)), scaled(maximum));
        m_progressBar->setValue(scaled(value));
    }
    m_sizeTextField->setText(m_model.sizeString());
}

} // namespace updater
