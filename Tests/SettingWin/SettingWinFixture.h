#pragma once

#include "Tests/Data/DataFixture.h"

#include "KuB/KXKuBManager.h"

#include <QString>
#include <QTimer>

#include <functional>

class QPushButton;
class QWidget;

// The data fixture's devices and catalogue, plus what the settings window works with:
//   printers  Q_P200 (SFP), Q_M500 (MFP), Q_OTHER (no model file), and the MFP "Morva N-700" as
//             Q_N700_USB and Q_N700_NET (a network printer), once startPrinters() ran;
//   scanners  the discovered "N-700" over the network and locally (model file N-1, MFP);
//   regions   the residence list of the region tests (asia: JP, SG, Others; eu: DE, SG, Others; na),
//             stored region asia/JP, and the root helper for the installation record;
//   login     the photo service's login list of the bundle and a stored login with its access flag.
class SettingWinFixture : public DataFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    ::testing::AssertionResult startPrinters();
    QString storedString(const QString &key) const;
    // Runs the event loop until no modal window is up.
    static void waitForNoModal();

    class KuB : public KXKuBManager
    {
    public:
        void getUserId(QString *, QString *, bool *access, bool *) const override
        {
            if (access)
                *access = accessFlag;
        }
        bool accessFlag = false;
    };
    KuB m_kuB;
};

// Once a modal window (the named one, any for an empty name) is up, hands it to act(); shown()
// tells whether one came up. Polling stops when the object goes.
class WhenModal
{
public:
    explicit WhenModal(std::function<void(QWidget *)> act, const QString &name = QString());
    bool shown() const { return m_shown; }

private:
    void poll();

    std::function<void(QWidget *)> m_act;
    QString m_name;
    QTimer m_timer;
    bool m_shown = false;
    int m_polls = 0;
};

QPushButton *buttonNamed(QWidget *window, const QString &name);
