/*
 * Runs the real dialogs of the launch steps and checks what each answer returns, stores or
 * displays. These calls block until their window ends, so a WhenModal object is set up first; its
 * timer fires inside the dialog's own event loop, acts on the window and so lets the call return.
 * The services object under test is the base class, not the recording one of the fixture. The last
 * test needs no dialog and checks which addresses are passed on to the browser.
 */
#include "Tests/LaunchManager/LaunchFixture.h"

#include "Define/KXDefine.h"
#include "LaunchManager/KXSelectWinCtrl.h"
#include "WebService/KXSendInfoWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Workspace.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Once a modal window is up, hands it to act(), which ends it; shown() tells whether one came up.
// Polling stops when the object goes.
class WhenModal
{
public:
    // Create it just before the blocking call. Two of them waiting at once would both act on the
    // same window.
    explicit WhenModal(std::function<void(QWidget *)> act) : m_act(std::move(act))
    {
        // The lambda holds this object's address, which is sound because the timer is a member and
        // its connection ends with it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }
    bool shown() const { return m_shown; }

private:
    void poll()
    {
        QWidget *window = platform::ModalSession::modalWindow();
        if (!window || !window->isVisible()) {
            // Gives up after about two seconds, 400 polls of 5 ms. shown() then stays false, and a
            // window that comes up later is not answered.
            if (++m_polls > 400)
                m_timer.stop();
            return;
        }
        // Stopped before acting, because the action may run an event loop of its own and a further
        // poll would call it a second time.
        m_timer.stop();
        m_shown = true;
        m_act(window);
    }

    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
    bool m_shown = false;
    int m_polls = 0;
};

// Gives null if the window has no button of that object name; the callers click the result
// directly.
QPushButton *buttonNamed(QWidget *window, const QString &name)
{
    return window->findChild<QPushButton *>(name);
}

// For message boxes, whose buttons are told apart here by their text. The text must match exactly,
// and null means there is none.
QPushButton *buttonWithText(QWidget *window, const QString &text)
{
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Delivers the key straight to the window, so it works without keyboard focus. sendEvent does not
// take ownership, so the event can live on the stack.
void pressEscape(QWidget *window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
}

} // namespace

// The consent step runs the real dialog only while "WebServiceSendInfoAgree" is not YES; the
// answer is stored at once; only the agree button lets the page open.
TEST_F(LaunchFixture, ConsentDialogStoresTheAnswer)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    struct Case { const char *name; std::function<void(QWidget *)> act; bool agreed; };
    // The agreeing row must come last: once the answer is YES the dialog no longer appears, and
    // the rows after it would find no window. Escape and closing the window count as declining.
    const Case cases[] = {
        {"declined", [](QWidget *w) { buttonNamed(w, "leftButton")->click(); }, false},
        {"escape", [](QWidget *w) { pressEscape(w); }, false},
        {"closed", [](QWidget *w) { w->close(); }, false},
        {"agreed", [](QWidget *w) { buttonNamed(w, "rightButton")->click(); }, true},
    };
    for (const Case &c : cases) {
        WhenModal modal(c.act);
        EXPECT_EQ(KXSendInfoWinCtrl::confirmSendInfo(8), c.agreed) << c.name;
        EXPECT_TRUE(modal.shown()) << c.name;
        EXPECT_EQ(defaults.boolForKey(KXWebServiceSendInfoAgree), c.agreed) << c.name;
        // boolForKey gives false for a missing value too, so this shows that a refusal was really
        // written.
        EXPECT_TRUE(platform::UserDefaults::persistentDomainForName(KXVantoMenuPreferenceDomain)
                        ->contains(KXWebServiceSendInfoAgree)) << c.name;
    }
    // Agreed: later pages open without asking.
    WhenModal unexpected([](QWidget *w) { w->close(); });
    EXPECT_TRUE(KXSendInfoWinCtrl::confirmSendInfo(1));
    QApplication::processEvents();
    EXPECT_FALSE(unexpected.shown());

    KXSendInfoWinCtrl dialog(5);
    EXPECT_EQ(dialog.content().value("LOCAL0063"), dialog.window()->windowTitle());
    // Return therefore agrees, while Escape declines.
    EXPECT_TRUE(dialog.rightButton()->isDefault());
    EXPECT_FALSE(dialog.leftButton()->isDefault());
}

TEST_F(LaunchFixture, DeviceChoiceDialog)
{
    KXLaunchManagerServices base;
    const QList<std::shared_ptr<KXDeviceInfo>> devices = {device("RZ-MX520", 1), device("RZ-S30", 2)};

    QStringList shown;
    // Reads all entries before choosing the second one, so the list is checked as first offered.
    WhenModal choose([&](QWidget *w) {
        auto *popup = w->findChild<QComboBox *>("popupButton");
        for (int i = 0; i < popup->count(); ++i)
            shown << popup->itemText(i);
        popup->setCurrentIndex(1);
        buttonNamed(w, "okButton")->click();
    });
    // Index 1 in the popup must give the second device of the list, the same object and not just
    // an equal one.
    EXPECT_EQ(base.chooseDevice(devices), devices.at(1));
    EXPECT_EQ(shown, QStringList({"RZ-MX520 series", "RZ-S30 series"}));

    WhenModal cancel([](QWidget *w) { buttonNamed(w, "cancelButton")->click(); });
    EXPECT_EQ(base.chooseDevice(devices), nullptr);
    // Created only after the previous dialog has ended, so that each object answers its own
    // window.
    WhenModal escape([](QWidget *w) { pressEscape(w); });
    EXPECT_EQ(base.chooseDevice(devices), nullptr);
    EXPECT_TRUE(cancel.shown() && escape.shown());
}

TEST_F(LaunchFixture, CachedInkRegionQuestionAndMessageAlert)
{
    KXLaunchManagerServices base;
    QString informative;
    // Answers the question once with each button; the result must follow the button while the text
    // stays the same.
    for (const bool ok : {true, false}) {
        WhenModal answer([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            informative = box->informativeText();
            buttonWithText(w, ok ? "LOCAL200_Com_OK" : "LOCAL200_Com_Cancel")->click();
        });
        EXPECT_EQ(base.askUseCachedInkRegion(), ok);
        // The text key itself is expected here; the next test but one looks at the wording.
        EXPECT_EQ(informative, "LOCAL0580");
    }

    // The message alert of a failed launch: its text and one button.
    QStringList buttons;
    WhenModal alert([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        informative = box->informativeText();
        // Collects every button, so the comparison below also fails if the alert has a second one.
        for (QPushButton *button : w->findChildren<QPushButton *>())
            buttons << button->text();
        buttonWithText(w, "LOCAL200_Com_OK")->click();
    });
    base.showMessageAlert("LOCAL0101");
    EXPECT_TRUE(alert.shown());
    EXPECT_EQ(informative, "LOCAL0101");
    EXPECT_EQ(buttons, QStringList("LOCAL200_Com_OK"));
}

// With the program's own texts, the launch alerts read in words, not in their text keys.
TEST_F(LaunchFixture, TheLaunchAlertsReadInTheProgramsTexts)
{
    platform::Bundle::setMainBundlePath(platform::Bundle::bundlePathForExecutable(QStringLiteral(VANTO_MENU_EXECUTABLE)));
    KXLaunchManagerServices base;
    // Runs one alert, notes its informative text and ends it with the first button found. Which
    // button that is does not matter, because the answer is ignored.
    const auto answered = [](const std::function<void()> &run) {
        QString informative;
        WhenModal alert([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                informative = box->informativeText();
            w->findChildren<QPushButton *>().first()->click();
        });
        run();
        EXPECT_TRUE(alert.shown());
        return informative;
    };
    for (const QString key : {"LOCAL0101", "LOCAL0590"}) {
        const QString text = answered([&] { base.showMessageAlert(key); });
        // A text equal to its key means that no wording was found for it.
        EXPECT_FALSE(text.isEmpty() || text == key) << key.toStdString();
    }
    const QString question = answered([&] { base.askUseCachedInkRegion(); });
    EXPECT_FALSE(question.isEmpty() || question == "LOCAL0580");
    // The main bundle is a shared setting, so the fixture's own is put back.
    platform::Bundle::setMainBundlePath(bundlePath());
}

// Only web addresses reach the desktop's browser.
TEST(Workspace, OpensHttpAndHttpsOnly)
{
    QList<QUrl> opened;
    // Replaces the browser with a recorder that reports success, so a false from openURL comes
    // from its own check of the address.
    platform::Workspace::setOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    for (const char *good : {"http://127.0.0.1:8080/a?b=c", "https://rd.example.test/rd2.cgi?FNC=VM"})
        EXPECT_TRUE(platform::Workspace::openURL(QUrl(good))) << good;
    for (const char *bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "/Applications/X.app",
                            "http://", "smb://host/share", ""})
        EXPECT_FALSE(platform::Workspace::openURL(QUrl(bad))) << bad;
    // The recorder refers to the local list, so it is taken out before that list goes.
    platform::Workspace::setOpener({});
    // Exactly the two good addresses arrived, so the refused ones were stopped before the opener
    // was called.
    EXPECT_EQ(opened.size(), 2);
}
