/*
 * Runs a modal dialog for picking a residence and one of its areas, then stores the choice.
 * showPreferenceDialog() fills the residence pop-up, fills the area pop-up from the selected
 * residence and enters the modal session, which the buttons leave through endModal(). The steps
 * share m_isModify: filling or selecting can set it, and ok() or cancel() settles it into the
 * result the caller reads. m_running tells whether a session is still to be ended.
 */
#include "SettingWin/KXResidenceWinCtrl.h"

#include "Data/KXDataManager.h"
#include "Region/KXResidenceInfoManager.h"
#include "Region/KXUserSettingManager.h"
#include "Setting/KXInstalledInfoFileManager.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Authorization.h"
#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

// Codes for stopModal(); showPreferenceDialog() does not use the session's result, so the outcome
// is read from isModify().
constexpr int kOKCode = 0;
constexpr int kCancelCode = 1;

// One text of the window: the key it is kept under, the fallback text, and the key looked up in
// the string table. The two keys can differ, as "LOCAL0060" takes the text of "LOCAL0055".
struct ContentText
{
    const char *key;
    const char *fallback;
    const char *sourceKey;
};

constexpr ContentText kContent[] = {
    {"LOCAL0060", "Region", "LOCAL0055"},
    {"LOCAL0029", "Residence:", "LOCAL0029"},
    {"LOCAL0030", "Area:", "LOCAL0030"},
    {"LOCAL200_Com_OK", "OK", "LOCAL200_Com_OK"},
    {"LOCAL200_Com_Cancel", "Cancel", "LOCAL200_Com_Cancel"},
};

std::shared_ptr<KXResidenceInfoManager> residences()
{
    return KXDataManager::sharedManager()->residenceInfoManager();
}

QList<KXResidenceInfoPtr> residenceList()
{
    const auto manager = residences();
    // Without a manager the list is empty, which leaves both pop-ups without items and at index
    // -1.
    return manager ? manager->residenceList() : QList<KXResidenceInfoPtr>();
}

} // namespace

KXResidenceWinCtrl::KXResidenceWinCtrl()
{
    // The widgets have to exist before localize() sets their texts.
    loadWindow();
    localize();
}

KXResidenceWinCtrl::~KXResidenceWinCtrl()
{
    delete m_window;
}

void KXResidenceWinCtrl::loadWindow()
{
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("ResidenceWin"));
    m_window->setMinimumWidth(360);
    m_titleLabel = new QLabel(m_window);
    m_residenceLabel = new QLabel(m_window);
    m_areaLabel = new QLabel(m_window);
    m_residencePopUpButton = new QComboBox(m_window);
    m_residencePopUpButton->setObjectName(QStringLiteral("residencePopUpButton"));
    m_areaPopUpButton = new QComboBox(m_window);
    m_areaPopUpButton->setObjectName(QStringLiteral("areaPopUpButton"));
    m_okButton = new QPushButton(m_window);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(m_window);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(m_residenceLabel, m_residencePopUpButton);
    fields->addRow(m_areaLabel, m_areaPopUpButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_titleLabel);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // activated is emitted for choices of the user only, so the setCurrentIndex() calls made while
    // filling do not run these handlers.
    QObject::connect(m_residencePopUpButton, &QComboBox::activated, m_window, [this] { selectResidence(); });
    QObject::connect(m_areaPopUpButton, &QComboBox::activated, m_window, [this] { selectArea(); });
    QObject::connect(m_okButton, &QPushButton::clicked, m_window, [this] { ok(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_window, [this] { cancel(); });
    // Escape rejects a QDialog without a click on a button, so cancel() is called from here to end
    // the session. Outside a session there is nothing to stop, and the signal is ignored.
    QObject::connect(m_window, &QDialog::rejected, m_window, [this] {
        if (m_running)
            cancel();
    });
}

void KXResidenceWinCtrl::localize()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &text : kContent) {
        m_localizeObjCtrl.insert(QLatin1String(text.key),
                                 bundle.localizedString(QLatin1String(text.sourceKey), QLatin1String(text.fallback)));
    }
    const auto text = [this](const char *key) { return m_localizeObjCtrl.value(QLatin1String(key)).toString(); };
    m_window->setWindowTitle(text("LOCAL0060"));
    m_titleLabel->setText(text("LOCAL0060"));
    m_residenceLabel->setText(text("LOCAL0029"));
    m_areaLabel->setText(text("LOCAL0030"));
    m_okButton->setText(text("LOCAL200_Com_OK"));
    m_cancelButton->setText(text("LOCAL200_Com_Cancel"));
}

void KXResidenceWinCtrl::showPreferenceDialog()
{
    m_isModify = false;
    // The residence comes first, because areaInitialSetting() reads both the selected residence
    // and the m_isModify value left by this call.
    residenceInitialSetting();
    areaInitialSetting(true);
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    m_running = true;
    // Blocks for the whole run. After endModal() the flag is already cleared and the window
    // hidden; the next two lines do the same for a session that ended another way.
    platform::ModalSession::runModalForWindow(m_window);
    m_running = false;
    m_window->hide();
}

void KXResidenceWinCtrl::residenceInitialSetting()
{
    m_residencePopUpButton->clear();
    for (const KXResidenceInfoPtr &residence : residenceList())
        m_residencePopUpButton->addItem(residence->residenceDisplayName(), residence->residenceID());
    KXResidenceInfoPtr stored;
    if (const auto manager = residences())
        manager->getDisplayResidenceInfo(&stored, nullptr, KXUserSettingManager::residenceID(),
                                         KXUserSettingManager::areaID());
    int index = stored ? m_residencePopUpButton->findData(stored->residenceID()) : -1;
    // Unselected, the pop-up shows its first residence (or none).
    if (index < 0) {
        // Counts as a change, so that OK stores the residence shown even when the user picks
        // nothing.
        m_isModify = true;
        index = m_residencePopUpButton->count() > 0 ? 0 : -1;
    }
    m_residencePopUpButton->setCurrentIndex(index);
}

void KXResidenceWinCtrl::areaInitialSetting(bool select)
{
    m_areaPopUpButton->clear();
    const QList<KXResidenceInfoPtr> list = residenceList();
    // The index is applied to a newly fetched list, which has to be in the order that filled the
    // pop-up. The range check covers -1 and a list that has become shorter.
    const int selected = m_residencePopUpButton->currentIndex();
    const KXResidenceInfoPtr residence = selected >= 0 && selected < list.size() ? list.at(selected) : nullptr;
    if (residence) {
        for (const KXResidenceAreaInfoPtr &area : residence->areaList())
            m_areaPopUpButton->addItem(area->residenceAreaDisplayName(), area->areaID());
    }
    QString areaID = KXUserSettingManager::areaID();
    // When nothing has changed so far, the manager may name the area to show for the stored one;
    // otherwise the stored area is searched as it is.
    if (!m_isModify && residence) {
        KXResidenceAreaInfoPtr shown;
        if (const auto manager = residences())
            manager->getDisplayResidenceInfo(nullptr, &shown, residence->residenceID(), areaID);
        if (shown)
            areaID = shown->areaID();
    }
    // Unselected, the pop-up shows its first area (or none).
    int index = select && !areaID.isEmpty() ? m_areaPopUpButton->findData(areaID) : -1;
    // selectResidence() passes select as false and also ends up here, so a newly chosen residence
    // starts at its first area.
    if (index < 0) {
        m_isModify = true;
        index = m_areaPopUpButton->count() > 0 ? 0 : -1;
    }
    m_areaPopUpButton->setCurrentIndex(index);
}

void KXResidenceWinCtrl::selectResidence()
{
    // Set before the call, so that areaInitialSetting() skips the manager's lookup of the stored
    // area.
    m_isModify = true;
    areaInitialSetting(false);
}

void KXResidenceWinCtrl::selectArea()
{
    m_isModify = true;
}

void KXResidenceWinCtrl::endModal(int code)
{
    // Cleared first, so that a rejection raised while the dialog goes away cannot run cancel() and
    // reset the result of OK.
    m_running = false;
    m_window->hide();
    platform::ModalSession::stopModal(code);
}

void KXResidenceWinCtrl::ok()
{
    // Without a change nothing is written and no administrator rights are requested.
    if (m_isModify) {
        const QString areaID = m_areaPopUpButton->currentData().toString();
        const QString residenceID = m_residencePopUpButton->currentData().toString();
        // Nothing is written without a selected area.
        if (areaID.isEmpty() || residenceID.isEmpty() || !writeFile(areaID, residenceID))
            m_isModify = false;
    }
    // The dialog ends the same way after a failed write; the failure shows only as isModify()
    // being false.
    endModal(kOKCode);
}

void KXResidenceWinCtrl::cancel()
{
    // Needed even when the user touched nothing, because filling the pop-ups may have set the
    // flag.
    m_isModify = false;
    endModal(kCancelCode);
}

bool KXResidenceWinCtrl::writeFile(const QString &areaID, const QString &residenceID)
{
    if (!writeEIDFile(areaID))
        return false;
    KXUserSettingManager::saveAreaID(areaID);
    KXUserSettingManager::saveResidenceID(residenceID);
    return true;
}

bool KXResidenceWinCtrl::writeEIDFile(const QString &areaID)
{
    std::unique_ptr<platform::Authorization> rights;
    const bool authorized = KXSystemUtility::challengeAuthorize(&rights);
    const bool written = authorized && KXInstalledInfoFileManager::writeFile(rights.get(), areaID);
    // Reached after a refused challenge or a failed write too, so the rights are given back on
    // each path.
    KXSystemUtility::freeAuthorize(&rights);
    return written;
}
