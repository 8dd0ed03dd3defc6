/*
 * Checks how category XML files become device, driver, view and function records, and how a driver
 * name or device ID leads back to a model file. There are two paths: readFromPath() adds one file
 * after another to a manager and merges those that share a device ID, while the static lookups of
 * KXCategoryInfoManager search the category folder themselves. Files and the stored region
 * therefore have to be in place before a read or lookup. Device types travel as bits (1 printer, 2
 * scanner, 4 the default section), so one merged record can carry several.
 */
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Catalogue/KXCategoryDriverInfo.h"
#include "Catalogue/KXCategoryFunctionInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXCategoryViewInfo.h"
#include "Catalogue/KXDeviceInfo.h"

#include <QDir>

using namespace CatalogueXml;

namespace {

// Helpers shared by the tests below. The static lookups search the whole category folder, so any
// further file a helper writes there becomes a possible candidate for them.
class CategoryInfo : public CatalogueFixture
{
protected:
    // The one device of a manager that read a file with that device content.
    std::shared_ptr<KXDeviceInfo> readDevice(const QByteArray &deviceInner)
    {
        // The manager ends with this call; the returned shared_ptr keeps the device alive. With an
        // empty list value(0) yields a null pointer, which the callers catch with ASSERT_TRUE.
        KXCategoryInfoManager manager;
        manager.readFromPath(writeCategoryFile(QStringLiteral("CategoryInfo_T.xml"), categoryFile("T-1", deviceInner, {})), 1);
        return manager.categoryDeviceInfoList().value(0);
    }

    // Writes each function as appID/funcID:deviceTypes in list order, so one comparison covers
    // identity, order and merged type bits. "A/1:3" is function 1 of application A, offered for
    // printer and scanner.
    static QStringList functionKeys(const std::shared_ptr<KXCategoryViewInfo> &view)
    {
        QStringList keys;
        // A null view gives an empty list, the same as a view without functions. A test that has
        // to tell them apart must check the view pointer itself.
        if (view) {
            for (const auto &info : view->funcInfos())
                keys.append(info->appID() + QLatin1Char('/') + info->funcID() + QLatin1Char(':')
                            + QString::number(info->deviceTypes()));
        }
        return keys;
    }

    // A printer model file "Morva RZ-MX520 series" with its TWAIN and Image Capture scanners.
    void writeModelFiles()
    {
        // The TWAIN entry starts with an empty name, which parsing drops, so "RZ-MX520 series" is
        // its only name. The entry marked "ica" gets driver type 2, the two others type 1.
        const QByteArray mfp = driver("printer", {"Morva RZ-MX520 series"})
                             + driver("scanner", {"", "RZ-MX520 series"})
                             + driver("scanner", {"RZ-MX520 ICA"}, "ica");
        writeCategoryFile("CategoryInfo_MX520.xml",
                          categoryFile("RZ-MX520", "<type>MFP</type><driver_set>" + mfp + "</driver_set>", {}));
        // This model has no scanner entry, so scanner lookups for it must come back empty.
        writeCategoryFile("CategoryInfo_P310.xml",
                          categoryFile("RZ-P310", "<type>SFP</type><driver_set>" + driver("printer", {"Morva RZ-P310"}) + "</driver_set>", {}));
    }
};

} // namespace

TEST_F(CategoryInfo, ParseTable)
{
    struct Case {
        const char *inner;
        const char *displayName;
        bool fxp;
    };
    // A missing or empty disp_name falls back to the device ID. The fxp text counts as true when
    // its leading number is 1, hence " 01" and "1st" pass while "2", "yes" and an empty text do
    // not.
    const Case cases[] = {
        {"<disp_name>Printer T</disp_name>", "Printer T", false},
        {"<disp_name></disp_name>", "T-1", false},
        {"", "T-1", false},
        {"<fxp>1</fxp>", "T-1", true},
        {"<fxp> 01</fxp>", "T-1", true},
        {"<fxp>1st</fxp>", "T-1", true},
        {"<fxp>2</fxp>", "T-1", false},
        {"<fxp></fxp>", "T-1", false},
        {"<fxp>yes</fxp>", "T-1", false},
    };
    for (const Case &c : cases) {
        const auto device = readDevice(c.inner);
        ASSERT_TRUE(device) << c.inner;
        EXPECT_EQ(device->deviceID(), "T-1");
        EXPECT_EQ(device->revision(), "7");
        EXPECT_EQ(device->displayName(), c.displayName) << c.inner;
        EXPECT_EQ(device->isFxp(), c.fxp) << c.inner;
        // The type comes from the second argument of readFromPath(), which readDevice() sets to 1;
        // these contents have no type element at all.
        EXPECT_EQ(device->deviceType(), 1);
    }
}

TEST_F(CategoryInfo, DriverEntriesKeepTheirTypesAndNonEmptyNames)
{
    // Five entries go in: one printer entry with an empty name between two real ones, and four
    // scanner entries that differ in the driver word or have only empty names.
    const auto device = readDevice("<type>MFP</type><driver_set>"
                                   + driver("printer", {"P1", "", "P2"})
                                   + driver("scanner", {"S1"}, "ica")
                                   + driver("scanner", {"S2"}, "ICA")
                                   + driver("scanner", {"S3"}, "twain")
                                   + driver("scanner", {"", ""})
                                   + "</driver_set>");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->type(), "MFP");
    const auto drivers = device->driverInfoList();
    // The entry whose names are all empty still counts; only its names are dropped, not the entry.
    ASSERT_EQ(drivers.size(), 5);
    EXPECT_EQ(drivers[0]->deviceType(), "printer");
    EXPECT_EQ(drivers[0]->driverNames(), QStringList({"P1", "P2"}));
    EXPECT_EQ(drivers[0]->driverType(), 1);
    EXPECT_EQ(drivers[1]->driverType(), 2);
    EXPECT_EQ(drivers[2]->driverType(), 1) << "only the exact word ica means Image Capture";
    EXPECT_EQ(drivers[3]->driverType(), 1);
    EXPECT_TRUE(drivers[4]->driverNames().isEmpty());

    // The single lookup returns the first entry of a type: for scanners that is drivers[1],
    // although four entries match. It hands out the record held in the list, so the pointers
    // compare equal.
    EXPECT_EQ(device->categoryDriverInfo(1), drivers[0]);
    EXPECT_EQ(device->categoryDriverInfo(2), drivers[1]);
    EXPECT_EQ(device->categoryDriverInfoList(2).size(), 4);
    EXPECT_FALSE(device->categoryDriverInfo(4));
    // The argument has to name one type. 3 would be printer and scanner together and matches
    // neither kind of entry.
    EXPECT_FALSE(device->categoryDriverInfo(3));
    EXPECT_TRUE(device->categoryDriverInfoList(4).isEmpty());
}

TEST_F(CategoryInfo, PrinterAndScannerFilesOfOneModelMergeIntoOneDevice)
{
    // This file is read as type 1, so only its "printer" section is used. The IGNORED function in
    // the scanner section must not turn up in the merged views.
    const QByteArray printer = categoryFile("RZ-MX520", "<type>MFP</type>",
        deviceFunc("printer", view(0, func("A", "1") + func("P", "1")) + view(1, func("A", "1")))
        + deviceFunc("scanner", view(0, func("IGNORED", "1"))));
    // Views and functions are deliberately in another order than in the printer file, to show that
    // the file read first decides the order.
    const QByteArray scanner = categoryFile("RZ-MX520", "<type>MFP</type>",
        deviceFunc("scanner", view(1, func("S", "2") + func("A", "1")) + view(0, func("S", "2") + func("A", "1"))));

    KXCategoryInfoManager manager;
    // The order of these two reads matters: the first creates the device and the views, the second
    // adds its type bit and whatever is new.
    manager.readFromPath(writeCategoryFile("CategoryInfo_P.xml", printer), 1);
    manager.readFromPath(writeCategoryFile("CategoryInfo_S.xml", scanner), 2);

    ASSERT_EQ(manager.categoryDeviceInfoList().size(), 1);
    // Both files name RZ-MX520, so one device remains and its types combine to 1 | 2 = 3.
    EXPECT_EQ(manager.categoryDeviceInfoList().first()->deviceType(), 3);
    ASSERT_EQ(manager.categoryViewInfos().size(), 2);
    EXPECT_EQ(manager.categoryViewInfos()[0]->idNum(), 0);
    EXPECT_EQ(manager.categoryViewInfos()[1]->idNum(), 1);
    // A/1 is in both files and gets 1 | 2 = 3. P/1 stays at 1. S/2 is new in the second file and
    // goes to the end with 2, although the scanner file lists it ahead of A/1.
    EXPECT_EQ(functionKeys(manager.categoryViewInfoAtId(0)), QStringList({"A/1:3", "P/1:1", "S/2:2"}));
    EXPECT_EQ(functionKeys(manager.categoryViewInfoAtId(1)), QStringList({"A/1:3", "S/2:2"}));

    // One shared bit is enough: the device has types 3 and is found for 2, but not for 4.
    EXPECT_EQ(manager.categoryDeviceInfosWithDeviceTypes(2).size(), 1);
    EXPECT_TRUE(manager.categoryDeviceInfosWithDeviceTypes(4).isEmpty());
    EXPECT_TRUE(manager.categoryDeviceInfo("RZ-MX520"));
    // Device IDs are compared whole, so a leading part of an ID finds nothing.
    EXPECT_FALSE(manager.categoryDeviceInfo("RZ-MX52"));
}

TEST_F(CategoryInfo, BrokenFilesAddEmptyDevicesThatNeverMerge)
{
    // Five unusable inputs in turn: truncated XML, no file, a foreign root element, and two files
    // with an empty device ID, of which the first still lists a function.
    KXCategoryInfoManager manager;
    manager.readFromPath(writeCategoryFile("a.xml", "<vm_device_inf><device id=\"X\">"), 1);
    manager.readFromPath(categoryFolder() + "missing.xml", 2);
    manager.readFromPath(writeCategoryFile("b.xml", "<other/>"), 1);
    manager.readFromPath(writeCategoryFile("c.xml", categoryFile("", "", deviceFunc("printer", view(0, func("A", "1"))))), 1);
    manager.readFromPath(writeCategoryFile("d.xml", categoryFile("", "", {})), 1);

    // Each read adds its own device even when nothing could be parsed. Equal empty IDs do not
    // count as the same device, otherwise fewer than five would be left.
    ASSERT_EQ(manager.categoryDeviceInfoList().size(), 5);
    // An empty ID finds nothing, although all five devices have one.
    EXPECT_FALSE(manager.categoryDeviceInfo(QString()));
    for (const auto &device : manager.categoryDeviceInfoList()) {
        EXPECT_TRUE(device->deviceID().isEmpty());
        EXPECT_TRUE(device->driverInfoList().isEmpty());
        EXPECT_TRUE(device->type().isEmpty());
    }
    // The missing file was read as type 2, and its empty device still carries that type.
    EXPECT_EQ(manager.categoryDeviceInfoList()[1]->deviceType(), 2);
    // Only the parsable file with functions contributes a view.
    EXPECT_EQ(manager.categoryViewInfos().size(), 1);
}

TEST_F(CategoryInfo, CoverAreaTable)
{
    // The first value is compared with RESIDENCE entries, the second with AREA entries. They
    // differ here so that a mix-up would show in the table.
    setRegion("JP", "TOKYO");
    struct Case {
        QList<std::pair<QString, QString>> areas;
        bool offered;
    };
    // The type "all" matches whatever its text is. Types and texts are compared exactly, including
    // case and spaces, and unknown types match nothing. With several entries one match is enough:
    // in the last row OSAKA fails but JP passes. An empty list offers nothing.
    const Case cases[] = {
        {{{"all", ""}}, true},
        {{{"all", "anything"}}, true},
        {{{"ALL", ""}}, false},
        {{{"RESIDENCE", "JP"}}, true},
        {{{"RESIDENCE", "jp"}}, false},
        {{{"RESIDENCE", "TOKYO"}}, false},
        {{{"AREA", "TOKYO"}}, true},
        {{{"AREA", "OSAKA"}}, false},
        {{{"AREA", " TOKYO"}}, false},
        {{{"COUNTRY", "JP"}}, false},
        {{{"", "JP"}}, false},
        {{}, false},
        {{{"AREA", "OSAKA"}, {"RESIDENCE", "JP"}}, true},
    };
    for (const Case &c : cases) {
        // A new manager for each row is needed because the rows share device D and function A/1;
        // in a shared manager a function listed by an earlier row would stay listed.
        KXCategoryInfoManager manager;
        manager.readFromPath(writeCategoryFile("area.xml",
            categoryFile("D", "", deviceFunc("printer", view(0, func("A", "1", coverAreas(c.areas)))))), 1);
        const auto view0 = manager.categoryViewInfoAtId(0);
        ASSERT_TRUE(view0) << "the view exists even when it offers nothing";
        // value(0) returns an empty pair for the row without areas, so the message can be built
        // for it too.
        EXPECT_EQ(view0->funcInfos().size(), c.offered ? 1 : 0) << c.areas.value(0).first.toStdString() << " "
                                                                << c.areas.value(0).second.toStdString();
    }
}

TEST_F(CategoryInfo, RegionIsTestedOnlyWhenAFunctionIsFirstListed)
{
    setRegion("JP", "TOKYO");
    // An area that differs from the stored TOKYO, so a function limited to it is refused when it
    // is tested.
    const QByteArray elsewhere = coverAreas({{"AREA", "OSAKA"}});
    KXCategoryInfoManager manager;
    // After this read only KEPT is listed; LATE is refused for its area and leaves no trace in the
    // view.
    manager.readFromPath(writeCategoryFile("p.xml", categoryFile("D", "",
        deviceFunc("printer", view(0, func("KEPT", "1") + func("LATE", "1", elsewhere))))), 1);
    // The restrictions are swapped. KEPT is already listed, so its area is not tested again and it
    // simply gains the scanner bit. LATE is new now and passes.
    manager.readFromPath(writeCategoryFile("s.xml", categoryFile("D", "",
        deviceFunc("scanner", view(0, func("KEPT", "1", elsewhere) + func("LATE", "1"))))), 2);
    // KEPT ends with 1 | 2 = 3. LATE has 2 and not 3, because the refused printer entry
    // contributed nothing.
    EXPECT_EQ(functionKeys(manager.categoryViewInfoAtId(0)), QStringList({"KEPT/1:3", "LATE/1:2"}));
}

TEST_F(CategoryInfo, RegionFilterReadsTheStoredRegion)
{
    // setRegion() has not been called yet. An empty text in the file must not be taken as equal to
    // a value that was not stored.
    KXCategoryInfoManager unset;
    unset.readFromPath(writeCategoryFile("e.xml", categoryFile("D", "", deviceFunc("printer", view(0,
        func("A", "1", coverAreas({{"RESIDENCE", ""}})) + func("B", "1", coverAreas({{"AREA", ""}})))))), 1);
    EXPECT_TRUE(unset.categoryViewInfoAtId(0)->funcInfos().isEmpty()) << "an empty text is no stored ID";

    const QByteArray file = categoryFile("D", "", deviceFunc("printer", view(0, func("A", "1", coverAreas({{"RESIDENCE", "US"}})))));
    KXCategoryInfoManager before;
    before.readFromPath(writeCategoryFile("r.xml", file), 1);
    EXPECT_TRUE(before.categoryViewInfoAtId(0)->funcInfos().isEmpty()) << "no stored residence";

    // The region is tested while a file is read, so it has to be stored before the new manager
    // reads the same content.
    setRegion("US", "US");
    KXCategoryInfoManager after;
    after.readFromPath(writeCategoryFile("r.xml", file), 1);
    EXPECT_EQ(after.categoryViewInfoAtId(0)->funcInfos().size(), 1);
}

TEST_F(CategoryInfo, FunctionLookupsAndOrder)
{
    KXCategoryInfoManager manager;
    // View 1 comes ahead of view 0 and holds a repeated B/2 and two entries without an application
    // ID. Application A has function 1 in both views, but a lower version only in view 0.
    manager.readFromPath(writeCategoryFile("CategoryInfo.xml", categoryFile("default", "",
        deviceFunc("default", view(1, func("B", "2") + func("A", "1") + func("", "9") + func("", "9") + func("B", "2"))
                              + view(0, func("A", "1", "<low_ver>1.5</low_ver>" + coverAreas({{"all", ""}})) + func("C", "3"))))), 4);

    ASSERT_EQ(manager.categoryViewInfos().size(), 2);
    EXPECT_EQ(manager.categoryViewInfos()[0]->idNum(), 1) << "views keep the order they were first read in";
    // The second B/2 collapses into the first, while both "/9" entries stay.
    EXPECT_EQ(functionKeys(manager.categoryViewInfoAtId(1)), QStringList({"B/2:4", "A/1:4", "/9:4", "/9:4"}))
        << "entries without an application ID are never the same entry";

    // The function ID comes first here, the reverse of the func() helper, which takes the
    // application ID first.
    const auto inView0 = manager.functionInfoWithID("1", "A");
    ASSERT_TRUE(inView0);
    EXPECT_EQ(inView0->lowerVersion(), "1.5") << "view 0 answers first";
    // Naming view 1 limits the search to it, and its A/1 has no low_ver. QString treats null and
    // empty as equal, so this does not tell which of them is returned.
    EXPECT_EQ(manager.functionInfoWithID("1", "A", 1)->lowerVersion(), QString());
    // View 0 has no B/2, so a search without a view number goes on to view 1 and returns the
    // record held there.
    EXPECT_EQ(manager.functionInfoWithID("2", "B"), manager.categoryViewInfoAtId(1)->funcInfos().first());
    // Both IDs must belong to the same entry: B exists, but with function 2.
    EXPECT_FALSE(manager.functionInfoWithID("1", "B"));
    // An empty application ID finds nothing, even though view 1 lists two such entries with
    // function 9.
    EXPECT_FALSE(manager.functionInfoWithID("9", ""));
    EXPECT_FALSE(manager.functionInfoWithID("", ""));
    EXPECT_FALSE(manager.functionInfoWithID("1", "A", 2));
    EXPECT_FALSE(manager.categoryViewInfoAtId(5));
}

TEST_F(CategoryInfo, DriverMatchTable)
{
    writeModelFiles();
    struct Case {
        const char *driverName;
        int deviceType;
        int driverType;
        const char *file;
    };
    // Driver type is a mask: 1 TWAIN, 2 Image Capture, 3 either; printer entries count as 1.
    // Printer names must match exactly, case included. For scanners a trailing " Network" is cut
    // off first, so "RZ-MX520 ICA Network" finds "RZ-MX520 ICA". A bare " Network" leaves an empty
    // name and finds nothing. Device types 3 and 4 match no entry.
    const Case cases[] = {
        {"Morva RZ-MX520 series", 1, 1, "CategoryInfo_MX520.xml"},
        {"Morva RZ-MX520 series", 1, 3, "CategoryInfo_MX520.xml"},
        {"Morva RZ-MX520 series", 1, 2, nullptr},
        {"Morva RZ-MX520 series Network", 1, 1, nullptr},
        {"Morva RZ-MX520", 1, 1, nullptr},
        {"Morva RZ-MX520 series 2", 1, 1, nullptr},
        {"morva rz-mx520 series", 1, 1, nullptr},
        {"Morva RZ-P310", 1, 1, "CategoryInfo_P310.xml"},
        {"Morva RZ-P310", 2, 1, nullptr},
        {"RZ-MX520 series", 2, 1, "CategoryInfo_MX520.xml"},
        {"RZ-MX520 series Network", 2, 1, "CategoryInfo_MX520.xml"},
        {"RZ-MX520 series", 2, 2, nullptr},
        {"RZ-MX520 series", 1, 1, nullptr},
        {"RZ-MX520 ICA", 2, 2, "CategoryInfo_MX520.xml"},
        {"RZ-MX520 ICA Network", 2, 3, "CategoryInfo_MX520.xml"},
        {"RZ-MX520 ICA", 2, 1, nullptr},
        {" Network", 2, 3, nullptr},
        {"", 1, 1, nullptr},
        {"RZ-MX520 series", 4, 3, nullptr},
        {"RZ-MX520 series", 3, 3, nullptr},
    };
    for (const Case &c : cases) {
        // QString compares null and empty as equal, so a nullptr row accepts either; the check for
        // null itself follows after the loop.
        EXPECT_EQ(KXCategoryInfoManager::categoryFileName(c.driverName, c.deviceType, c.driverType),
                  c.file ? QString(c.file) : QString())
            << c.driverName << " " << c.deviceType << " " << c.driverType;
    }
    EXPECT_EQ(KXCategoryInfoManager::categoryFileName("RZ-MX520 series", 2), "CategoryInfo_MX520.xml");
    EXPECT_TRUE(KXCategoryInfoManager::categoryFileName(QString(), 1).isNull());
}

TEST_F(CategoryInfo, PrefixRuleOfADriverEntryIsItsOwn)
{
    writeModelFiles();
    // Looked up by device ID, not by driver name; the result is the model's printer entry.
    const auto printer = KXCategoryInfoManager::installCategoryDriverInfo("RZ-MX520", 1);
    ASSERT_TRUE(printer);
    // The entry accepts a name that begins with one of its own: adding " Network" passes, while
    // the shorter "Morva RZ-MX520" does not reach the full entry name. A null name is refused.
    EXPECT_TRUE(printer->isEqualDriverName("Morva RZ-MX520 series"));
    EXPECT_TRUE(printer->isEqualDriverName("Morva RZ-MX520 series Network"));
    EXPECT_FALSE(printer->isEqualDriverName("Morva RZ-MX520"));
    EXPECT_FALSE(printer->isEqualDriverName(QString()));
    EXPECT_TRUE(KXCategoryInfoManager::categoryFileName("Morva RZ-MX520 series Network", 1).isNull())
        << "the file match stays exact";
}

TEST_F(CategoryInfo, ModelFilesAreTakenInNameOrder)
{
    // All files serve the same driver name, so the file that answers reveals the search order.
    const QByteArray served = "<driver_set>" + driver("printer", {"Shared"}) + "</driver_set>";
    // Written in reverse order; the default file and near-miss names are never candidates.
    for (const char *name : {"CategoryInfo_C.xml", "CategoryInfo_B.xml", "CategoryInfo_A.xml.bak",
                             "categoryinfo_0.xml", "CategoryInfo_0.XML", "CategoryInfo.xml"})
        writeCategoryFile(name, categoryFile(QString(name), served, {}));
    // A folder with a fitting name that sorts ahead of B; only regular files may be taken, so it
    // must be passed over.
    QDir().mkpath(categoryFolder() + "CategoryInfo_0.xml");

    // Just B and C remain as candidates, and B comes first by name although C was written before
    // it.
    EXPECT_EQ(KXCategoryInfoManager::categoryFileName("Shared", 1), "CategoryInfo_B.xml");
    const auto device = KXCategoryInfoManager::deviceInfoWithDriverName("Shared", 1);
    ASSERT_TRUE(device);
    // Each file uses its own name as device ID, which proves that the record was read from the
    // same file the name lookup found.
    EXPECT_EQ(device->deviceID(), "CategoryInfo_B.xml");
}

TEST_F(CategoryInfo, DevicesOfDriversAndSetupToolIDs)
{
    writeModelFiles();
    const auto scanner = KXCategoryInfoManager::deviceInfoWithDriverName("RZ-MX520 ICA", 2, 2);
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->deviceID(), "RZ-MX520");
    // The record carries the device type that was asked for, although the file describes an MFP
    // with a printer side as well.
    EXPECT_EQ(scanner->deviceType(), 2);
    EXPECT_NE(scanner, KXCategoryInfoManager::deviceInfoWithDriverName("RZ-MX520 ICA", 2, 2)) << "a new record each time";
    // Without a driver type the lookup covers type 1 only, so the Image Capture name is not found.
    EXPECT_FALSE(KXCategoryInfoManager::deviceInfoWithDriverName("RZ-MX520 ICA", 2));

    // The order of the given names decides, not the order of the files: the unknown name is
    // skipped and RZ-P310 answers, although the RZ-MX520 file sorts first.
    const auto first = KXCategoryInfoManager::deviceInfoWithDriverNames({"Unknown", "Morva RZ-P310", "Morva RZ-MX520 series"}, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->deviceID(), "RZ-P310");
    EXPECT_FALSE(KXCategoryInfoManager::deviceInfoWithDriverNames({}, 1));

    // No driver type is given here, and the entry returned is the TWAIN one, the first scanner
    // entry of the file.
    const auto scannerDriver = KXCategoryInfoManager::installCategoryDriverInfo("RZ-MX520", 2);
    ASSERT_TRUE(scannerDriver);
    EXPECT_TRUE(scannerDriver->driverNames().contains("RZ-MX520 series"));
    EXPECT_FALSE(KXCategoryInfoManager::installCategoryDriverInfo("RZ-P310", 2)) << "no scanner side";
    EXPECT_FALSE(KXCategoryInfoManager::installCategoryDriverInfo("RZ-P31", 1));
    EXPECT_FALSE(KXCategoryInfoManager::installCategoryDriverInfo("RZ-MX520", 4));
}

TEST_F(CategoryInfo, NoCategoryFolderAnswersNothing)
{
    // Removes the folder itself, so the lookups have nothing to list; each must still answer with
    // a null result.
    QDir(categoryFolder()).removeRecursively();
    EXPECT_TRUE(KXCategoryInfoManager::categoryFileName("Morva RZ-MX520 series", 1).isNull());
    EXPECT_FALSE(KXCategoryInfoManager::deviceInfoWithDriverName("Morva RZ-MX520 series", 1));
    EXPECT_FALSE(KXCategoryInfoManager::installCategoryDriverInfo("RZ-MX520", 1));
}

TEST_F(CategoryInfo, IsExistDeviceNamesThePosition)
{
    KXCategoryInfoManager manager;
    manager.readFromPath(writeCategoryFile("1.xml", categoryFile("ONE", "", {})), 1);
    manager.readFromPath(writeCategoryFile("2.xml", categoryFile("TWO", "", {})), 2);
    // Only the device ID links this document to the second file; the element is parsed separately
    // and was not read by the manager.
    const platform::XmlDocument two = platform::XmlDocument::fromData(categoryFile("TWO", "", {}), platform::XmlDocument::Mode::Catalogue);
    int index = -1;
    EXPECT_TRUE(manager.isExistDevice(two.rootElement(), &index));
    // Positions count from 0 in reading order, so the second file's device is at 1.
    EXPECT_EQ(index, 1);
    const platform::XmlDocument other = platform::XmlDocument::fromData(categoryFile("THREE", "", {}), platform::XmlDocument::Mode::Catalogue);
    EXPECT_FALSE(manager.isExistDevice(other.rootElement(), &index));
    // A null node has no device ID and must not match any device.
    EXPECT_FALSE(manager.isExistDevice(platform::XmlNode(), &index));
}
