/*
 * Checks how a function type number, or a checkmod element, becomes a state number. Most tests
 * make a fake KXAppStateSource current, so a case controls both the managers' answers (fields of
 * the fake) and the stored selection (preferences set through the fixture) before it asks
 * KXAppFunctionInfo::funcState. The check-module tests instead install an application list and
 * module bundles, build a KXAppCheckModInfo from XML and read its moduleState. The last test
 * installs no fake and lets region list files decide.
 */
#include "Tests/Catalogue/AppFileXml.h"
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Catalogue/KXAppCheckModInfo.h"
#include "Catalogue/KXAppFunctionInfo.h"
#include "Catalogue/KXAppStateSource.h"
#include "Define/KXDefine.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <functional>

using namespace AppFileXml;

namespace {

// Stands in for the managers the state rules ask.
class FakeStateSource : public KXAppStateSource
{
public:
    // Model types the fake accepts; an empty set refuses them all. A case may add "" to show that
    // an unset preference does not count as a type even when the source would accept it.
    QSet<QString> loginModelTypes;
    QSet<QString> registeredDevices;
    bool loggedIn = false;
    bool rss = false;
    bool retail = false;
    bool mainApp = false;
    bool rzco = false;
    bool ktPrnPlus = false;
    // Every region query is logged here as "residence/area" in call order. It is mutable because
    // the interface declares its queries const.
    mutable QStringList regionsAsked;

    bool isAvailableModelType(const QString &modelType) const override { return loginModelTypes.contains(modelType); }
    bool hasRegisteredModel(const QString &deviceID) const override { return registeredDevices.contains(deviceID); }
    bool isAcuccessLogin() const override { return loggedIn; }
    bool isDisplayRSS() const override { return rss; }
    bool isDisplayRetailPhoto(const QString &residenceID, const QString &areaID) const override
    {
        return asked(residenceID, areaID, retail);
    }
    bool isMainAppInstalled() const override { return mainApp; }
    bool isAvailableRZCO(const QString &residenceID, const QString &areaID) const override
    {
        return asked(residenceID, areaID, rzco);
    }
    bool isAvailableKTPrnPlus(const QString &residenceID, const QString &areaID) const override
    {
        return asked(residenceID, areaID, ktPrnPlus);
    }

private:
    // Shared by the three region queries: it logs the region, then hands back the answer the test
    // prepared. The region never influences the answer, so a wrong region shows up only in
    // regionsAsked.
    bool asked(const QString &residenceID, const QString &areaID, bool answer) const
    {
        regionsAsked.append(residenceID + QLatin1Char('/') + areaID);
        return answer;
    }
};

class FunctionState : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // Set after the base set-up, so the fake is the current source when the test body starts,
        // whatever the base did. The source is held by address, so m_fake must stay the same
        // object throughout a test.
        KXAppStateSource::setCurrent(&m_fake);
    }

public:
    // Parses the XML and builds the object under test from the root element. The document is
    // stored in the fixture first, so it outlives the returned object's use in the test instead of
    // being a temporary.
    std::shared_ptr<KXAppCheckModInfo> checkModInfo(const QByteArray &xml) const
    {
        m_documents.append(platform::XmlDocument::fromData(xml, platform::XmlDocument::Mode::Catalogue));
        return KXAppCheckModInfo::initWithNode(m_documents.last().rootElement());
    }

    FakeStateSource m_fake;
    mutable QList<platform::XmlDocument> m_documents;
};

} // namespace

// These types get their state without any region or fake answer being prepared. The zero list
// holds the neighbours of ruled numbers, such as 49 and 51 around 50, so a rule that reaches one
// number too far is caught, and it includes negative types.
TEST_F(FunctionState, FixedRulesByFunctionType)
{
    for (int type : {1, 11, 12, 21, 30, 40})
        EXPECT_EQ(KXAppFunctionInfo::funcState(type), 1) << type;
    for (int type : {0, 10, 14, 15, 20, 23, 29, 31, 39, 41, 49, 51, 59, 61, 99, -1, -22})
        EXPECT_EQ(KXAppFunctionInfo::funcState(type), 0) << type;
    EXPECT_EQ(KXAppFunctionInfo::funcState(4), -1);
}

// Runs one table over the types whose state depends on preferences or on the source. What a
// refusal looks like differs by type: 8 and 13 give -1, 50 and 60 give 0, and 22 gives 2.
TEST_F(FunctionState, RulesThatAskTheRegionAndTheManagers)
{
    struct Case {
        const char *what;
        int funcType;
        std::function<void(FunctionState &)> setUp;
        int state;
    };
    // The returned function runs later, from the table loop, so it captures copies of both
    // strings; references to the parameters would be dangling by then.
    const auto region = [](const QString &residence, const QString &area) {
        return [=](FunctionState &t) { t.setRegion(residence, area); };
    };
    const auto nothing = [](FunctionState &) {};
    // Types 3, 6, 7 and 9 need residence and area together: "JP" with an empty area gives -1, just
    // as an empty residence with "TOKYO" does, while "JP" with "TOKYO" gives 1.
    const Case cases[] = {
        {"region needed, none stored", 3, nothing, -1},
        {"region stored", 3, region("JP", "TOKYO"), 1},
        {"area empty", 7, region("JP", ""), -1},
        {"residence empty", 6, region("", "TOKYO"), -1},
        {"region stored", 9, region("US", "US"), 1},
        {"no device types", 2, [](FunctionState &t) { t.m_fake.loginModelTypes = {"MFP", ""}; }, 0},
        {"printer type accepted", 2, [](FunctionState &t) { t.setDefault(KXPrinterTypePrefKey, "MFP"); t.m_fake.loginModelTypes = {"MFP"}; }, 1},
        {"scanner type accepted", 2, [](FunctionState &t) {
             // One accepted type is enough for type 2: the printer's "SFP" is refused here, but
             // the scanner's "SFS" is in the set, so the state is 1.
             t.setDefault(KXPrinterTypePrefKey, "SFP");
             t.setDefault(KXScannerTypePrefKey, "SFS");
             t.m_fake.loginModelTypes = {"SFS"};
         }, 1},
        {"type refused", 2, [](FunctionState &t) { t.setDefault(KXPrinterTypePrefKey, "SFP"); t.m_fake.loginModelTypes = {"MFP"}; }, 0},
        {"no registered device", 5, [](FunctionState &t) { t.m_fake.loggedIn = true; t.m_fake.registeredDevices = {""}; }, -1},
        {"printer registered", 5, [](FunctionState &t) { t.setDefault(KXPrinterDeviceIDPrefKey, "RZ-1"); t.m_fake.registeredDevices = {"RZ-1"}; }, 1},
        {"scanner registered, logged in", 5, [](FunctionState &t) {
             // For type 5 registration comes first and log-in only raises the result. "RZ-1" is
             // not registered but "LS-2" is, and the log-in turns 1 into 2. With no registered
             // device the state stays -1 even when logged in, and a registered "" does not make an
             // unset device ID count.
             t.setDefault(KXPrinterDeviceIDPrefKey, "RZ-1");
             t.setDefault(KXScannerDeviceIDPrefKey, "LS-2");
             t.m_fake.registeredDevices = {"LS-2"};
             t.m_fake.loggedIn = true;
         }, 2},
        {"device not registered", 5, [](FunctionState &t) { t.setDefault(KXPrinterDeviceIDPrefKey, "RZ-1"); t.m_fake.loggedIn = true; }, -1},
        {"news offered", 8, [](FunctionState &t) { t.m_fake.rss = true; }, 1},
        {"no news", 8, nothing, -1},
        {"retail site", 13, [](FunctionState &t) { t.m_fake.retail = true; }, 1},
        {"no retail site", 13, nothing, -1},
        {"organiser installed", 22, [](FunctionState &t) { t.m_fake.mainApp = true; }, 1},
        {"organiser missing", 22, nothing, 2},
        {"cloud offered", 50, [](FunctionState &t) { t.m_fake.rzco = true; }, 1},
        {"no cloud", 50, nothing, 0},
        {"photo print offered", 60, [](FunctionState &t) { t.m_fake.ktPrnPlus = true; }, 1},
        {"no photo print", 60, nothing, 0},
    };
    for (const Case &c : cases) {
        // All cases share one fixture, so a preference left by one case could decide the next. A
        // case that sets a further key needs that key added to this list.
        for (const QString &key : {KXPrinterTypePrefKey, KXScannerTypePrefKey, KXPrinterDeviceIDPrefKey,
                                   KXScannerDeviceIDPrefKey, QStringLiteral("ResidenceID"), QStringLiteral("AreaID")})
            setDefault(key, QString());
        // Assigning a fresh value resets the answers in place. The address given to setCurrent
        // stays valid, which replacing the object would not guarantee.
        m_fake = FakeStateSource();
        c.setUp(*this);
        EXPECT_EQ(KXAppFunctionInfo::funcState(c.funcType), c.state) << c.funcType << ": " << c.what;
    }
}

// The states are ignored here; only the log matters. Three entries for three calls show that each
// of the types 13, 50 and 60 asks exactly once, and with residence and area in the right order.
TEST_F(FunctionState, RegionListsAreAskedWithTheStoredRegion)
{
    setRegion("JP", "TOKYO");
    KXAppFunctionInfo::funcState(13);
    KXAppFunctionInfo::funcState(50);
    KXAppFunctionInfo::funcState(60);
    EXPECT_EQ(m_fake.regionsAsked, QStringList({"JP/TOKYO", "JP/TOKYO", "JP/TOKYO"}));
}

// Covers the three values of "use": 0 tests whether the referenced application is installed, 1
// returns default_state, and 2 runs a check module and returns its answer. A broken reference,
// path or module, or another "use" value, ends in -1.
TEST_F(FunctionState, ModuleStateTable)
{
    // The install manager is shared and keeps its entries, so fixed keys could be answered by what
    // another test installed. Unique keys rule that out.
    const QString app = uniqueKey("App");
    const QString missingApp = uniqueKey("Gone");
    const QString echo = uniqueKey("Echo");
    const QString noEntry = uniqueKey("NoEntry");
    const QString vanished = uniqueKey("Vanished");
    // Only Tool.app is created on disk. Gone.app and Vanished.bundle appear in the list below
    // without any files, which separates "known key, missing path" from "unknown key".
    writeAppBundle("/Applications/Morva/Tool.app", "1.0");
    installCheckModule(CHECK_MODULES_DIR "/StateEcho.bundle", "/Library/Morva/CheckModules/StateEcho.bundle");
    installCheckModule(TEST_MODULES_DIR "/NoEntryModule.bundle", "/Library/Morva/CheckModules/NoEntryModule.bundle");
    installApps({
        {app, QVariantMap{{"AppName", "Tool"}, {"AppPath", "/Applications/Morva/Tool.app"}}},
        {missingApp, QVariantMap{{"AppName", "Gone"}, {"AppPath", "/Applications/Morva/Gone.app"}}},
        {echo, QVariantMap{{"judgeAppPath", "/Library/Morva/CheckModules/StateEcho.bundle"}}},
        {noEntry, QVariantMap{{"judgeAppPath", "/Library/Morva/CheckModules/NoEntryModule.bundle"}}},
        {vanished, QVariantMap{{"judgeAppPath", "/Library/Morva/CheckModules/Vanished.bundle"}}},
    });
    const auto refTo = [](const QString &key) { return "<ref_set>" + ref(1, {{1, key}}) + "</ref_set>"; };
    // The module is named indirectly: [REF1-ENTRY1] picks entry 1 of reference 1 in the ref_set,
    // that entry holds the key, and the key's judgeAppPath leads to the bundle. With the echo key
    // and parameter "7" the result is 7.
    const auto module = [&](const QString &key, const QByteArray &param) {
        return checkMod("use=\"2\"", "<exec>[REF1-ENTRY1]</exec><parameter>" + param + "</parameter>" + refTo(key));
    };
    struct Case {
        const char *what;
        QByteArray xml;
        int state;
    };
    // A missing default_state counts as 1, but one that is not a number counts as 0. A module's
    // own -1 looks the same as a failure to run it, whereas the parameter "none" gives 0 and so
    // shows that the module did run.
    const Case cases[] = {
        {"installed test, installed", checkMod("use=\"0\"", refTo(app)), 1},
        {"installed test by default", checkMod("", refTo(app)), 1},
        {"installed test, path gone", checkMod("use=\"0\"", refTo(missingApp)), -1},
        {"installed test, key unknown", checkMod("use=\"0\"", refTo(uniqueKey("Unknown"))), -1},
        {"installed test, no reference", checkMod("use=\"0\"", {}), -1},
        {"fixed, no default state", checkMod("use=\"1\"", {}), 1},
        {"fixed state 5", checkMod("use=\"1\" default_state=\"5\"", {}), 5},
        {"fixed state -1", checkMod("use=\"1\" default_state=\"-1\"", {}), -1},
        {"fixed, default state not a number", checkMod("use=\"1\" default_state=\"x\"", {}), 0},
        {"module answering 7", module(echo, "7"), 7},
        {"module answering -1", module(echo, "-1"), -1},
        {"module answering 0", module(echo, "none"), 0},
        {"module without entry point", module(noEntry, "7"), -1},
        {"module path gone", module(vanished, "7"), -1},
        {"module key unknown", module(uniqueKey("Unknown"), "7"), -1},
        {"module without exec", checkMod("use=\"2\"", "<parameter>7</parameter>" + refTo(echo)), -1},
        {"unknown use", checkMod("use=\"3\" default_state=\"1\"", refTo(app)), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkModInfo(c.xml)->moduleState(), c.state) << c.what;

    // A null node still yields an object that can be queried. Its state is -1 although its default
    // state is 1, so the default is not used as a fallback.
    EXPECT_EQ(KXAppCheckModInfo::initWithNode(platform::XmlNode())->moduleState(), -1) << "no checkmod_inf element";
    EXPECT_EQ(KXAppCheckModInfo::initWithNode(platform::XmlNode())->defaultState(), 1);
}

// Placeholders in the parameter are replaced from the stored preferences before the module sees
// it. The echo module makes the filled text visible as a number, and the model check shows a
// realistic use.
TEST_F(FunctionState, CheckModuleGetsItsParameterFilledOnce)
{
    const QString echo = uniqueKey("Echo");
    const QString models = uniqueKey("Models");
    installCheckModule(CHECK_MODULES_DIR "/StateEcho.bundle", "/Library/Morva/CheckModules/StateEcho.bundle");
    installCheckModule(CHECK_MODULES_DIR "/ModelCheck.bundle", "/Library/Morva/CheckModules/ModelCheck.bundle");
    installApps({
        {echo, QVariantMap{{"judgeAppPath", "/Library/Morva/CheckModules/StateEcho.bundle"}}},
        {models, QVariantMap{{"judgeAppPath", "/Library/Morva/CheckModules/ModelCheck.bundle"}}},
    });
    // Builds a new info object on each call, so each query works with the preferences stored at
    // that moment.
    const auto state = [&](const QString &key, const QByteArray &param) {
        return checkModInfo(checkMod("use=\"2\"", "<exec>[REF1-ENTRY1]</exec><parameter>" + param + "</parameter><ref_set>"
                                                      + ref(1, {{1, key}}) + "</ref_set>"))
            ->moduleState();
    };
    setDefault(KXPrinterDeviceIDPrefKey, "41");
    // The scanner's value is itself a placeholder. A second replacement pass would turn
    // %scannerName% into 41; the expected 0 shows that the module received the text unexpanded.
    setDefault(KXScannerSettingPrefKey, "%printerDeviceID%");
    EXPECT_EQ(state(echo, "%printerDeviceID%"), 41);
    EXPECT_EQ(state(echo, "%PrinterDeviceID%"), 0) << "placeholders are case-sensitive";
    EXPECT_EQ(state(echo, "%scannerName%"), 0) << "a value holding a placeholder is not expanded again";

    // The first field is the device and the rest are the models to match. Filled in, the first
    // call passes "RZ-MX520;RZ-P310;RZ-MX520" and matches, giving 1; without the last field
    // nothing matches, giving 0. An empty device field gives -1 rather than 0.
    setDefault(KXPrinterDeviceIDPrefKey, "RZ-MX520");
    EXPECT_EQ(state(models, "%printerDeviceID%;RZ-P310;RZ-MX520"), 1);
    EXPECT_EQ(state(models, "%printerDeviceID%;RZ-P310"), 0);
    EXPECT_EQ(state(models, "%scannerDeviceID%;RZ-P310"), -1) << "no scanner stored";
}

// Derives from CatalogueFixture directly, not from FunctionState, so its set-up does not put the
// fake in place.
class SuiteStateSource : public CatalogueFixture
{
};

TEST_F(SuiteStateSource, RegionListsDecideTheStates)
{
    const QByteArray list = "<rtl_inf><residence_set><residence id=\"JP\"><area_set><area id=\"TOKYO\"/></area_set></residence>"
                            "</residence_set></rtl_inf>";
    // The same list goes to two places, the bundle's resources for type 50 and KXRPFilePath under
    // the test root for type 13. Closing the file flushes it before anything reads it.
    QFile rzco(bundlePath() + "/Contents/Resources/RZCOList");
    ASSERT_TRUE(rzco.open(QIODevice::WriteOnly));
    rzco.write(list);
    rzco.close();
    m_root.write(KXRPFilePath, list);

    // OSAKA is not in the list, although its residence JP is, so matching the residence alone is
    // not enough. The later switch to TOKYO changes only the preferences, which shows that an
    // earlier refusal does not stick.
    setRegion("JP", "OSAKA");
    EXPECT_EQ(KXAppFunctionInfo::funcState(50), 0);
    EXPECT_EQ(KXAppFunctionInfo::funcState(13), -1);
    EXPECT_EQ(KXAppFunctionInfo::funcState(60), 0) << "no photo-print list";
    setRegion("JP", "TOKYO");
    EXPECT_EQ(KXAppFunctionInfo::funcState(50), 1);
    EXPECT_EQ(KXAppFunctionInfo::funcState(13), 1);
}
