#pragma once

#include "EcoMonitor/KXEcoMonitorWinModel.h"

#include "Platform/ActionTarget.h"
#include "Platform/WindowDelegate.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class KXClearWindow;
class KXEcoMonitorGraphView;
class KXEcoMonitorNumView;
class KXEcoMonitorRulerView;
class KXEcoMovableImageView;
class KXNormalButton;
class LCManagerInterface;
class QDialog;

namespace platform {
class TextField;
class Window;
}

// The eco monitor: the paper the selected printer saved by printing on both sides (printing,
// copying, other jobs) and the CO2 this avoided, read from the printer's counters through the
// printer information plug-in and remembered per print queue. One controller exists from the
// first open until its window closes or an open fails.
class KXEcoMonitorWinCtrl : public QObject, public platform::ActionTarget, public platform::WindowDelegate
{
public:
    // Makes the printer information plug-in's manager for one reading; null when it cannot.
    using ManagerFactory = std::function<std::unique_ptr<LCManagerInterface>()>;

    // The bars of one half, in the order print, copy, other.
    struct Half
    {
        platform::TextField *title = nullptr;
        platform::TextField *unit = nullptr;
        KXEcoMonitorNumView *numberView = nullptr;
        std::array<KXEcoMonitorGraphView *, 3> graphs{};
        std::array<platform::TextField *, 3> topLabels{};
        std::array<platform::TextField *, 3> labels{};
        KXEcoMonitorRulerView *ruler = nullptr;
    };

    static KXEcoMonitorWinCtrl *shareController();
    // The controller while one exists; null otherwise.
    static KXEcoMonitorWinCtrl *existingController();
    static void closeWindow();
    static bool isShowWindow();
    // The plug-in's manager by default; an empty factory restores it.
    static void setManagerFactory(ManagerFactory factory);

    static void clearEcoMonitorSetting();
    // The failure alert "LOCAL0552", run modally.
    static void showAlertAtSettingPaperSavingValue();
    // Where a bar's top label goes: ratio condition / max (0 without a maximum, 1 at most) of the
    // graph's height above its bottom, plus 3.
    static double graphTopLabelY(const QRectF &graphFrame, int32_t condition, int32_t max);

    ~KXEcoMonitorWinCtrl() override;

    void showEcoMonitorWindow();
    bool checkDeviceChanged() const;
    bool settingPaperSavingValue();
    bool settingPaperSavingValueFromDevice();
    void savePaperSavingValue() const;
    void updateGraphScreen();
    void loadWindowPosition();

    void closeButton();
    void updateButton();
    void aboutStandardButton();
    void aboutStandardOkButton();

    platform::Window *window() const;
    KXEcoMonitorWinModel &ecoMonitorWinModel() { return m_ecoMonitorWinModel; }
    const Half &paperSaving() const { return m_paperSaving; }
    const Half &co2Reduction() const { return m_co2Reduction; }
    KXNormalButton *closeButtonView() const { return m_closeButton; }
    KXNormalButton *updateButtonView() const { return m_updateButton; }
    KXNormalButton *aboutStandardButtonView() const { return m_aboutStandardButton; }
    KXEcoMovableImageView *backgroundView() const { return m_backgroundImageView; }
    QDialog *aboutStandardPanel() const { return m_aboutStandardPanel.get(); }

    bool performAction(const QByteArray &action, QObject *sender) override;
    void windowWillClose(platform::Window *window) override;

private:
    KXEcoMonitorWinCtrl();
    void loadWindow();
    void setupGraphScreen();
    Half makeHalf(double graphX, double numberX, double titleX, double unitX, double rulerX, const QColor &color,
                  const char *titleKey, const char *unitKey);
    void loadAboutStandardPanel();
    void moveGraphTopLabel(platform::TextField *label, const KXEcoMonitorGraphView *graph);
    void showHalf(const Half &half, const std::array<int32_t, 3> &values, int32_t total, int32_t max);
    bool settingPaperSavingValueFromDefaults();
    static void releaseController();

    KXEcoMonitorWinModel m_ecoMonitorWinModel;
    std::unique_ptr<KXClearWindow> m_window;
    std::unique_ptr<QDialog> m_aboutStandardPanel;
    KXEcoMovableImageView *m_backgroundImageView = nullptr;
    KXNormalButton *m_aboutStandardButton = nullptr;
    KXNormalButton *m_updateButton = nullptr;
    KXNormalButton *m_closeButton = nullptr;
    platform::TextField *m_windowTitleLabel = nullptr;
    Half m_paperSaving;
    Half m_co2Reduction;
};
