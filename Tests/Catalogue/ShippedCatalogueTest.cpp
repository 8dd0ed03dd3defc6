/*
 * Runs the shipped category files and the demo root through the catalogue classes, so that a
 * mistake in the data fails a test. Set-up copies both trees into the test's own folders. One test
 * maps driver names to category files, one cross-checks category files, application files, icons
 * and the master list, and one rebuilds the catalogue for chosen drivers and asks which functions
 * are shown. A function counts as shown when the category manager lists it and the function
 * manager, given the entry's lowest version, offers its launch button.
 */
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXAppFunctionInfo.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Catalogue/KXCategoryFunctionInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXCategoryMasterCategoryInfo.h"
#include "Catalogue/KXCategoryMasterFuncInfo.h"
#include "Catalogue/KXCategoryMasterInfo.h"
#include "Catalogue/KXCategoryMasterInfoManager.h"
#include "Catalogue/KXCategoryMasterViewInfo.h"
#include "Catalogue/KXCategoryViewInfo.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Catalogue/KXFunctionInfoManager.h"
#include "Devices/KXInstallInfoManager.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/SystemRoot.h"

#include "Tests/TestSupport/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The bundle's category files and the demo root's application files, icons and applications.
class ShippedCatalogue : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The tests work on copies, so what they write does not reach the source tree. The check
        // module comes from CHECK_MODULES_DIR and is placed inside the demo's ScanDesk.app, hence
        // after that tree has been copied.
        copyTree(QStringLiteral(SOURCE_DIR "/Resources/CatInfo/Xml"), categoryFolder());
        copyTree(QStringLiteral(SOURCE_DIR "/Demo/root"), m_root.root());
        installCheckModule(CHECK_MODULES_DIR "/ModelCheck.bundle",
                           "/Applications/Morva/ScanDesk.app/Contents/Resources/ModelCheck.bundle");
    }

    QStringList categoryFiles() const
    {
        return QDir(categoryFolder()).entryList({QStringLiteral("CategoryInfo*.xml")}, QDir::Files, QDir::Name);
    }

    // Reads the selected devices' files and their application files as a catalogue rebuild does.
    void rebuild(const QString &printerDriver, const QString &scannerDriver)
    {
        // Both managers are replaced, so functions read for the previous drivers cannot linger in
        // the next result.
        m_categories = KXCategoryInfoManager();
        m_functions = KXFunctionInfoManager();
        const QString printerFile = KXCategoryInfoManager::categoryFileName(printerDriver, 1);
        const QString scannerFile = KXCategoryInfoManager::categoryFileName(scannerDriver, 2);
        if (!printerFile.isEmpty())
            m_categories.readFromPath(categoryFolder() + printerFile, 1);
        if (!scannerFile.isEmpty())
            m_categories.readFromPath(categoryFolder() + scannerFile, 2);
        // The default file is read only when neither driver has a model file; a single known
        // device is enough to leave it out. Side 4 marks this reading, against 1 for the printer
        // and 2 for the scanner.
        if (printerFile.isEmpty() && scannerFile.isEmpty())
            m_categories.readFromPath(categoryFolder() + KXDefaultCategoryFileName, 4);
        // The IDs come from the category files just read and are stored before the application
        // files are, because check modules can receive them through placeholders such as
        // %scannerDeviceID%.
        for (const auto &device : m_categories.categoryDeviceInfosWithDeviceTypes(1))
            setDefault(KXPrinterDeviceIDPrefKey, device->deviceID());
        for (const auto &device : m_categories.categoryDeviceInfosWithDeviceTypes(2))
            setDefault(KXScannerDeviceIDPrefKey, device->deviceID());
        KXInstallInfoManager::sharedManager()->readFromPath(KXAppInfoFilePath);
        for (int viewID : {0, 1}) {
            const auto view = m_categories.categoryViewInfoAtId(viewID);
            // A view that was not read gives an empty list. The type is spelled out so that both
            // branches of the conditional agree.
            for (const auto &info : view ? view->funcInfos() : QList<std::shared_ptr<KXCategoryFunctionInfo>>()) {
                const QString path = platform::SystemRoot::resolve(KXFunctionInfoDefaultPath + info->appID() + KXXMLFileExtension);
                // Several functions can share one application file, so it is read once. A missing
                // file is skipped, and its functions then have no information to be shown from.
                if (!m_functions.isRead(info->appID()) && QFileInfo::exists(path))
                    m_functions.readFromPath(path);
            }
        }
    }

    bool shown(const QString &appID, const QString &funcID) const
    {
        // The category entry is looked up first because it carries the lowest version the
        // application must have. Without an entry the function is not shown, even if its
        // application file was read.
        const auto entry = m_categories.functionInfoWithID(funcID, appID, 0);
        return entry && m_functions.isDisplayLaunchButton(appID, funcID, entry->lowerVersion());
    }

    KXCategoryInfoManager m_categories;
    KXFunctionInfoManager m_functions;
};

} // namespace

// Driver names with a brand in front or "Network" behind still lead to the same model file, whose
// name drops the hyphen: RZ-MX520 becomes RZMX520. The side matters too: LS-210 is found as a
// scanner (2) but not as a printer (1).
TEST_F(ShippedCatalogue, DriversFindTheirModelFiles)
{
    EXPECT_EQ(KXCategoryInfoManager::categoryFileName("Morva RZ-MX520 series", 1), "CategoryInfo_RZMX520.xml");
    EXPECT_EQ(KXCategoryInfoManager::categoryFileName("RZ-MX520 series Network", 2), "CategoryInfo_RZMX520.xml");
    EXPECT_EQ(KXCategoryInfoManager::categoryFileName("RZ-MX520 series", 2, 2), "CategoryInfo_RZMX520.xml");
    EXPECT_EQ(KXCategoryInfoManager::categoryFileName("Morva RZ-P310 series", 1), "CategoryInfo_RZP310.xml");
    EXPECT_EQ(KXCategoryInfoManager::categoryFileName("LS-210", 2, 2), "CategoryInfo_LS210.xml");
    EXPECT_TRUE(KXCategoryInfoManager::categoryFileName("LS-210", 1).isNull());
    const auto mfp = KXCategoryInfoManager::deviceInfoWithDriverName("Morva RZ-MX520 series", 1);
    ASSERT_TRUE(mfp);
    EXPECT_EQ(mfp->type(), "MFP");
    EXPECT_TRUE(mfp->isFxp());
}

// Collects every function the category files list, then checks it against its application file,
// its id there and its icon files. The master list is checked the other way round: each function
// it names must be among those collected.
TEST_F(ShippedCatalogue, EveryListedFunctionHasAnApplicationFileAndIcons)
{
    setRegion("JP", "TOKYO"); // every function of the files is offered there
    QSet<QString> listed;
    for (const QString &file : categoryFiles()) {
        for (int side : {1, 2, 4}) {
            // A fresh manager for each file and side keeps the readings apart; the set merges
            // functions that turn up more than once.
            KXCategoryInfoManager manager;
            manager.readFromPath(categoryFolder() + file, side);
            for (const auto &view : manager.categoryViewInfos()) {
                for (const auto &info : view->funcInfos())
                    listed.insert(info->appID() + QLatin1Char('/') + info->funcID());
            }
        }
    }
    ASSERT_FALSE(listed.isEmpty());
    for (const QString &key : std::as_const(listed)) {
        // Splits the key at the first slash only: the first part is the application, and
        // everything after it is the function, even if that contained another slash.
        const QString appID = key.section(QLatin1Char('/'), 0, 0);
        const QString funcID = key.section(QLatin1Char('/'), 1);
        const QString path = platform::SystemRoot::resolve(KXFunctionInfoDefaultPath + appID + KXXMLFileExtension);
        const platform::XmlDocument document = platform::XmlDocument::fromFile(path, platform::XmlDocument::Mode::Catalogue);
        const platform::XmlNode app = NodeValues::nodeForXPath(document.documentNode(), "/app_inf");
        // A missing application file stops the test here, since the checks below all query this
        // node.
        ASSERT_TRUE(app) << qPrintable(key);
        EXPECT_EQ(NodeValues::valueForXPath(app, "app_id"), appID);
        // Exactly one match is required, so a duplicate function id fails just as a missing one
        // does.
        const auto funcs = app.nodesForXPath(QStringLiteral("func_set/func[@id='%1']").arg(funcID));
        ASSERT_EQ(funcs.size(), 1) << qPrintable(key);
        for (const auto &state : funcs.first().nodesForXPath("state_inf_set/state_inf")) {
            EXPECT_TRUE(QFileInfo(KXAppStateInfo::iconFilePath(NodeValues::valueForXPath(state, "icon"))).isFile()) << qPrintable(key);
            // A shortcut icon is demanded only of states that allow a shortcut; the plain icon is
            // demanded of all.
            if (NodeValues::valueForXPath(state, "./@can_shortcut") == "1")
                EXPECT_TRUE(QFileInfo(KXAppStateInfo::iconFilePath(NodeValues::valueForXPath(state, "shortcut_icon"))).isFile())
                    << qPrintable(key);
        }
    }

    const auto master = KXCategoryMasterInfoManager().masterInfo();
    ASSERT_TRUE(master);
    for (int viewID : {0, 1}) {
        ASSERT_TRUE(master->viewInfoAtId(viewID));
        for (const auto &category : master->viewInfoAtId(viewID)->categoryInfos()) {
            EXPECT_FALSE(category->label().isEmpty()) << qPrintable(category->name());
            for (const auto &func : category->funcInfos())
                EXPECT_TRUE(listed.contains(func->appID() + QLatin1Char('/') + func->funcID()))
                    << qPrintable(func->appID() + "/" + func->funcID());
        }
    }
    EXPECT_LE(master->viewInfoAtId(0)->categoryInfos().size(), 5) << "the menu window shows five rows";
}

// Goes through three selections: a combined device, a printer alone and no device. The region is
// set before the rebuild because it helps decide which functions get listed at all, so changing it
// afterwards would need another rebuild.
TEST_F(ShippedCatalogue, TheDemoOffersItsApplications)
{
    setRegion("JP", "TOKYO");
    rebuild("Morva RZ-MX520 series", "RZ-MX520 series");
    // Printer and scanner driver lead to the same model file, so they end up as one device whose
    // type 3 combines 1 and 2.
    ASSERT_EQ(m_categories.categoryDeviceInfoList().size(), 1);
    EXPECT_EQ(m_categories.categoryDeviceInfoList().first()->deviceType(), 3);
    EXPECT_TRUE(shown("mKTE", "Layout")) << "installed 2.1.0, lowest 2.0";
    EXPECT_FALSE(shown("mKTE", "Single")) << "only with the photo organiser";
    EXPECT_TRUE(shown("mSCN", "Scan")) << "the check module supports the scanner";
    EXPECT_TRUE(shown("mDLB", "Label"));
    EXPECT_TRUE(shown("LAUNCHFRN", "221"));
    EXPECT_EQ(m_functions.functionInfo("LAUNCHFRN", "221")->stateInfo()->iconName(), "LAUNCHFRN_221_install.png");
    EXPECT_TRUE(shown("ONLINEMANUAL", "401"));
    EXPECT_TRUE(shown("TEMPLATE", "91")) << "offered in residence JP";
    EXPECT_FALSE(shown("RSS", "81")) << "no news offer without the data manager";
    EXPECT_EQ(m_functions.appFunctionInfo("mDLB")->version(), "3.0.2");

    setRegion("US", "US");
    rebuild("Morva RZ-P310 series", QString());
    EXPECT_TRUE(shown("mKTE", "Layout"));
    // The entry itself must be missing, which is stricter than not being shown.
    EXPECT_FALSE(m_categories.functionInfoWithID("Scan", "mSCN")) << "a printer alone lists no scanning";
    EXPECT_FALSE(m_categories.functionInfoWithID("91", "TEMPLATE"));

    // Without drivers the default file is read, so the device type is 4. The region is still US
    // from the step above, which is why KTPRNPLUS is not listed.
    rebuild(QString(), QString());
    EXPECT_EQ(m_categories.categoryDeviceInfoList().first()->deviceType(), 4);
    EXPECT_TRUE(shown("LAUNCHFRN", "221"));
    EXPECT_FALSE(m_categories.functionInfoWithID("601", "KTPRNPLUS")) << "offered in residence JP only";
}
