/*
 * Builds the device-choice window once and runs it modally for each choice. The constructor
 * creates the widgets and then fills in their texts; a caller sets the items and the text key,
 * centres the window, runs it and reads the selected item. The item list and the pop-up's rows
 * stay in step, so an index into one is valid for the other. The buttons end the modal session
 * with a code, which the run reduces to OK or Cancel.
 */
#include "LaunchManager/KXSelectWinCtrl.h"

#include "Catalogue/KXDeviceInfo.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Key, text shown when the string table has none, and the key whose text it carries.
struct ContentText
{
    const char *key;
    const char *fallback;
    const char *sourceKey;
};

// The first row, for example, looks up LOCAL200_Com_Name2, falls back to "Vanto Menu" and stores
// the result under LOCAL0081, the key the window title is read by.
constexpr ContentText kContent[] = {
    {"LOCAL0081", "Vanto Menu", "LOCAL200_Com_Name2"},
    {"LOCAL0082", "Select the device to use.", "LOCAL0082"},
    {"LOCAL0083", "OK", "LOCAL200_Com_OK"},
    {"LOCAL0084", "Cancel", "LOCAL200_Com_Cancel"},
};

QString itemText(const KXDeviceInfo &device, const QString &key)
{
    if (key == QLatin1String("deviceID"))
        return device.deviceID();
    if (key == QLatin1String("type"))
        return device.type();
    // Any other key, an empty one included, shows the display name, so a further property needs
    // its own branch above.
    return device.displayName();
}

} // namespace

KXSelectWinCtrl *KXSelectWinCtrl::shareController()
{
    // Created on the first choice and kept; its window is owned here for the life of the process.
    static KXSelectWinCtrl *controller = new KXSelectWinCtrl;
    return controller;
}

KXSelectWinCtrl::KXSelectWinCtrl()
{
    // Has to come first: awakeFromNib writes into the widgets created here.
    loadWindow();
    awakeFromNib();
}

void KXSelectWinCtrl::loadWindow()
{
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("SelectWin"));
    m_window->setMinimumWidth(360);
    m_messageLabel = new QLabel(m_window);
    m_messageLabel->setWordWrap(true);
    m_popupButton = new QComboBox(m_window);
    m_popupButton->setObjectName(QStringLiteral("popupButton"));
    m_cancelButton = new QPushButton(m_window);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Push buttons in a dialog are auto-default, so a focused Cancel would take over the Return
    // key. With this off, Return stays with OK.
    m_cancelButton->setAutoDefault(false);
    m_okButton = new QPushButton(m_window);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_popupButton);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    QObject::connect(m_okButton, &QPushButton::clicked, m_window, [this] { ok(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_window, [this] { cancel(); });
}

void KXSelectWinCtrl::awakeFromNib()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &entry : kContent) {
        m_localizeObjCtrl.insert(QLatin1String(entry.key), bundle.localizedString(QLatin1String(entry.sourceKey),
                                                                                   QLatin1String(entry.fallback)));
    }
    const auto text = [this](const char *key) { return m_localizeObjCtrl.value(QLatin1String(key)).toString(); };
    m_window->setWindowTitle(text("LOCAL0081"));
    m_messageLabel->setText(text("LOCAL0082"));
    m_okButton->setText(text("LOCAL0083"));
    m_cancelButton->setText(text("LOCAL0084"));
    // Runs after the texts are set, since they decide the size that is centred.
    initialSetting();
}

void KXSelectWinCtrl::setItemArray(const QList<std::shared_ptr<KXDeviceInfo>> &items)
{
    m_items = items;
    reloadItems();
}

void KXSelectWinCtrl::setItemKey(const QString &key)
{
    m_itemKey = key;
    // Both setters rebuild the rows, so they can be called in either order.
    reloadItems();
}

void KXSelectWinCtrl::reloadItems()
{
    m_popupButton->clear();
    // A null item still gets an empty row. Skipping it would shift the later rows against m_items,
    // and selectItem would return the wrong device. The first row added after the clearing becomes
    // current, so each choice starts at the first device.
    for (const auto &item : m_items)
        m_popupButton->addItem(item ? itemText(*item, m_itemKey) : QString());
}

void KXSelectWinCtrl::initialSetting()
{
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        // A frame of 360 by 160 in an available area of 1920 by 1040 at the origin moves to (780,
        // 440). Without a main screen the window keeps its position.
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

int KXSelectWinCtrl::runModal()
{
    m_popupButton->setFocus();
    const int code = platform::ModalSession::runModalForWindow(m_window);
    m_window->hide();
    return code == OK ? OK : Cancel;
}

int KXSelectWinCtrl::selectionItemIndex() const
{
    return m_popupButton->currentIndex();
}

std::shared_ptr<KXDeviceInfo> KXSelectWinCtrl::selectItem() const
{
    const int index = selectionItemIndex();
    // An empty pop-up has index -1, which gives null.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void KXSelectWinCtrl::ok()
{
    // OK is 0 and Cancel is 1, the reverse of QDialog's Accepted 1 and Rejected 0, so the two sets
    // of codes are not interchangeable.
    platform::ModalSession::stopModal(OK);
    m_window->hide();
}

void KXSelectWinCtrl::cancel()
{
    platform::ModalSession::stopModal(Cancel);
    m_window->hide();
}

QDialog *KXSelectWinCtrl::window() const
{
    return m_window;
}

QComboBox *KXSelectWinCtrl::popupButton() const
{
    return m_popupButton;
}
