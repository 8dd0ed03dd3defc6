#include "Tests/SettingWin/SettingWinFixture.h"

#include "Tests/TestSupport/EventLoopWait.h"

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "SettingWin/KXResidenceWinCtrl.h"
#include "SettingWin/KXSettingManager.h"

#include "Platform/Authorization.h"
#include "Platform/PropertyList.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

void choose(QComboBox *popUp, const QString &text)
{
    const int index = popUp->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

} // namespace

class ResidenceDialog : public SettingWinFixture
{
protected:
    QVariant recordedArea() const
    {
        return platform::PropertyList::readDictionary(m_root.path(KXInstalledInfoPath)).value("RES");
    }
    QString stored(const char *key) const { return storedString(QLatin1String(key)); }

    // Runs the dialog; act() works on it while it runs and presses a button.
    bool run(KXResidenceWinCtrl &dialog, const std::function<void(KXResidenceWinCtrl &)> &act)
    {
        WhenModal whenUp([&](QWidget *) { act(dialog); }, "ResidenceWin");
        dialog.showPreferenceDialog();
        return whenUp.shown();
    }
};

// The stored region shows; another residence shows its first area, and OK writes that area into
// the record (through the root helper) and then stores the region for the user.
TEST_F(ResidenceDialog, AnotherResidenceShowsItsFirstAreaAndOKWritesIt)
{
    KXResidenceWinCtrl dialog;
    QString shownBefore;
    ASSERT_TRUE(run(dialog, [&](KXResidenceWinCtrl &d) {
        shownBefore = d.residencePopUpButton()->currentText() + '/' + d.areaPopUpButton()->currentText();
        choose(d.residencePopUpButton(), "Europe");
        EXPECT_EQ(d.areaPopUpButton()->currentText(), "Germany");
        buttonNamed(d.window(), "okButton")->click();
    }));
    EXPECT_EQ(shownBefore, "Asia/Japan");
    EXPECT_TRUE(dialog.isModify());
    EXPECT_EQ(recordedArea(), "DE");
    EXPECT_EQ(stored("AreaID"), "DE");
    EXPECT_EQ(stored("ResidenceID"), "eu");
}

// Refused rights, Cancel, and an empty residence list: nothing written or stored, isModify NO.
TEST_F(ResidenceDialog, NothingIsStoredWithoutAWrittenRecord)
{
    const struct
    {
        const char *name;
        bool refuseRights;
        bool emptyList;
        const char *button;
    } rows[] = {
        {"rights refused", true, false, "okButton"},
        {"cancelled", false, false, "cancelButton"},
        {"empty residence list", false, true, "okButton"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(m_root.path(KXInstalledInfoPath));
        if (row.refuseRights)
            platform::Authorization::setPolkitPrograms("/bin/false", "/bin/false");
        if (row.emptyList) {
            m_root.write(KXResidenceInfoPath, "<?xml version=\"1.0\"?><residence_inf><residence_set/></residence_inf>");
            KXDataManager::sharedManager()->readResidenceInfo();
        }
        KXResidenceWinCtrl dialog;
        ASSERT_TRUE(run(dialog, [&](KXResidenceWinCtrl &d) {
            if (!row.emptyList)
                choose(d.residencePopUpButton(), "Europe");
            buttonNamed(d.window(), row.button)->click();
        }));
        EXPECT_FALSE(dialog.isModify());
        EXPECT_FALSE(recordedArea().isValid());
        EXPECT_EQ(stored("AreaID"), "JP");
        EXPECT_EQ(stored("ResidenceID"), "asia");
        platform::Authorization::setPolkitPrograms(QString(), QString());
    }
}

// A region stored from the settings window stays when the window is cancelled: the catalogue is
// rebuilt and the window shows the new region.
TEST_F(ResidenceDialog, CancellingTheSettingsWindowKeepsANewRegion)
{
    QString regionShown;
    WhenModal residence(
        [](QWidget *window) {
            choose(window->findChild<QComboBox *>("residencePopUpButton"), "Europe");
            buttonNamed(window, "okButton")->click();
        },
        "ResidenceWin");
    WhenModal settings(
        [&](QWidget *window) {
            buttonNamed(window, "residenceButton")->click(); // runs the residence dialog
            regionShown = window->findChild<QLabel *>("residenceText")->text() + '/'
                          + window->findChild<QLabel *>("areaText")->text();
            buttonNamed(window, "cancelButton")->click();
        },
        "SettingWin");
    KXSettingManager::shareManager()->openSettingWindow();
    waitForNoModal();
    EXPECT_TRUE(residence.shown());
    EXPECT_EQ(regionShown, "Europe/Germany");
    EXPECT_EQ(recordedArea(), "DE");
    EXPECT_EQ(m_notifications, 1);
}
