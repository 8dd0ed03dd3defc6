/*
 * Builds a small fixed-size message panel and fills its title and message from a map.
 * initWindowCtrl() creates the widgets first and then calls windowDidLoad(), which needs them to
 * set the localized texts and centre the panel. Nothing here shows the window.
 */
#include "Setting/KXMessageWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/Screens.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString kTitleKey = QStringLiteral("LOCAL200_Com_Name2");
const QString kMessageKey = QStringLiteral("LOCAL2006021");

} // namespace

KXMessageWinCtrl::~KXMessageWinCtrl()
{
    // The window has no parent to delete it; the labels are its children and go with it.
    delete m_window;
}

bool KXMessageWinCtrl::initWindowCtrl()
{
    if (m_window)
        return true;
    // The "MessageWin" resource: a small titled panel with a bold title and a message line.
    m_window = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("MessageWin"));
    m_window->setFixedSize(360, 110);
    auto *layout = new QVBoxLayout(m_window);
    m_titleLabel = new QLabel(m_window);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_messageLabel = new QLabel(m_window);
    m_messageLabel->setWordWrap(true);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);
    windowDidLoad();
    return true;
}

void KXMessageWinCtrl::windowDidLoad()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    // The string keys serve as map keys too. Content set before the window was built is replaced
    // here.
    setContent({{kTitleKey, bundle.localizedString(kTitleKey)}, {kMessageKey, bundle.localizedString(kMessageKey)}});
    if (!m_window)
        return;
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        // With an available area of 1920 by 1040 at 0, 0, a 360 by 110 frame lands at 780, 465.
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void KXMessageWinCtrl::setContent(const QVariantMap &content)
{
    // Replaces the whole map, so a key left out empties its label.
    m_content = content;
    if (m_titleLabel)
        m_titleLabel->setText(m_content.value(kTitleKey).toString());
    if (m_messageLabel)
        m_messageLabel->setText(m_content.value(kMessageKey).toString());
    if (m_window)
        m_window->setWindowTitle(m_content.value(kTitleKey).toString());
}
