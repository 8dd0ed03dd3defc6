/*
 * Checks the path from a stored counter record to the XML report and on to the plug-in.
 * MakeXMLData() is fed bytes in memory, MakeMorvaRZPLMData() takes them from the counter file, and
 * WriteToMorvaRZPLM() and SURVEYDATALOG_TOMORVARZPLM() hand the report to the bundle at
 * ALMGetVADOVUZOPath(). The record tests patch a few bytes of goldenRecord() and swap the matching
 * elements of goldenReport(). Tests on the SurveyTest fixture share its counter file, plug-in and
 * host hooks, so they put the ones they need in place first.
 */
#include "Classes/Survey/fromWin/CSurveyMorvaRZPLM.h"
#include "SurveyHost/KXSurveyHost.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Tests/Survey/SurveyFixture.h"

#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Platform/Bundle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Stores the lowest byte first, as the record has it: 258 (0x102) becomes 02 01 00 00. Going byte
// by byte also suits offset 118, which is not a multiple of 4.
void setU32(Bytes &bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Passes the real length along, so a shortened record shows whether the reader stops at its end.
std::string reportOf(const Bytes &record)
{
    std::string text;
    CSurveyMorvaRZPLM().MakeXMLData(record.data(), record.size(), text);
    return text;
}

const std::string goldenEntries = "<mOBX-13>0</mOBX-13><s-mOBX-11>300</s-mOBX-11>";

// goldenReport() must contain goldenEntries word for word. Otherwise find() gives npos and
// replace() throws std::out_of_range, so the two have to be changed together.
std::string withEntries(const std::string &entries)
{
    std::string report = goldenReport();
    report.replace(report.find(goldenEntries), goldenEntries.size(), entries);
    return report;
}

} // namespace

TEST_F(SurveyTest, ReportOfTheCounterFile)
{
    writeCounterFile(goldenRecord());
    // The old text shows that the report replaces the string's contents and is not appended to
    // them.
    std::string text = "stale";
    CSurveyMorvaRZPLM().MakeMorvaRZPLMData(text);
    EXPECT_EQ(text, goldenReport());

    std::filesystem::remove(counterPath());
    CSurveyMorvaRZPLM().MakeMorvaRZPLMData(text);
    EXPECT_EQ(text, "") << "no file";
    // The fixed part of a record takes 188 bytes; one byte less gives an empty report, not a
    // partial one.
    writeCounterFile(Bytes(187, 0));
    CSurveyMorvaRZPLM().MakeMorvaRZPLMData(text);
    EXPECT_EQ(text, "") << "shorter than a record";
}

TEST_F(SurveyTest, ReportOfAFreshlyResetFile)
{
    installPlugin();
    useHost(SurveyRole::VantoMenu, "2.0.13");
    SURVEYDATALOG_INIT();
    uint16_t year, month, day;
    today(year, month, day);
    char firstTime[32];
    std::snprintf(firstTime, sizeof firstTime, "%04d-%02d-%02d", year, month, day);

    // The fresh record has no entries and empty settings, so the three settings elements stay in
    // the report without text and nothing follows Area.
    std::string text;
    CSurveyMorvaRZPLM().MakeMorvaRZPLMData(text);
    EXPECT_EQ(text, "<Application NAME=\"Mac Vanto Menu\"><Version>2.0.13</Version><FirstTime>" + std::string(firstTime)
                        + "</FirstTime><LangID></LangID><Residence></Residence><Area></Area></Application>");
}

TEST(SurveyReport, EntriesAsStoredInTheRecord)
{
    const Bytes golden = goldenRecord();
    const struct {
        const char *name;
        Bytes record;
        std::string report;
    } rows[] = {
        {"first entry of type 3 skipped",
         [&] {
             // Offset 188 is the type of the first entry. The report leaves out an entry of
             // unknown type and goes on with the next one.
             Bytes record = golden;
             setU32(record, 188, 3);
             return record;
         }(),
         withEntries("<s-mOBX-11>300</s-mOBX-11>")},
        {"entries beyond the end not read",
         [&] {
             // Offset 118 is the entry count. 70 * 61356676 is 4294967320, which wraps to 24 in 32
             // bits, so a size check in 32 bits would accept this count. The report has just the
             // two entries that the 328 bytes hold.
             Bytes record = golden;
             setU32(record, 118, 61356676);
             return record;
         }(),
         goldenReport()},
        {"a record cut inside its second entry",
         Bytes(golden.begin(), golden.end() - 1), withEntries("<mOBX-13>0</mOBX-13>")},
        {"entries from the stored offset",
         [&] {
             // One entry, starting at 258 = 188 + 70, which is the second of the golden record.
             // The reader has to follow the offset stored at 122 and not assume 188.
             Bytes record = golden;
             setU32(record, 118, 1);
             setU32(record, 122, 258);
             return record;
         }(),
         withEntries("<s-mOBX-11>300</s-mOBX-11>")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(reportOf(row.record), row.report) << row.name;
}

TEST(SurveyReport, FormatGrowsItsBuffer)
{
    // The terminating NUL needs room too: 1023 characters fill the first 1024 bytes, 1024
    // characters need 2048, and 0x7FFFFF characters fill 8 MiB exactly. A text that does not fit
    // comes back empty, not cut.
    const struct {
        size_t length;
        bool fits;
    } rows[] = {{1023, true}, {1024, true}, {5000, true}, {0x7FFFFF, true}, {0x800000, false}};
    // The buffer doubles from 1 KiB; 16 MiB would be beyond the 10 MiB limit, so 8 MiB is the last.
    for (const auto &row : rows) {
        const std::string text(row.length, 'q');
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text; the length
        // is enough to find the row.
        EXPECT_TRUE(CSurveyMorvaRZPLM::Format("%s", text.c_str()) == (row.fits ? text : std::string())) << row.length;
    }
    std::string text = "<a>";
    // The text so far is kept and the formatted piece added behind it; 26 is 1a in hexadecimal.
    CSurveyMorvaRZPLM::ApppendXMLData(text, "<%s>%x</%s>", "Launch", 26, "Launch");
    EXPECT_EQ(text, "<a><Launch>1a</Launch>");
}

TEST_F(SurveyTest, ReportHandedToThePlugin)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    // Two calls give two equal lines, so a report is sent again even if no counter has changed
    // since.
    SURVEYDATALOG_TOMORVARZPLM();
    SURVEYDATALOG_TOMORVARZPLM();
    const std::string line = "VantoMenu\t0\t" + goldenReport() + "\n";
    EXPECT_EQ(readText(reportsPath()), line + line);
    EXPECT_EQ(readCounterFile(), goldenRecord()) << "the file is not changed";
}

TEST_F(SurveyTest, NoReportWithoutFileOrPlugin)
{
    writeCounterFile(goldenRecord());
    EXPECT_FALSE(CSurveyMorvaRZPLM().WriteToMorvaRZPLM()) << "no plug-in";

    installPlugin();
    std::filesystem::remove(counterPath());
    EXPECT_FALSE(CSurveyMorvaRZPLM().WriteToMorvaRZPLM()) << "empty report";
    // An empty report must stop before the plug-in is called, or a line without XML would appear
    // here.
    EXPECT_FALSE(std::filesystem::exists(reportsPath()));

    EXPECT_FALSE(ALMWriteAppInfo(ALMGetVADOVUZOPath(), "<a/>", "", 0)) << "no name";
    // The byte 0xff occurs in no UTF-8 text. The escape ends at the '<', which is not a
    // hexadecimal digit.
    EXPECT_FALSE(ALMWriteAppInfo(ALMGetVADOVUZOPath(), "<a>\xff</a>", "VantoMenu", 0)) << "not UTF-8";
    EXPECT_FALSE(std::filesystem::exists(reportsPath()));
    EXPECT_TRUE(ALMWriteAppInfo(ALMGetVADOVUZOPath(), "<a/>", "Other", 7));
    EXPECT_EQ(readText(reportsPath()), "Other\t7\t<a/>\n");
}

TEST_F(SurveyTest, PluginBundlesThatCannotBeCalled)
{
    namespace fs = std::filesystem;
    const fs::path bundle = ALMGetVADOVUZOPath();
    const auto plist = [](const char *executable) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>CFBundleExecutable</key><string>")
             + executable + "</string></dict></plist>\n";
    };
    // Each row gets one step further than the row before: a bare folder, a property list without
    // an executable, a named file that is absent, and a file that cannot be loaded.
    const struct {
        const char *name;
        std::string infoPlist;
        std::string executable;
    } rows[] = {
        {"not a bundle", "", ""},
        {"no executable named", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", ""},
        {"executable missing", plist("VADOVUZO.so"), ""},
        {"not a library", plist("VADOVUZO.so"), "not an ELF file"},
    };
    writeCounterFile(goldenRecord());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(bundle);
        fs::create_directories(bundle / "Contents" / "MacOS");
        if (!row.infoPlist.empty())
            std::ofstream(bundle / "Contents" / "Info.plist") << row.infoPlist;
        if (!row.executable.empty())
            std::ofstream(bundle / "Contents" / "MacOS" / "VADOVUZO.so") << row.executable;
        // Without a property list the row stands for a plain folder, so Contents goes and only the
        // bundle's own folder stays.
        if (row.infoPlist.empty())
            fs::remove_all(bundle / "Contents");
        // The existence check is content with the folder being there; only the attempt to write
        // finds out that nothing can be called.
        EXPECT_TRUE(CSurveyMorvaRZPLM().IsMorvaRZPLMExist());
        EXPECT_FALSE(CSurveyMorvaRZPLM().WriteToMorvaRZPLM());
    }
}

TEST_F(SurveyTest, HostHooksOfVantoMenu)
{
    namespace fs = std::filesystem;
    const fs::path app = m_root.path(QStringLiteral("/Applications/VantoMenu.app")).toStdString();
    fs::create_directories(app / "Contents" / "MacOS");
    std::ofstream(app / "Contents" / "Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleVersion</key><string>7.8.9</string></dict></plist>\n";
    // The main bundle path is shared by the whole process, so it is set back to empty at the end.
    // The checks in between are EXPECTs, which let the test run on to that line after a failure.
    platform::Bundle::setMainBundlePath(QString::fromStdString(app.string()));

    KXSurveyHost::install();
    uint16_t version[3] = {};
    ALMGetVersion(version);
    EXPECT_EQ(version[0], 7);
    EXPECT_EQ(version[1], 8);
    EXPECT_EQ(version[2], 9);
    EXPECT_EQ(ALMGetObLxInfoFilePath(), m_root.root().toStdString() + "/Library/Caches/Morva/Vanto Menu/VantoMenu.ctr");
    EXPECT_EQ(ALMGetVADOVUZOPath(),
              m_root.root().toStdString() + "/Library/Application Support/Morva/Ostrel/Plugins/VADOVUZO.bundle");
    EXPECT_TRUE(ALMGetHostHooks().role == SurveyRole::VantoMenu);
    platform::Bundle::setMainBundlePath(QString());
}
