/*
 * Runs the eco monitor window. Opening it first drops values that belong to another print queue,
 * then reads the printer's counters through the manager, falling back to the values stored
 * earlier, and finally feeds the model's paper and CO2 figures to two like halves of bars, ruler
 * and counter. One shared controller exists at a time, made on demand and released when the window
 * closes or cannot open. Buttons reach their methods by action name through performAction, whose
 * strings must match those set in the layout code.
 */
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"

#include "Define/KXDefine.h"
#include "DeviceUtility/KXLCPlugIn.h"
#include "EcoMonitor/KXEcoMonitorGraphView.h"
#include "EcoMonitor/KXEcoMonitorNumView.h"
#include "EcoMonitor/KXEcoMonitorRulerView.h"
#include "EcoMonitor/KXEcoMovableImageView.h"
#include "KuB/KXConnectingWinCtrl.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MainWin/KXClearWindow.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"
#include "Platform/TextAttributes.h"
#include "Platform/TextField.h"
#include "Platform/TextFieldCell.h"
#include "Platform/UserDefaults.h"
#include "Source/MVKLC/LCManagerInterface.h"

#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Owned by hand: shareController creates the object and releaseController schedules its deletion.
KXEcoMonitorWinCtrl *s_sharedController = nullptr;

// The error used when the printer opened but not one counter could be read; here it matters only
// that it is not 0.
constexpr uint32_t kReadError = 0x20070010;
// The counters asked for: printed, copied and other sheets, each first in all and then on both sides.
constexpr std::array<uint32_t, 6> kCounterTypes = {1, 2, 15, 49, 50, 63};

const QColor kTextGrey(160, 160, 160);
const QColor kPaperColor(120, 230, 140);
const QColor kCo2Color(160, 214, 232);
constexpr std::array<double, 3> kBarOffsets = {0, 65, 130};

KXEcoMonitorWinCtrl::ManagerFactory &managerFactory()
{
    // Starts as the plug-in's factory, so readings work without setManagerFactory having been
    // called.
    static KXEcoMonitorWinCtrl::ManagerFactory factory = &KXLCPlugIn::createManager;
    return factory;
}

platform::UserDefaults &defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

platform::TextField *label(const QRectF &frame, const QString &text, unsigned alignment, double fontSize = 12)
{
    auto *field = new platform::TextField(frame);
    platform::TextAttributes attributes;
    attributes.font = platform::TextAttributes::systemFont(fontSize);
    attributes.alignment = alignment;
    attributes.foregroundColor = kTextGrey;
    field->cell()->setAttributes(attributes);
    field->setStringValue(text);
    return field;
}

KXNormalButton *textButton(const QRectF &frame, const QString &text, unsigned alignment, const QByteArray &action,
                           QObject *target)
{
    auto *button = new KXNormalButton(frame);
    button->setText(text);
    button->setTextFrame(button->bounds());
    button->setTextFontSize(12);
    button->setTextAlignment(alignment);
    button->setTextColor(kTextGrey);
    button->setPushTextColor(kTextGrey);
    button->setAltTextColor(Qt::white);
    button->setTarget(target);
    button->setAction(action);
    return button;
}

// A stored paper value: a number under its key.
std::optional<qint64> storedValue(const QString &key)
{
    const QVariant value = defaults().objectForKey(key);
    // Any other type, a string of digits included, counts as no stored value.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

// The 32-bit difference of two counters, taken modulo 2^32 so that it never overflows.
int32_t counterDifference(int32_t later, int32_t earlier)
{
    // Signed overflow is undefined in C++, hence the unsigned subtraction: from 2147483647 to a
    // counter wrapped to -2147483648 the difference is 1.
    return int32_t(uint32_t(later) - uint32_t(earlier));
}

} // namespace

KXEcoMonitorWinCtrl *KXEcoMonitorWinCtrl::shareController()
{
    if (!s_sharedController)
        s_sharedController = new KXEcoMonitorWinCtrl;
    return s_sharedController;
}

KXEcoMonitorWinCtrl *KXEcoMonitorWinCtrl::existingController()
{
    return s_sharedController;
}

void KXEcoMonitorWinCtrl::closeWindow()
{
    // Goes by the existing pointer, so closing never creates a controller and its window.
    if (s_sharedController)
        s_sharedController->m_window->close();
}

bool KXEcoMonitorWinCtrl::isShowWindow()
{
    return s_sharedController && s_sharedController->m_window->isVisible();
}

void KXEcoMonitorWinCtrl::setManagerFactory(ManagerFactory factory)
{
    // An empty factory restores the plug-in's own, so the stored function can be called without a
    // test.
    managerFactory() = factory ? std::move(factory) : ManagerFactory(&KXLCPlugIn::createManager);
}

void KXEcoMonitorWinCtrl::releaseController()
{
    if (KXEcoMonitorWinCtrl *controller = s_sharedController) {
        // The pointer is cleared at once, so the next shareController makes a new controller.
        // Deletion waits for the event loop because this is called from the controller's own
        // methods, which are still running.
        s_sharedController = nullptr;
        controller->deleteLater();
    }
}

KXEcoMonitorWinCtrl::KXEcoMonitorWinCtrl()
{
    loadWindow();
}

KXEcoMonitorWinCtrl::~KXEcoMonitorWinCtrl()
{
    // By the time of the deferred deletion a newer controller may be the shared one; clearing
    // without this test would lose it.
    if (s_sharedController == this)
        s_sharedController = nullptr;
}

platform::Window *KXEcoMonitorWinCtrl::window() const
{
    return m_window.get();
}

// --- Opening and reading ---------------------------------------------------------------------

void KXEcoMonitorWinCtrl::showEcoMonitorWindow()
{
    // A window already open only comes to the front; its figures are not read again.
    if (m_window->isVisible()) {
        m_window->makeKeyAndOrderFront();
        return;
    }
    // Must come before the values are fetched: otherwise a failed reading would fall back to the
    // numbers of the printer selected before.
    if (checkDeviceChanged())
        clearEcoMonitorSetting();
    if (!settingPaperSavingValue()) {
        showAlertAtSettingPaperSavingValue();
        // The window was never shown, so no closing will release the controller. A caller must not
        // keep its pointer after this call.
        releaseController();
        return;
    }
    // Placed while still hidden, since loadWindowPosition restores the saved position only for a
    // window that is not visible.
    loadWindowPosition();
    m_window->makeKeyAndOrderFront();
    updateGraphScreen();
}

bool KXEcoMonitorWinCtrl::checkDeviceChanged() const
{
    const QString queue = defaults().stringForKey(KXPrinterQueueNamePrefKey);
    const QString stored = defaults().stringForKey(KXEcoMonitorPrinterQueueNamePrefKey);
    // A missing name on either side counts as a change. With no printer selected the stored values
    // are therefore cleared, both sources fail and the alert appears.
    return queue.isEmpty() || stored.isEmpty() || queue != stored;
}

void KXEcoMonitorWinCtrl::clearEcoMonitorSetting()
{
    platform::UserDefaults &prefs = defaults();
    for (const QString &key : {KXEcoMonitorPrinterQueueNamePrefKey, KXEcoMonitorPrintNumPrefKey,
                               KXEcoMonitorCopyNumPrefKey, KXEcoMonitorEtcNumPrefKey})
        prefs.removeObjectForKey(key);
    const QString queue = prefs.stringForKey(KXPrinterQueueNamePrefKey);
    // Records whose values are stored from now on, so the next check finds equal names. Without a
    // selected queue the key stays absent and the next check reports a change again.
    if (!queue.isEmpty())
        prefs.setObject(KXEcoMonitorPrinterQueueNamePrefKey, queue);
    prefs.synchronize();
}

bool KXEcoMonitorWinCtrl::settingPaperSavingValue()
{
    // The device comes first and saves what it reads; the stored values are used only when that
    // reading fails.
    return settingPaperSavingValueFromDevice() || settingPaperSavingValueFromDefaults();
}

bool KXEcoMonitorWinCtrl::settingPaperSavingValueFromDefaults()
{
    const auto print = storedValue(KXEcoMonitorPrintNumPrefKey);
    const auto copy = storedValue(KXEcoMonitorCopyNumPrefKey);
    const auto etc = storedValue(KXEcoMonitorEtcNumPrefKey);
    // Tested before the model is touched, so an incomplete set leaves its values as they were.
    if (!print || !copy || !etc)
        return false;
    m_ecoMonitorWinModel.setPaperSavingPrintValue(*print);
    m_ecoMonitorWinModel.setPaperSavingCopyValue(*copy);
    m_ecoMonitorWinModel.setPaperSavingEtcValue(*etc);
    return true;
}

bool KXEcoMonitorWinCtrl::settingPaperSavingValueFromDevice()
{
    const QString queue = defaults().stringForKey(KXPrinterQueueNamePrefKey);
    if (queue.isEmpty())
        return false;
    // Created before the message is shown, so a plug-in that cannot be loaded puts nothing on the
    // screen.
    std::unique_ptr<LCManagerInterface> manager = managerFactory()();
    if (!manager)
        return false;
    KXConnectingWinCtrl *connecting = KXConnectingWinCtrl::controllerWithMode(KXConnectingWinCtrl::PrinterMode);
    connecting->showMessage();

    std::array<int32_t, kCounterTypes.size()> counts{};
    void *printer = manager->LCOpenPrinter(queue);
    // Whether opening succeeded is judged by this error alone; the returned handle is not tested.
    uint32_t error = manager->LCGetLastError();
    if (error == 0) {
        bool any = false;
        for (size_t i = 0; i < kCounterTypes.size(); ++i)
            any = manager->LCGetDuplexPrintCount(printer, kCounterTypes[i], &counts[i]) || any;
        if (!any)
            error = kReadError;
    }
    // Runs on failure too. The printer is closed before its manager is destroyed, and the message
    // is taken down before the error return, so it cannot stay on the screen.
    manager->LCClosePrinter(printer);
    manager.reset();
    connecting->closeMessage();
    if (error != 0)
        return false;

    // Entries i and i + 3 of the counter types belong together: with counts[0] = 100 and counts[3]
    // = 130 the print value is 30. Reordering the type list would change what is subtracted.
    m_ecoMonitorWinModel.setPaperSavingPrintValue(counterDifference(counts[3], counts[0]));
    m_ecoMonitorWinModel.setPaperSavingCopyValue(counterDifference(counts[4], counts[1]));
    m_ecoMonitorWinModel.setPaperSavingEtcValue(counterDifference(counts[5], counts[2]));
    // Stored at once, so a later reading that fails can fall back to these values.
    savePaperSavingValue();
    return true;
}

void KXEcoMonitorWinCtrl::savePaperSavingValue() const
{
    platform::UserDefaults &prefs = defaults();
    // These are the keys settingPaperSavingValueFromDefaults reads, and it needs all three of
    // them.
    prefs.setInteger(KXEcoMonitorPrintNumPrefKey, m_ecoMonitorWinModel.paperSavingPrintValue());
    prefs.setInteger(KXEcoMonitorCopyNumPrefKey, m_ecoMonitorWinModel.paperSavingCopyValue());
    prefs.setInteger(KXEcoMonitorEtcNumPrefKey, m_ecoMonitorWinModel.paperSavingEtcValue());
    prefs.synchronize();
}

void KXEcoMonitorWinCtrl::showAlertAtSettingPaperSavingValue()
{
    QMessageBox alert;
    alert.setObjectName(QStringLiteral("EcoMonitorAlert"));
    alert.setIcon(QMessageBox::Information);
    alert.setText(localized("LOCAL200_Com_Name2"));
    alert.setInformativeText(localized("LOCAL0552"));
    alert.addButton(localized("LOCAL200_Com_OK"), QMessageBox::AcceptRole);
    // Lives until the function returns and so covers the whole of exec.
    platform::ModalSession session;
    alert.exec();
}

// --- Drawing ---------------------------------------------------------------------------------

double KXEcoMonitorWinCtrl::graphTopLabelY(const QRectF &graphFrame, int32_t condition, int32_t max)
{
    // A maximum of 0 would divide by zero, and the cap keeps the label from rising past the top of
    // the graph.
    const float ratio = max == 0 ? 0.0f : std::min(float(condition) / float(max), 1.0f);
    // For the frame at y 135 with height 125, 50 of 100 gives 135 + 62.5 + 3 = 200.5; a full bar
    // gives 263.
    return graphFrame.y() + ratio * graphFrame.height() + 3;
}

void KXEcoMonitorWinCtrl::moveGraphTopLabel(platform::TextField *label, const KXEcoMonitorGraphView *graph)
{
    QRectF frame = label->frame();
    // moveTop sets the rectangle's y and keeps its size; y grows upwards in this layout, so that
    // is the label's lower edge.
    frame.moveTop(graphTopLabelY(graph->frame(), graph->conditionValue(), graph->maxValue()));
    label->setFrame(frame);
}

// The values must come in the order of the bars: print, copy, other.
void KXEcoMonitorWinCtrl::showHalf(const Half &half, const std::array<int32_t, 3> &values, int32_t total, int32_t max)
{
    half.numberView->updateNumber(uint32_t(total));
    for (size_t bar = 0; bar < 3; ++bar) {
        half.graphs[bar]->setConditionValue(values[bar]);
        half.graphs[bar]->setMaxValue(max);
        // Reads condition and maximum back from the graph, so both must be set before it.
        moveGraphTopLabel(half.topLabels[bar], half.graphs[bar]);
        half.topLabels[bar]->setStringValue(QString::number(values[bar]));
    }
    // The ruler shares the bars' maximum; otherwise its figures would not fit their heights.
    half.ruler->setMaxValue(max);
}

void KXEcoMonitorWinCtrl::updateGraphScreen()
{
    const KXEcoMonitorWinModel &model = m_ecoMonitorWinModel;
    showHalf(m_paperSaving, {model.paperSavingPrintValue(), model.paperSavingCopyValue(), model.paperSavingEtcValue()},
             model.paperSavingTotalValue(), model.paperSavingMaxValue());
    showHalf(m_co2Reduction,
             {model.co2ReductionPrintValue(), model.co2ReductionCopyValue(), model.co2ReductionEtcValue()},
             model.co2ReductionTotalValue(), model.co2ReductionMaxValue());
    m_window->contentView()->setNeedsDisplay();
}

void KXEcoMonitorWinCtrl::loadWindowPosition()
{
    if (m_window->isVisible()) {
        // A visible window keeps its place and is only moved as far as the screen requires.
        m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(m_window->frame(), m_window->screen()), true);
        return;
    }
    const QVariant saved = defaults().objectForKey(KXEcoMonitorWindowFramePrefKey);
    // A missing value, one that is not a string or one that cannot be parsed leaves this empty,
    // and the window is then centred on the mouse pointer.
    const std::optional<QRectF> savedFrame = saved.typeId() == QMetaType::QString
                                                 ? KXLauncherCtrl::rectFromSavedFrameString(saved.toString())
                                                 : std::nullopt;
    QRectF frame = m_window->frame();
    if (savedFrame)
        frame.moveTopLeft(savedFrame->topLeft());
    else
        frame.moveCenter(platform::Screens::fromQt(QPointF(QCursor::pos())));
    // A saved position may lie outside the present screen, for example after a change of displays.
    m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(frame, m_window->screen()), true);
}

// --- Buttons ---------------------------------------------------------------------------------

void KXEcoMonitorWinCtrl::closeButton()
{
    savePaperSavingValue();
    m_window->close();
}

void KXEcoMonitorWinCtrl::updateButton()
{
    // When neither source has values, the window stays open with the figures it already shows.
    if (settingPaperSavingValue())
        updateGraphScreen();
    else
        showAlertAtSettingPaperSavingValue();
}

void KXEcoMonitorWinCtrl::aboutStandardButton()
{
    QDialog *panel = m_aboutStandardPanel.get();
    // Centred only when it is about to appear, so a panel the user has moved stays where it is.
    if (!panel->isVisible()) {
        // The size must be settled first, because the centring below works from the frame's width
        // and height.
        panel->adjustSize();
        QRect geometry = panel->frameGeometry();
        // The window's frame is in platform coordinates and the dialog's in Qt's, hence the
        // conversion.
        geometry.moveCenter(platform::Screens::toQt(m_window->frame()).toRect().center());
        panel->move(geometry.topLeft());
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
}

void KXEcoMonitorWinCtrl::aboutStandardOkButton()
{
    m_aboutStandardPanel->close();
}

bool KXEcoMonitorWinCtrl::performAction(const QByteArray &action, QObject *)
{
    if (action == "closeButton:")
        closeButton();
    else if (action == "updateButton:")
        updateButton();
    else if (action == "aboutStandardButton:")
        aboutStandardButton();
    else if (action == "aboutStandardOkButton:")
        aboutStandardOkButton();
    else
        return false;
    return true;
}

void KXEcoMonitorWinCtrl::windowWillClose(platform::Window *)
{
    // The frame is stored for loadWindowPosition to use at the next opening.
    defaults().setObject(KXEcoMonitorWindowFramePrefKey, m_window->stringWithSavedFrame());
    defaults().synchronize();
    m_aboutStandardPanel->close();
    // Comes last because it gives up the shared pointer and schedules this object's deletion.
    releaseController();
}

// --- Layout ----------------------------------------------------------------------------------

void KXEcoMonitorWinCtrl::loadWindow()
{
    const QImage background = KXNSImageCategory::skinImageNamed(QStringLiteral("ECO_MAIN_WINDOW_N.png"));
    // Pixels are divided by the image's ratio to get its logical size: 1690 x 856 at ratio 2 gives
    // 845 x 428, the same as the size used when the image is missing.
    const QSizeF size = background.isNull() ? QSizeF(845, 428) : QSizeF(background.size()) / background.devicePixelRatio();
    m_window = std::make_unique<KXClearWindow>(QRectF(QPointF(0, 0), size), platform::Window::Borderless,
                                               platform::Window::Buffered, false);
    m_window->setObjectName(QStringLiteral("EcoMonitorWin"));
    m_window->setWindowTitle(localized("LOCAL0514"));
    m_window->setHasShadow(false);
    m_window->setDelegate(this);
    m_backgroundImageView = new KXEcoMovableImageView(QRectF(QPointF(0, 0), size));
    m_backgroundImageView->setImage(background);
    m_window->contentView()->addSubview(m_backgroundImageView);
    // Needs the window's content view, so it can only follow the creation of the window.
    setupGraphScreen();
    loadAboutStandardPanel();
    m_window->center();
}

KXEcoMonitorWinCtrl::Half KXEcoMonitorWinCtrl::makeHalf(double graphX, double numberX, double titleX, double unitX,
                                                        double rulerX, const QColor &color, const char *titleKey,
                                                        const char *unitKey)
{
    // Only the x positions are parameters; the fixed y values keep the two halves level with each
    // other.
    platform::ViewNode *content = m_window->contentView();
    Half half;
    half.title = label(QRectF(titleX, 371, 325, 20), localized(titleKey), platform::TextAttributes::Left, 14);
    half.unit = label(QRectF(unitX, 346, 150, 20), localized("LOCAL0524") + localized(unitKey),
                      platform::TextAttributes::Left);
    half.numberView = new KXEcoMonitorNumView(QRectF(numberX, 301, 168, 40));
    // The lowest figure is 15 high, so its middle lies at 127 + 7.5 = 134.5, level with the foot
    // of the bars at 135.
    half.ruler = new KXEcoMonitorRulerView(QRectF(rulerX, 127, 60, 135));
    for (platform::ViewNode *node : std::initializer_list<platform::ViewNode *>{half.title, half.unit, half.numberView,
                                                                                half.ruler})
        content->addSubview(node);
    // The same order as the values given to showHalf, so each caption stands under its own bar.
    const std::array<const char *, 3> barKeys = {"LOCAL0525", "LOCAL0526", "LOCAL0527"};
    for (size_t bar = 0; bar < 3; ++bar) {
        // The paper half starts at 162, which puts its bars at 162, 227 and 292.
        const double x = graphX + kBarOffsets[bar];
        half.graphs[bar] = new KXEcoMonitorGraphView(QRectF(x, 135, 35, 125));
        half.graphs[bar]->setGraphicColor(color);
        // Ten units wider than the 35 wide bar on each side, so the centred text sits over its
        // middle. The text and final height come from showHalf.
        half.topLabels[bar] = label(QRectF(x - 10, 272, 55, 15), QString(), platform::TextAttributes::Center, 11);
        half.labels[bar] = label(QRectF(x - 10, 112, 55, 15), localized(barKeys[bar]), platform::TextAttributes::Center, 11);
        content->addSubview(half.graphs[bar]);
        content->addSubview(half.topLabels[bar]);
        content->addSubview(half.labels[bar]);
    }
    return half;
}

void KXEcoMonitorWinCtrl::setupGraphScreen()
{
    platform::ViewNode *content = m_window->contentView();
    m_paperSaving = makeHalf(162, 232, 77, 252, 87, kPaperColor, "LOCAL0520", "LOCAL0523");
    // Each x is 356 more than its counterpart in the paper half; move them together to keep the
    // halves alike.
    m_co2Reduction = makeHalf(518, 588, 433, 608, 443, kCo2Color, "LOCAL0521", "LOCAL0522");
    m_windowTitleLabel = label(QRectF(37, 37, 270, 20), localized("LOCAL0514"), platform::TextAttributes::Left);
    content->addSubview(m_windowTitleLabel);

    m_closeButton = new KXNormalButton(QRectF(788, 37, 20, 20));
    m_closeButton->setIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("EXHIBO_CLOSE_N.png")));
    m_closeButton->setAltIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("EXHIBO_CLOSE_R.png")));
    m_closeButton->setPushIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("EXHIBO_CLOSE_C.png")));
    m_closeButton->setIconFrame(m_closeButton->bounds());
    m_closeButton->setTarget(this);
    // The name must be spelled as in performAction, the colon included, or the click does nothing.
    m_closeButton->setAction("closeButton:");
    m_aboutStandardButton = textButton(QRectF(47, 72, 367, 20), localized("LOCAL0528"), platform::TextAttributes::Left,
                                       "aboutStandardButton:", this);
    m_updateButton = textButton(QRectF(523, 72, 275, 20), localized("LOCAL0530"), platform::TextAttributes::Right,
                                "updateButton:", this);
    content->addSubview(m_closeButton);
    content->addSubview(m_aboutStandardButton);
    content->addSubview(m_updateButton);
}

void KXEcoMonitorWinCtrl::loadAboutStandardPanel()
{
    // Has no parent widget; the unique pointer owns it, and it owns the labels and the button
    // created below.
    m_aboutStandardPanel = std::make_unique<QDialog>(nullptr, Qt::Tool);
    m_aboutStandardPanel->setObjectName(QStringLiteral("EcoAboutStandardPanel"));
    m_aboutStandardPanel->setWindowTitle(localized("LOCAL0529"));
    auto *layout = new QVBoxLayout(m_aboutStandardPanel.get());
    for (const char *key : {"LOCAL0529", "LOCAL0533", "LOCAL0534"}) {
        auto *text = new QLabel(localized(key), m_aboutStandardPanel.get());
        text->setObjectName(QString::fromLatin1(key));
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    auto *ok = new QPushButton(localized("LOCAL200_Com_OK"), m_aboutStandardPanel.get());
    ok->setObjectName(QStringLiteral("LOCAL0535"));
    ok->setDefault(true);
    // With this as the context object, Qt drops the connection when the controller is destroyed,
    // so the lambda cannot run on a deleted one.
    QObject::connect(ok, &QPushButton::clicked, this, [this] { aboutStandardOkButton(); });
    layout->addWidget(ok, 0, Qt::AlignRight);
    m_aboutStandardPanel->setMinimumWidth(420);
}
