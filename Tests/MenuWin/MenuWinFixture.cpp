/*
 * Sets up and clears away what the menu window tests share. SetUp() installs the recording
 * managers as the shared ones, rebuildWithMenu() writes category and application files and has the
 * data manager load them, and openMenu() then opens a window on that catalogue. TearDown() closes
 * the windows before it withdraws the managers.
 */
#include "Tests/MenuWin/MenuWinFixture.h"

#include "Tests/Catalogue/AppFileXml.h"

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MenuWin/KXMenuButton.h"
#include "MenuWin/KXMenuListViewCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"

#include <QCoreApplication>

using namespace CatalogueXml;

void MenuWinFixture::SetUp()
{
    DataFixture::SetUp();
    // The shared pointers lead to members of the fixture, so TearDown() has to reset them before
    // the fixture is destroyed.
    KXLaunchManager::setShared(&m_launches);
    KXSettingManager::setShared(&m_settings);
    KXRSSManager::setShared(&m_rss);
}

void MenuWinFixture::TearDown()
{
    KXMenuWinCtrl::closeWindow();
    KXLauncherCtrl::closeWindow();
    // Closing a window leaves its controller to a deferred delete. Delivering that here destroys
    // the controllers while the recording managers are still installed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KXRSSManager::setShared(nullptr);
    KXSettingManager::setShared(nullptr);
    KXLaunchManager::setShared(nullptr);
    DataFixture::TearDown();
}

void MenuWinFixture::rebuildWithMenu(const QList<std::pair<QString, QStringList>> &categories)
{
    QByteArray master;
    QByteArray listed;
    QByteArray appFuncs;
    QByteArray newsFuncs;
    for (int c = 0; c < categories.size(); ++c) {
        const auto &[caption, ids] = categories.at(c);
        // Captions and IDs enter the XML unescaped, so they must not contain characters such as &
        // or <.
        master += "<category order=\"" + QByteArray::number(c) + "\"><name>cat" + QByteArray::number(c)
                  + "</name><string_set><string lang=\"EN\"><label>" + caption.toUtf8()
                  + "</label></string></string_set><func_set>";
        for (int i = 0; i < ids.size(); ++i) {
            const QString id = ids.at(i);
            // The news function takes both its IDs from the constants, and its entry goes to
            // RSS.xml instead of APP.xml.
            const bool news = id == QLatin1String("RSS/81");
            const QString appID = news ? KXSelfFunctionAppIDRSS : QStringLiteral("APP");
            const QString funcID = news ? KXSelfFunctionFuncIDRSS : id;
            master += "<func order=\"" + QByteArray::number(i + 1) + "\" app=\"" + appID.toUtf8() + "\">"
                      + funcID.toUtf8() + "</func>";
            // The master names the function in either case. An "unlisted" or "nofunc" ID is thus
            // missing from exactly one of the other two sources.
            if (!id.startsWith(QLatin1String("unlisted")))
                listed += func(appID, funcID);
            if (!id.startsWith(QLatin1String("nofunc")))
                (news ? newsFuncs : appFuncs) += AppFileXml::simpleFunc(funcID.toUtf8(), {"1"});
        }
        master += "</func_set></category>";
    }
    writeCategoryFile("CIM.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vm_category_inf><revision>1</revision>"
                                 "<view_set><view id=\"0\"><category_set>" + master
                                     + "</category_set></view></view_set></vm_category_inf>");
    writeCategoryFile(KXDefaultCategoryFileName, categoryFile("DEFAULT", "", deviceFunc("default", view(0, listed))));
    writeAppFile("APP.xml", AppFileXml::app("APP", 1, appFuncs));
    writeAppFile("RSS.xml", AppFileXml::app(KXSelfFunctionAppIDRSS, 1, newsFuncs));
    // Comes last, since the reload has to find all four files in place.
    KXDataManager::sharedManager()->updateLocalData();
}

// Hidden buttons are skipped, so a row with three functions gives three entries, not five.
QStringList MenuWinFixture::shown(const KXMenuListViewCtrl *row)
{
    QStringList ids;
    for (const KXMenuButton *button : row->buttons()) {
        if (!button->isHidden())
            ids.append(button->appID() + QLatin1Char('/') + button->funcID());
    }
    return ids;
}

QList<KXMenuButtonMdl> MenuWinFixture::models(int n, int news)
{
    QList<KXMenuButtonMdl> list;
    for (int i = 0; i < n; ++i) {
        KXMenuButtonMdl model;
        // The default of -1 equals no index, so all models then belong to APP.
        model.appID = i == news ? KXSelfFunctionAppIDRSS : QStringLiteral("APP");
        model.funcID = i == news ? KXSelfFunctionFuncIDRSS : QStringLiteral("m%1").arg(i);
        model.text = QStringLiteral("Function %1").arg(i);
        list.append(model);
    }
    return list;
}

KXMenuWinCtrl *MenuWinFixture::openMenu()
{
    KXMenuWinCtrl::openWindowOnIcon();
    return KXMenuWinCtrl::existingController();
}
