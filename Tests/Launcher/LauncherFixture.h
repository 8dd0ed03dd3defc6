/*
 * Sets the stage for launcher tests through static hooks on the launcher and the launch manager. A
 * test first calls offer() and store(), then open() builds the window from what was stored, and
 * ids() and storedIDs() turn buttons and stored lists into the same "appID/funcID" strings so that
 * the two can be compared. The hooks point into the fixture object, so they are taken out again
 * after the test.
 */
#pragma once

#include "Tests/Catalogue/AppFileXml.h"
#include "Catalogue/KXAppFunction.h"
#include "Define/KXDefine.h"
#include "LaunchManager/KXLaunchManager.h"
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherCtrl.h"
#include "Launcher/KXLauncherMdl.h"
#include "Tests/TestSupport/TestRoot.h"
#include "Platform/UserDefaults.h"
#include "Tests/Windows/WindowTesting.h"
#include "Platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QSet>

#include <memory>

// Records what reaches the launch manager.
class RecordingLaunchManager : public KXLaunchManager
{
public:
    // Does not call the base class, so a click in a test starts nothing. The arguments are kept as
    // one list in the order given.
    void launchAppWithAppID(const QString &appID, const QString &funcID, const QString &senderType) override
    {
        launches.append({appID, funcID, senderType});
    }
    void launchHelp() override { ++helpCount; }

    QList<QStringList> launches;
    int helpCount = 0;
};

// A private root and defaults, a catalogue of the functions named by the test (icon "a.png" in the
// icon folder), and a recording launch manager. The launcher window is closed after each test.
class LauncherFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
        platform::UserDefaults::standardUserDefaults().registerDefaults(KXRegisteredDefaults());
        QImage icon = WindowTesting::solid(Qt::red, 40, 40);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        m_root.write(KXIconPath + QStringLiteral("a.png"), png);
        // A pair that was never offered yields null, which is how a test makes a stored shortcut
        // go missing from the catalogue. The lambda captures the fixture and must not outlive it.
        KXLauncherCtrl::setFunctionLookup([this](const QString &appID, const QString &funcID) {
            return m_catalogue.contains(appID + QLatin1Char('/') + funcID) ? function(funcID) : nullptr;
        });
        KXLaunchManager::setShared(&m_launches);
        KXLauncherCtrl::setRemoveAlertRunner([this] {
            ++m_alerts;
            return m_alertAnswer;
        });
    }

    void TearDown() override
    {
        // The window goes first and its deferred deletes are run at once, while the hooks and the
        // recording manager are still in place for anything that runs during destruction.
        KXLauncherCtrl::closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KXLauncherCtrl::setFunctionLookup({});
        KXLauncherCtrl::setRemoveAlertRunner({});
        KXLaunchManager::setShared(nullptr);
    }

    // Only the function ID goes into the XML; the application ID matters just for the catalogue
    // key.
    static std::shared_ptr<KXAppFunction> function(const QString &funcID)
    {
        const QByteArray xml = AppFileXml::simpleFunc(funcID.toUtf8(), {"0"});
        const platform::XmlDocument doc = platform::XmlDocument::fromData(xml, platform::XmlDocument::Mode::Plain);
        return KXAppFunction::initWithNode(doc.rootElement(), 0);
    }

    void offer(const QString &appID, const QString &funcID) { m_catalogue.insert(appID + QLatin1Char('/') + funcID); }

    static QVariantList entries(const QList<std::pair<QString, QString>> &ids)
    {
        QVariantList list;
        for (const auto &[appID, funcID] : ids)
            list.append(QVariantMap{{KXShortcutAppIDPrefKey, appID}, {KXShortcutFuncIDPrefKey, funcID}});
        return list;
    }

    static void store(const QString &key, const QVariant &value)
    {
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObject(key, value);
        defaults.synchronize();
    }

    // An entry whose IDs are absent shows up as "/" instead of being dropped, so the result is as
    // long as the stored list.
    static QStringList storedIDs(const QString &key)
    {
        QStringList ids;
        for (const QVariant &entry : platform::UserDefaults::standardUserDefaults().arrayForKey(key)) {
            const QVariantMap map = entry.toMap();
            ids.append(map.value(KXShortcutAppIDPrefKey).toString() + QLatin1Char('/')
                       + map.value(KXShortcutFuncIDPrefKey).toString());
        }
        return ids;
    }

    static QStringList ids(const QList<KXLauncherButton *> &buttons)
    {
        QStringList list;
        for (const KXLauncherButton *button : buttons)
            list.append(button->appID() + QLatin1Char('/') + button->funcID());
        return list;
    }

    // n functions "A<i>"/"<i>" offered and stored in the list of the key.
    QList<std::pair<QString, QString>> offerMany(int n, const QString &prefix)
    {
        // Only the catalogue changes here; the caller passes the returned pairs through entries()
        // to store(). With n = 2 and prefix "H" the pairs are H0/0 and H1/1.
        QList<std::pair<QString, QString>> list;
        for (int i = 0; i < n; ++i) {
            const QString appID = prefix + QString::number(i);
            offer(appID, QString::number(i));
            list.append({appID, QString::number(i)});
        }
        return list;
    }

    KXLauncherCtrl *open()
    {
        KXLauncherCtrl::openWindow();
        return KXLauncherCtrl::existingController();
    }

    // Horizontal strip of n shortcuts on side h (open or not), vertical one of m on side v.
    KXLauncherCtrl *openWith(int n, int h, bool hOpen, int m, int v, bool vOpen)
    {
        // The preferences must be written before open(), because the window is built from them.
        // The prefixes H and V keep the two strips from sharing an ID.
        store(KXHorizonalShortcutListPrefKey, entries(offerMany(n, QStringLiteral("H"))));
        store(KXVerticalShortcutListPrefKey, entries(offerMany(m, QStringLiteral("V"))));
        store(KXHorizonalToggleDirectionPrefKey, h);
        store(KXHorizonalOpenPrefKey, hOpen);
        store(KXVerticalToggleDirectionPrefKey, v);
        store(KXVerticalOpenPrefKey, vOpen);
        return open();
    }

    TestRoot m_root;
    QSet<QString> m_catalogue;
    RecordingLaunchManager m_launches;
    int m_alerts = 0;
    // With 1000 a removal goes ahead; the removal test sets 1001 to refuse it.
    int m_alertAnswer = 1000;
};
