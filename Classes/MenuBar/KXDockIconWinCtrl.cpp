/*
 * Shows a modal dialog that offers to open the folder holding the application. Construction builds
 * the widgets first and then fills in their texts; runModalWindow() keeps the controller for one
 * modal run. The close button and the title bar both lead to QDialog::finished, which ends the
 * modal session, while opening the folder leaves the dialog up.
 */
#include "MenuBar/KXDockIconWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct ContentText
{
    const char *key;
    const char *fallback;
};

constexpr ContentText kContent[] = {
    {"LOCAL200_Com_Name2", "Vanto Menu"},
    {"LOCAL200906", "Keep Vanto Menu at hand"},
    {"LOCAL200907", "Open the folder that holds Vanto Menu and add it to your desktop's panel or favourites, "
                    "so that you can start it with one click."},
    {"LOCAL200908", "Open Folder"},
};

// One opener is shared by all controllers and created on first use, so it can be set before a
// dialog exists. While it is empty, openFolder() uses the desktop service.
KXDockIconWinCtrl::FolderOpener &folderOpener()
{
    static KXDockIconWinCtrl::FolderOpener opener;
    return opener;
}

} // namespace

KXDockIconWinCtrl::KXDockIconWinCtrl()
{
    loadWindow();
    awakeFromNib();
}

// The dialog has no parent, so it is deleted here; its labels, buttons and layouts go with it as
// its children.
KXDockIconWinCtrl::~KXDockIconWinCtrl()
{
    delete m_window;
}

void KXDockIconWinCtrl::loadWindow()
{
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setObjectName(QStringLiteral("DockIconWin"));
    m_window->setMinimumWidth(400);
    m_titleLabel = new QLabel(m_window);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_messageLabel = new QLabel(m_window);
    m_messageLabel->setWordWrap(true);
    m_openButton = new QPushButton(m_window);
    m_openButton->setObjectName(QStringLiteral("openButton"));
    // Push buttons in a QDialog are auto-default, so Enter would press this one when it has the
    // focus. Switched off, Enter goes to the default close button.
    m_openButton->setAutoDefault(false);
    m_closeButton = new QPushButton(m_window);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_openButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);
    layout->addLayout(buttons);

    // The dialog is the context object of these connections, so they end with it and the captured
    // this is not used after the destructor has deleted the dialog.
    QObject::connect(m_openButton, &QPushButton::clicked, m_window, [this] { openFolder(); });
    QObject::connect(m_closeButton, &QPushButton::clicked, m_window, [this] { close(); });
    QObject::connect(m_window, &QDialog::finished, m_window, [this] { windowWillClose(); });
}

// Needs the widgets from loadWindow(). The texts are looked up once into
// m_localizeObjectController and read back by key; a key absent from kContent would give an empty
// text.
void KXDockIconWinCtrl::awakeFromNib()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &text : kContent) {
        m_localizeObjectController.insert(QLatin1String(text.key),
                                          bundle.localizedString(QLatin1String(text.key), QLatin1String(text.fallback)));
    }
    const auto text = [this](const char *key) { return m_localizeObjectController.value(QLatin1String(key)).toString(); };
    m_window->setWindowTitle(text("LOCAL200_Com_Name2"));
    m_titleLabel->setText(text("LOCAL200906"));
    m_messageLabel->setText(text("LOCAL200907"));
    m_openButton->setText(text("LOCAL200908"));
    m_closeButton->setText(bundle.localizedString(QStringLiteral("LOCAL200_Com_OK"), QStringLiteral("OK")));
    // Sizing comes after the texts, since they decide the size, and before centring, which depends
    // on it.
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void KXDockIconWinCtrl::runModalWindow()
{
    KXDockIconWinCtrl controller;
    controller.runModal();
}

void KXDockIconWinCtrl::runModal()
{
    platform::ModalSession::runModalForWindow(m_window);
    // Hides the dialog even if the session ended without done() having closed it.
    m_window->hide();
}

// Answers the parent directory, for example /opt/apps for /opt/apps/menu. A path that is its own
// parent, such as the root, gives a null string like an empty path does, and openFolder() then
// does nothing.
QString KXDockIconWinCtrl::bundleFolder()
{
    const QString path = platform::Bundle::mainBundle().bundlePath();
    if (path.isEmpty())
        return {};
    const QString folder = QFileInfo(path).absolutePath();
    return folder == path ? QString() : folder;
}

void KXDockIconWinCtrl::setFolderOpener(FolderOpener opener)
{
    folderOpener() = std::move(opener);
}

void KXDockIconWinCtrl::openFolder()
{
    const QString folder = bundleFolder();
    if (folder.isNull())
        return;
    if (folderOpener())
        folderOpener()(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void KXDockIconWinCtrl::close()
{
    // done() hides the dialog and emits finished, so windowWillClose() runs from here as well as
    // after Escape or the title bar's close button.
    m_window->done(0);
}

void KXDockIconWinCtrl::windowWillClose()
{
    platform::ModalSession::stopModal(0);
}
