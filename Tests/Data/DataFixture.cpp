/*
 * Prepares the catalogue files, icons and defaults for the data manager's tests, and turns stored
 * or rebuilt state into short texts that are easy to compare. The XML builders at the top feed
 * SetUp, which writes the files first and then hooks a recording news manager and a notification
 * counter into the shared objects; TearDown takes these two out again in reverse order. Tests
 * change the selection and the shortcuts through the shared defaults, while storedShortcuts reads
 * them back through a separate object for the VantoMenu domain.
 */
#include "Tests/Data/DataFixture.h"

#include "Tests/Catalogue/AppFileXml.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXDeviceInfo.h"

#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

using namespace CatalogueXml;
using platform::UserDefaults;

namespace {

// The two groups alternate here (f1, h1, f2, h2 and so on, then x1), whereas CIM.xml keeps them
// apart. The order of a result therefore shows which of the two lists it followed.
QStringList launcherFunctions()
{
    QStringList ids;
    for (int i = 1; i <= 10; ++i)
        ids << QStringLiteral("f%1").arg(i) << QStringLiteral("h%1").arg(i);
    return ids << QStringLiteral("x1");
}

QByteArray sideViews()
{
    QByteArray launcher;
    for (const QString &id : launcherFunctions())
        launcher += func("APP", id);
    launcher += func(KXSelfFunctionAppIDOnlineManual, "402") + func(KXSelfFunctionAppIDOnlineManual, "403");
    return view(0, func(KXSelfFunctionAppIDRSS, KXSelfFunctionFuncIDRSS)) + view(1, launcher);
}

// Positions inside a category count from 1, so masterCategory(2, {"x1"}) gives category c2 with x1
// at order 1. The ids go in unescaped and must not hold XML special characters.
QByteArray masterCategory(int order, const QStringList &ids)
{
    QByteArray xml = "<category order=\"" + QByteArray::number(order) + "\"><name>c" + QByteArray::number(order)
                   + "</name><func_set>";
    for (int i = 0; i < ids.size(); ++i)
        xml += "<func order=\"" + QByteArray::number(i + 1) + "\" app=\"APP\">" + ids.at(i).toUtf8() + "</func>";
    return xml + "</func_set></category>";
}

QByteArray shortcutApp(const QString &appID, const QStringList &ids)
{
    QByteArray funcs;
    // All functions share the small icon a_s.png, which SetUp writes.
    for (const QString &id : ids)
        funcs += AppFileXml::simpleFunc(id.toUtf8(), {"1"}, "<shortcut_icon>a_s.png</shortcut_icon>", "1");
    return AppFileXml::app(appID, 1, funcs);
}

} // namespace

void DataFixture::SetUp()
{
    DevicesFixture::SetUp();
    UserDefaults::standardUserDefaults().registerDefaults(KXRegisteredDefaults());
    writeIcon("a.png");
    writeIcon("a_s.png");
    // Both sides get the same views, so a difference between devices comes from their drivers and
    // types and not from their function lists.
    const QByteArray sides = deviceFunc("printer", sideViews()) + deviceFunc("scanner", sideViews());
    writeCategoryFile("CategoryInfo_P.xml",
                      categoryFile("P-1", "<type>SFP</type><fxp>1</fxp><driver_set>" + driver("printer", {"Morva P-200"})
                                              + "</driver_set>", sides));
    writeCategoryFile("CategoryInfo_S.xml",
                      categoryFile("S-1", "<type>SFS</type><driver_set>" + driver("scanner", {"S-300"})
                                              + driver("scanner", {"S-300 ICA"}, "ica") + "</driver_set>", sides));
    writeCategoryFile("CategoryInfo_M.xml",
                      categoryFile("M-1", "<type>MFP</type><fxp>0</fxp><driver_set>" + driver("printer", {"Morva M-500"})
                                              + driver("scanner", {"M-500"}) + "</driver_set>", sides));
    writeCategoryFile(KXDefaultCategoryFileName, categoryFile("DEFAULT", "", deviceFunc("default", sideViews())));
    // Stands first in its category, so a reader has to skip it to reach f1.
    QStringList vertical{"nope"};
    QStringList horizonal;
    for (int i = 1; i <= 10; ++i) {
        vertical << QStringLiteral("f%1").arg(i);
        horizonal << QStringLiteral("h%1").arg(i);
    }
    // The categories are written in the order 1, 0, 2. Going by the order attribute puts the h
    // functions first, going by the place in the file puts the f functions first, so a test can
    // tell the two apart.
    writeCategoryFile("CIM.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vm_category_inf><revision>1</revision><view_set>"
                                 "<view id=\"1\"><category_set>"
                                     + masterCategory(1, vertical) + masterCategory(0, horizonal) + masterCategory(2, {"x1"})
                                     + "</category_set></view></view_set></vm_category_inf>");
    // The application file does describe "nope", so it is the device views, and not a missing
    // description, that leave it out.
    writeAppFile("APP.xml", shortcutApp("APP", launcherFunctions() << "nope"));
    writeAppFile("ONLINEMANUAL.xml", shortcutApp(KXSelfFunctionAppIDOnlineManual, {"402", "403"}));

    KXRSSManager::setShared(&m_news);
    // Added after the files are written, so the counter doesn't include notifications from the
    // steps above.
    platform::NotificationCenter::defaultCenter().addObserver(&m_observer, KXLocalDataDidUpdateNotification,
                                                              [this](const platform::Notification &) { ++m_notifications; });
}

void DataFixture::TearDown()
{
    // The notification centre and the shared news pointer outlive this object. The callback holds
    // this and the pointer leads to m_news, so both must be gone before the fixture is destroyed.
    platform::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    KXRSSManager::setShared(nullptr);
    DevicesFixture::TearDown();
}

::testing::AssertionResult DataFixture::startPrintServer()
{
    if (!m_cups.start())
        return ::testing::AssertionFailure() << qPrintable(m_cups.errorString());
    // The first element names std::pair so that the type of the list can be deduced; the bare
    // braces after it are converted to that type. The first queue that fails ends the setup with
    // the server's error text.
    for (const auto &[queue, model] : {std::pair{"Q_P200", "Morva P-200"}, {"Q_M500", "Morva M-500"}, {"Q_OTHER", "Other X-1"}}) {
        if (!m_cups.addQueue(queue, QStringLiteral("usb://Morva/%1").arg(queue), model))
            return ::testing::AssertionFailure() << qPrintable(m_cups.errorString());
    }
    return ::testing::AssertionSuccess();
}

void DataFixture::select(const QString &printQueue, const QString &scanner) const
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Ids and types left from an earlier selection go as well; otherwise the new names would stand
    // beside the old device's data.
    for (const QString &key : {KXPrinterQueueNamePrefKey, KXPrinterDeviceIDPrefKey, KXPrinterTypePrefKey,
                               KXScannerSettingPrefKey, KXScannerDeviceIDPrefKey, KXScannerTypePrefKey})
        defaults.removeObjectForKey(key);
    defaults.setObject(KXPrinterQueueNamePrefKey, printQueue.isNull() ? QString("") : printQueue);
    defaults.setObject(KXScannerSettingPrefKey, scanner.isNull() ? QString("") : scanner);
    defaults.setInteger("ScannerDriverType", 1);
    defaults.synchronize();
}

void DataFixture::storeShortcuts(const QString &key, const QVariantList &list) const
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(key, list);
    defaults.synchronize();
}

QVariantList DataFixture::storedShortcuts(const QString &key)
{
    return platform::UserDefaults(KXVantoMenuPreferenceDomain).arrayForKey(key);
}

QString DataFixture::shortcutText(const QString &key)
{
    QStringList text;
    // An entry that lacks both keys still shows up, as a lone "/", so a damaged entry can't pass
    // unnoticed. An empty list gives an empty text.
    for (const QVariant &entry : storedShortcuts(key))
        text << entry.toMap().value(KXShortcutAppIDPrefKey).toString() + '/' + entry.toMap().value(KXShortcutFuncIDPrefKey).toString();
    return text.join(' ');
}

QVariantList DataFixture::shortcuts(const QStringList &appSlashFunc)
{
    QVariantList list;
    // Splits at the first slash only: "APP/f1" gives APP and f1, and "A/b/c" would give A and b/c.
    // Without a slash the function id is empty.
    for (const QString &entry : appSlashFunc)
        list.append(QVariantMap{{KXShortcutAppIDPrefKey, entry.section('/', 0, 0)}, {KXShortcutFuncIDPrefKey, entry.section('/', 1)}});
    return list;
}

QString DataFixture::devices()
{
    QStringList text;
    // Joins the entries in list order with single spaces, so one comparison checks the ids, the
    // types and the order together.
    for (const auto &device : KXDataManager::sharedManager()->categoryInfoManager()->categoryDeviceInfoList())
        text << device->deviceID() + ':' + QString::number(device->deviceType());
    return text.join(' ');
}
