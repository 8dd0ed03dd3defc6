/*
 * Checks how application files become the function records of KXFunctionInfoManager, and how
 * launch and shortcut buttons follow from them. Reading a file first settles the application's
 * state; a function is then kept only if it has an entry for that state with an existing icon and
 * a display for it. An application left without functions is not recorded. Icons, installed
 * applications, the language and the state source therefore have to be in place before the read,
 * whereas the photo printing rule asks the state source on each call.
 */
#include "Tests/Catalogue/AppFileXml.h"
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Catalogue/KXAppDetail.h"
#include "Catalogue/KXAppDisplay.h"
#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXAppFunctionInfo.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Catalogue/KXAppStateSource.h"
#include "Catalogue/KXIconFileCache.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXFunctionInfoManager.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>

using namespace AppFileXml;

namespace {

// Stands in for the real check of the main application, so a test can switch the answer between
// reads or calls.
class OrganiserSource : public KXAppStateSource
{
public:
    bool installed = false;
    bool isMainAppInstalled() const override { return installed; }
};

// GoogleTest builds a new fixture object for each test, so every test starts with an empty manager
// and with the source reporting "not installed".
class FunctionInfo : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The address of a member is registered, so the source must live as long as anything asks
        // it; as a fixture member it exists for the whole test.
        KXAppStateSource::setCurrent(&m_source);
        // Functions whose icon file is missing are dropped while reading, so the icons have to be
        // written before the first read().
        writeIcon("a.png");
        writeIcon("b.png");
        writeIcon("a_s.png");
    }

    // Reads one application file into the manager.
    void read(const QString &appID, const QByteArray &xml)
    {
        // The file is named after the application ID, so reading the same ID again through this
        // helper rewrites the same file.
        m_manager.readFromPath(writeAppFile(appID + ".xml", xml));
    }

    // A use-1 application: its state is default_state.
    static QByteArray fixedStateApp(const QString &appID, const QByteArray &state, const QByteArray &funcs)
    {
        return app(appID, 0, funcs, checkMod("use=\"1\" default_state=\"" + state + "\"", {}));
    }

    // A function-type-0 application installed under key at a bundle of that version.
    void installVersioned(const QString &appID, const QString &version, const QByteArray &funcs)
    {
        // One key links the registered application, the exec reference and the state check; the
        // three must agree.
        const QString key = uniqueKey(appID);
        const QString path = "/Applications/Morva/" + key + ".app";
        // A null version means that no bundle is written although the key is still registered. The
        // application then gets state -1, which is why NOVER below declares its function for that
        // state.
        if (!version.isNull())
            writeAppBundle(path, version);
        installApps({{key, QVariantMap{{"AppPath", path}}}});
        // Read last, because the state depends on the bundle and the registration made above.
        read(appID, app(appID, 0, funcs, "<exec_inf><ref_set>" + ref(1, {{1, key}}) + "</ref_set></exec_inf>"
                                              + checkMod("use=\"0\"", "<ref_set>" + ref(1, {{1, key}}) + "</ref_set>")));
    }

    OrganiserSource m_source;
    KXFunctionInfoManager m_manager;
};

} // namespace

TEST_F(FunctionInfo, ApplicationRecordAndStateSelection)
{
    // The state is 1. "first" offers it twice, once written as " 1", and has two displays for it.
    // "fallback" has a matching entry with a missing icon ahead of a usable one. The others lack
    // an icon, a display or the state itself.
    read("FIX", fixedStateApp("FIX", "1",
        func("first", stateInf({"2"}, "b.png") + stateInf({"0", " 1"}, "a.png") + stateInf({"1"}, "b.png"),
             display({"1"}, strings("EN", "First")) + display({"1"}, strings("EN", "Later")))
        + func("noicon", stateInf({"1"}, "missing.png"), display({"1"}, strings("EN", "x")))
        + func("fallback", stateInf({"1"}, "missing.png") + stateInf({"1"}, "b.png"), display({"1"}, strings("EN", "y")))
        + func("nodisplay", stateInf({"1"}, "a.png"), display({"2"}, strings("EN", "z")))
        + func("otherstate", stateInf({"2"}, "a.png"), display({"2"}, strings("EN", "z")))));

    ASSERT_TRUE(m_manager.isRead("FIX"));
    const auto info = m_manager.appFunctionInfo("FIX");
    EXPECT_EQ(info->revision(), "2");
    EXPECT_EQ(info->appName(), "App FIX");
    EXPECT_EQ(info->funcType(), 0);
    QStringList ids;
    for (const auto &function : info->functionList())
        ids.append(function->funcID());
    // Only functions with both a usable state and a display remain, in file order.
    EXPECT_EQ(ids, QStringList({"first", "fallback"}));
    EXPECT_EQ(info->stateInfo("first")->iconName(), "a.png") << "the first matching state wins";
    EXPECT_EQ(info->functionInfo("first")->display()->label(), "First");
    // The first matching entry names a missing file, so the search went on to the next one for the
    // same state.
    EXPECT_EQ(info->stateInfo("fallback")->iconName(), "b.png");
    EXPECT_FALSE(m_manager.functionInfo("FIX", "noicon"));
    EXPECT_FALSE(m_manager.functionInfo("FIX", "nodisplay"));
    // An unknown application gives a null result like an unknown function does.
    EXPECT_FALSE(m_manager.functionInfo("GONE", "first"));
}

TEST_F(FunctionInfo, StateMinusOneIsReadAsAnInteger)
{
    // Only "install" fits state -1; "run" has state 1 and would appear if the sign were lost.
    read("NEG", fixedStateApp("NEG", "-1", simpleFunc("install", {"-1"}) + simpleFunc("run", {"1"})));
    ASSERT_TRUE(m_manager.appFunctionInfo("NEG"));
    EXPECT_TRUE(m_manager.functionInfo("NEG", "install"));
    EXPECT_FALSE(m_manager.functionInfo("NEG", "run"));
}

TEST_F(FunctionInfo, ApplicationsWithoutFunctionsAreNotListed)
{
    // Four ways to end up without a record: no function for state 2, truncated XML, a missing
    // file, and an app_inf element that is not the root.
    read("NONE", fixedStateApp("NONE", "2", simpleFunc("run", {"1"})));
    read("BROKEN", "<app_inf><app_id>BROKEN</app_id>");
    m_manager.readFromPath(QDir(m_root.root()).filePath("missing.xml"));
    read("OTHER", "<other><app_inf><app_id>OTHER</app_id></app_inf></other>");
    EXPECT_FALSE(m_manager.isRead("NONE")) << "the rebuild tries the file again for the next function";
    EXPECT_TRUE(m_manager.appFunctionInfoList().isEmpty());
}

TEST_F(FunctionInfo, IconsMustBeFilesOfTheIconFolder)
{
    // Resolving maps the system path into the test's own root, so the files below are made there.
    // The result ends with a slash, which the joins rely on.
    const QString iconFolder = platform::SystemRoot::resolve(KXIconPath);
    // The files behind "sub/in.png" and "../out.png" really exist, and "folder.png" exists as a
    // folder. A refusal thus comes from the form of the name or the kind of entry, not from
    // something missing.
    QDir().mkpath(iconFolder + "sub");
    QFile::copy(iconFolder + "a.png", iconFolder + "sub/in.png");
    QFile::copy(iconFolder + "a.png", iconFolder + "../out.png");
    QDir().mkpath(iconFolder + "folder.png");

    read("ICON", fixedStateApp("ICON", "1",
        simpleFunc("plain", {"1"})
        + func("sub", stateInf({"1"}, "sub/in.png"), display({"1"}, strings("EN", "s")))
        + func("up", stateInf({"1"}, "../out.png"), display({"1"}, strings("EN", "u")))
        + func("dots", stateInf({"1"}, ".."), display({"1"}, strings("EN", "d")))
        + func("folder", stateInf({"1"}, "folder.png"), display({"1"}, strings("EN", "f")))
        + func("noname", stateInf({"1"}, {}), display({"1"}, strings("EN", "n")))
        + simpleFunc("shortcut", {"1"}, "<shortcut_icon>a_s.png</shortcut_icon>", "1")
        + simpleFunc("noshortcuticon", {"1"}, "<shortcut_icon>missing.png</shortcut_icon>", "1")
        + simpleFunc("shortcutunset", {"1"}, {}, "1")
        + simpleFunc("notshortcut", {"1"}, "<shortcut_icon>missing.png</shortcut_icon>", "0")));

    const auto info = m_manager.appFunctionInfo("ICON");
    ASSERT_TRUE(info);
    QStringList ids;
    for (const auto &function : info->functionList())
        ids.append(function->funcID());
    // With the shortcut flag at 1 a function also needs an existing shortcut icon; a missing or
    // unset one drops the whole function. With 0 the shortcut icon is not checked, so
    // "notshortcut" stays.
    EXPECT_EQ(ids, QStringList({"plain", "shortcut", "notshortcut"}));
    EXPECT_TRUE(info->stateInfo("shortcut")->canShortcut());
    EXPECT_FALSE(info->stateInfo("notshortcut")->canShortcut());
    EXPECT_EQ(KXAppStateInfo::iconFilePath("a.png"), iconFolder + "a.png");
    // Names that lead out of the icon folder, name the folder itself or are empty give a null
    // path.
    EXPECT_TRUE(KXAppStateInfo::iconFilePath("../a.png").isNull());
    EXPECT_TRUE(KXAppStateInfo::iconFilePath(".").isNull());
    EXPECT_TRUE(KXAppStateInfo::iconFilePath(QString()).isNull());
}

TEST_F(FunctionInfo, LabelLanguageFallback)
{
    // Stored before reading, as the texts of a display are chosen for the current language.
    setLanguageCode("JP");
    read("LANG", fixedStateApp("LANG", "1",
        func("both", stateInf({"1"}, "a.png"),
             display({"1"}, strings("EN", "Print") + strings("JP", "Insatsu",
                 "<detail_set><detail id=\"2\">Two</detail><detail id=\"x\">Zero</detail></detail_set>")))
        + func("english", stateInf({"1"}, "a.png"), display({"1"}, strings("EN", "Scan")))
        + func("neither", stateInf({"1"}, "a.png"), display({"1"}, strings("FR", "Copier")))));

    const auto info = m_manager.appFunctionInfo("LANG");
    ASSERT_TRUE(info);
    const auto both = info->functionInfo("both")->display();
    EXPECT_EQ(both->label(), "Insatsu");
    EXPECT_EQ(both->toolTip(), "Insatsu tip");
    ASSERT_EQ(both->detailList().size(), 2);
    // Details keep their file order and are not sorted by ID; the ID "x" is no number and reads as
    // 0.
    EXPECT_EQ(both->detailList()[0]->detailID(), 2);
    EXPECT_EQ(both->detailList()[0]->detailString(), "Two");
    EXPECT_EQ(both->detailList()[1]->detailID(), 0);
    EXPECT_EQ(info->functionInfo("english")->display()->label(), "Scan");
    const auto neither = info->functionInfo("neither");
    ASSERT_TRUE(neither) << "a display without texts still serves its states";
    EXPECT_TRUE(neither->display()->label().isNull());
    EXPECT_TRUE(neither->display()->toolTip().isNull());
}

TEST_F(FunctionInfo, PathsParametersAndDeviceChoice)
{
    const QString first = uniqueKey("First");
    const QString second = uniqueKey("Second");
    const QString last = uniqueKey("Last");
    // Last.app is the only bundle written. First.app is merely registered, yet its path is
    // returned below, so the path comes from the registration.
    writeAppBundle("/Applications/Morva/Last.app", "1.0");
    installApps({{first, QVariantMap{{"AppPath", "/Applications/Morva/First.app"}}},
                 {second, QVariantMap{{"AppPath", "/Applications/Morva/Second.app"}}},
                 {last, QVariantMap{{"AppPath", "/Applications/Morva/Last.app"}}}});
    // Reference 1 appears twice, and its second occurrence holds entry 2 twice, so "[REF1-ENTRY2]"
    // has three possible targets.
    const QByteArray exec = "<exec_inf><ref_set>" + ref(1, {{1, first}, {2, second}}) + ref(2, {{2, first}})
                          + ref(1, {{2, second}, {2, last}}) + "</ref_set></exec_inf>";
    read("PATH", app("PATH", 1,
        simpleFunc("run", {"1"}, "<exec>[REF1-ENTRY2]</exec><parameter>-p %printQueueName%</parameter><select_dev>1</select_dev>")
        + simpleFunc("other", {"1"}, "<exec>[REF2-ENTRY2]</exec>")
        + simpleFunc("unknown", {"1"}, "<exec>[REF3-ENTRY1]</exec>")
        + simpleFunc("builtin", {"1"}),
        exec));

    const auto info = m_manager.appFunctionInfo("PATH");
    ASSERT_TRUE(info);
    // The later reference 1 replaces the earlier one and its last entry 2 wins, giving Last.app
    // rather than Second.app.
    EXPECT_EQ(info->execPath("run"), platform::SystemRoot::resolve("/Applications/Morva/Last.app"))
        << "the last reference and entry of an ID count";
    EXPECT_EQ(info->execPath("other"), platform::SystemRoot::resolve("/Applications/Morva/First.app"));
    // A reference that is not defined, a function without an exec element and an unknown function
    // all give a null path.
    EXPECT_TRUE(info->execPath("unknown").isNull());
    EXPECT_TRUE(info->execPath("builtin").isNull());
    EXPECT_TRUE(info->execPath("nothing").isNull());
    // The parameter comes back as written; the placeholder is not filled in at this stage.
    EXPECT_EQ(info->parameter("run"), "-p %printQueueName%");
    EXPECT_TRUE(info->parameter("other").isNull());
    EXPECT_EQ(info->selectDevWithFuncID("run"), 1);
    // 0 is the answer both for a function without select_dev and for an unknown function.
    EXPECT_EQ(info->selectDevWithFuncID("other"), 0);
    EXPECT_EQ(info->selectDevWithFuncID("nothing"), 0);
    EXPECT_EQ(info->version(), "") << "only function type 0 reads a version";

    // Preset to a value the parser would not produce here, so an untouched output can be told from
    // a parsed one.
    int refID = -5;
    int entryID = -5;
    info->stateInfo("builtin")->analyzeAppRef(&refID, &entryID);
    EXPECT_EQ(refID, -5) << "no exec: nothing parsed";
    // The text "[REF1-ENTRY2]" splits into reference 1 and entry 2.
    info->stateInfo("run")->analyzeAppRef(&refID, &entryID);
    EXPECT_EQ(refID, 1);
    EXPECT_EQ(entryID, 2);
}

TEST_F(FunctionInfo, VersionRule)
{
    const QByteArray shortcutIcon = "<shortcut_icon>a_s.png</shortcut_icon>";
    // VER has a bundle of version 1.2 and so state 1; only its "run" is marked for shortcuts.
    installVersioned("VER", "1.2", simpleFunc("run", {"1"}, shortcutIcon, "1") + simpleFunc("plain", {"1"}));
    installVersioned("NOVER", QString(), simpleFunc("run", {"-1"}, shortcutIcon, "1"));
    ASSERT_EQ(m_manager.appFunctionInfo("VER")->version(), "1.2");
    struct Case {
        const char *appID;
        const char *funcID;
        const char *lowerVersion;
        bool launch;
        bool shortcut;
    };
    // A button needs an installed version of at least the lower one, compared part by part as
    // numbers: 1.10 is above 1.2 because 10 > 2, while 1.1.9 is below it. An empty lower version
    // sets no limit, and neither does an application without a known version, as NOVER shows with
    // 99. Shortcuts also need the function's shortcut flag. Unknown functions and applications get
    // no button.
    const Case cases[] = {
        {"VER", "run", "1.10", false, false},
        {"VER", "run", "1.2", true, true},
        {"VER", "run", "1.1.9", true, true},
        {"VER", "run", "", true, true},
        {"VER", "plain", "1.0", true, false},
        {"VER", "gone", "", false, false},
        {"NOVER", "run", "99", true, true},
        {"UNKNOWN", "run", "", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m_manager.isDisplayLaunchButton(c.appID, c.funcID, c.lowerVersion), c.launch)
            << c.appID << " " << c.funcID << " " << c.lowerVersion;
        EXPECT_EQ(m_manager.isDisplayShortcutButton(c.appID, c.funcID, c.lowerVersion), c.shortcut)
            << c.appID << " " << c.funcID << " " << c.lowerVersion;
    }
}

TEST_F(FunctionInfo, PhotoPrintingProductRule)
{
    // Both applications are read once, before the flag changes, so the loop tests the rule at call
    // time and not the reading.
    read(KXKTPEXAppID, app(KXKTPEXAppID, 1, simpleFunc("Single", {"1"}) + simpleFunc("Layout", {"1"})));
    read("OTHER", app("OTHER", 1, simpleFunc("Single", {"1"})));
    for (bool installed : {false, true}) {
        m_source.installed = installed;
        // "Single" and "Layout" swap: with the main application installed only "Single" has a
        // launch button, without it only "Layout". The same function ID in another application is
        // not affected.
        EXPECT_EQ(m_manager.isDisplayLaunchButton(KXKTPEXAppID, "Single", ""), installed);
        EXPECT_EQ(m_manager.isDisplayLaunchButton(KXKTPEXAppID, "Layout", ""), !installed);
        EXPECT_TRUE(m_manager.isDisplayLaunchButton("OTHER", "Single", ""));
        EXPECT_TRUE(m_manager.isDisplayKTPEXButtonFuncID(QString()));
        // With a small first letter the ID is not "Single", so it is handled like any other
        // function and shown only while the main application is absent.
        EXPECT_EQ(m_manager.isDisplayKTPEXButtonFuncID("single"), !installed) << "IDs are compared exactly";
    }
}

TEST_F(FunctionInfo, OrganiserTypeSwitchesStates)
{
    const QByteArray funcs = simpleFunc("install", {"2"}) + simpleFunc("launch", {"1"});
    // Function type 22 takes its state from the state source: 2 while the main application is
    // absent, 1 once it is installed.
    read("LAUNCHFRN", app("LAUNCHFRN", 22, funcs));
    m_source.installed = true;
    // A second manager is needed because the state is settled while reading; the first one keeps
    // its "install" function after the flag has changed.
    KXFunctionInfoManager later;
    later.readFromPath(writeAppFile("LAUNCHFRN.xml", app("LAUNCHFRN", 22, funcs)));

    EXPECT_TRUE(m_manager.functionInfo("LAUNCHFRN", "install"));
    EXPECT_FALSE(m_manager.functionInfo("LAUNCHFRN", "launch"));
    EXPECT_FALSE(later.functionInfo("LAUNCHFRN", "install"));
    EXPECT_TRUE(later.functionInfo("LAUNCHFRN", "launch"));
}

// A rebuild keeps its icon answers until it ends, and never hands them to the next one; a second
// file under an application ID already read leaves the first one's record in place.
TEST_F(FunctionInfo, IconAnswersLastOneRebuildAndTheFirstApplicationOfAnIDStays)
{
    // All files in this test rely on b.png alone, so whether they are listed depends only on the
    // answer for that icon.
    const auto offered = [](const QByteArray &label) {
        return func("f", stateInf({"1"}, "b.png"), display({"1"}, strings("EN", label)));
    };
    {
        // The scope lasts until the end of this block, and icon answers are shared between reads
        // only while it exists.
        const KXIconFileCache::Scope rebuild;
        read("ONE", fixedStateApp("ONE", "1", offered("One")));
        // Deleted after ONE was read: from here on b.png is found only through the answer
        // remembered in this scope.
        ASSERT_TRUE(QFile::remove(platform::SystemRoot::resolve(KXIconPath) + "b.png"));
        read("TWO", fixedStateApp("TWO", "1", offered("Two")));
        m_manager.readFromPath(writeAppFile("ONE-again.xml", fixedStateApp("ONE", "1", offered("Again"))));
        EXPECT_TRUE(m_manager.isRead("TWO")) << "the icon was checked once in this rebuild";
        // ONE, TWO and the second ONE are all in the list; the lookup by ID still returns the
        // record read first.
        EXPECT_EQ(m_manager.appFunctionInfoList().size(), 3);
        EXPECT_EQ(m_manager.functionInfo("ONE", "f")->display()->label(), "One");
    }
    // No scope is active here, so the icon is looked up on disk, where it is gone, and the
    // application is left out.
    read("THREE", fixedStateApp("THREE", "1", offered("Three")));
    EXPECT_FALSE(m_manager.isRead("THREE"));
    // A new scope starts without answers; had it inherited those of the first, FOUR would be
    // listed.
    const KXIconFileCache::Scope nextRebuild;
    read("FOUR", fixedStateApp("FOUR", "1", offered("Four")));
    EXPECT_FALSE(m_manager.isRead("FOUR"));
}
