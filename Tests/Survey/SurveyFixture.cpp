/*
 * Supplies the survey tests with known data and a private place to keep it. The golden set, record
 * and report are three forms of the same counters, so a change to one has to be carried into the
 * other two by hand. The fixture ties the survey code to a chosen role and version through host
 * hooks before a test body runs, and ends the log before it removes them. The raw file helpers go
 * past the survey code, while counterSet() loads the file through ALMInfoFile, so tests can check
 * both bytes and meaning.
 */
#include "Tests/Survey/SurveyFixture.h"

#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Classes/Survey/Mac/ALMInfoFile.h"
#include "SurveyHost/KXSurveyHost.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

// Takes two digits at a time, so "4801" gives 0x48, 0x01. A single digit left at the end is
// dropped, and a pair that does not start with a hex digit makes std::stoi throw.
Bytes fromHex(std::string_view hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

CSurveyStoreData goldenSet()
{
    CSurveyStoreData set;
    set.SetAppInfo({{4, 1, 2}, 2023, 11, 5});
    SURVEY_SETTINGS settings;
    std::strcpy(settings.LangID, "ja");
    std::strcpy(settings.Residence, "JP01");
    std::strcpy(settings.Area, "A3");
    std::strcpy(settings.Device_Printer, "PRN-77");
    set.SetSettingsInfo(settings);
    set.SetExecuteInfo({{26, 0x0102, 0, 3, 0, 0, 0x1234}});
    set.SetKubLoginLaunch({{0x0201, 0}});
    set.SetKubLoginSettings({{1}});
    set.SetSelectMenuInfo({{1, 0, 0, 0x0400, 0, 6, 0, 0, 0x0900}});
    set.SetRemindMeLaterLaunch({{3}});
    set.SetRemindMeLaterSettings({{10}});
    SURVEY_EXHIBO exhibo;
    // Gives each of the 28 counters its own value: index 0 is 1, index 1 is 0x102, index 27 is
    // 0x31c. Counter 28, the last, is not set here and stands as 0 in the record.
    for (int i = 0; i < 28; ++i)
        exhibo.counter[i] = static_cast<uint16_t>((i + 1) + 0x100 * (i % 4));
    set.SetExhiboInfo(exhibo);
    // The shortcut is entered before the button, yet the record and the report list the button
    // first, so the order of entry must not show in the output.
    set.SetBtnClickCount({BTNCLK_TYPE_SHORTCUT, "mOBX", "11", 0x0300});
    set.SetBtnClickCount({BTNCLK_TYPE_BUTTON, "mOBX", "13", 0});
    return set;
}

// Numbers are little-endian. The first four bytes, 48 01 00 00, are 0x148 = 328, the length of the
// whole record: 188 bytes of fixed fields, then two button entries of 70 bytes each. The bytes bc
// 00 00 00 further on hold 188, where those entries begin.
Bytes goldenRecord()
{
    return fromHex("48010000040001000200e7070b0005006a61000000000000"
                   "4a5030310000000000000000000000004133000000000000"
                   "50524e2d3737000000000000000000000000000000000000"
                   "00000000000000001a000201000003000000000034120102"
                   "000001000100000000000004000006000000000000090200"
                   "0000bc00000003000a000100020103020403050006010702"
                   "080309000a010b020c030d000e010f021003110012011302"
                   "1403150016011702180319001a011b021c03000001000000"
                   "6d4f42580000000000000000000000000000000000000000"
                   "000000000000000031330000000000000000000000000000"
                   "000000000000000000000000000000000000020000006d4f"
                   "425800000000000000000000000000000000000000000000"
                   "000000000000313100000000000000000000000000000000"
                   "00000000000000000000000000000003");
}

// Counters appear in lower-case hex, so 26 launches read 1a, but Remind-Result is decimal: the
// stored 10 reads 10, not a. Plain counters that are zero get no tag, whereas a button entry does,
// as mOBX-13 with 0 shows.
std::string goldenReport()
{
    return "<Application NAME=\"Mac Vanto Menu\"><Version>4.1.2</Version><FirstTime>2023-11-05</FirstTime>"
           "<Launch>1a</Launch><Quit>102</Quit><L-Launch>3</L-Launch><PWSetup-Launch>1234</PWSetup-Launch>"
           "<LangID>ja</LangID><Residence>JP01</Residence><Area>A3</Area><Device_Printer>PRN-77</Device_Printer>"
           "<LoginSucc>201</LoginSucc><AutoLoginSetting>1</AutoLoginSetting><Remind-Num>3</Remind-Num>"
           "<Remind-Result>10</Remind-Result>"
           "<QZ-Image-Clicked>1</QZ-Image-Clicked><QZ-SrcImage-Clicked>102</QZ-SrcImage-Clicked>"
           "<QZ-Work-Clicked>203</QZ-Work-Clicked><QZ-AutoOpen-Result>304</QZ-AutoOpen-Result>"
           "<QZ-Work-Result>5</QZ-Work-Result><QZ-ListOpen-Clicked>106</QZ-ListOpen-Clicked>"
           "<QZ-ModeDelete-Clicked>207</QZ-ModeDelete-Clicked><QZ-DeleteAll-Clicked>308</QZ-DeleteAll-Clicked>"
           "<QZ-Work-Click1-0m1m>9</QZ-Work-Click1-0m1m><QZ-Work-Click1-1m6m>10a</QZ-Work-Click1-1m6m>"
           "<QZ-Work-Click1-6m12m>20b</QZ-Work-Click1-6m12m><QZ-Work-Click2-0w1w>30c</QZ-Work-Click2-0w1w>"
           "<QZ-Work-Click2-1w2w>d</QZ-Work-Click2-1w2w><QZ-Work-Click2-2w4w>10e</QZ-Work-Click2-2w4w>"
           "<QZ-Work-0m1m>20f</QZ-Work-0m1m><QZ-Work-1m6m>310</QZ-Work-1m6m><QZ-Work-6m12m>11</QZ-Work-6m12m>"
           "<QZ-Work-12m36m>112</QZ-Work-12m36m><QZ-Work-36m60m>213</QZ-Work-36m60m>"
           "<QZ-Work-60m0m>314</QZ-Work-60m0m><QZ-Work-Click4-0m12m>15</QZ-Work-Click4-0m12m>"
           "<QZ-Work-Click4-12m24m>116</QZ-Work-Click4-12m24m><QZ-Work-Click4-24m36m>217</QZ-Work-Click4-24m36m>"
           "<QZ-Work-Click4-36m60m>318</QZ-Work-Click4-36m60m><QZ-Delete-Click-0m12m>19</QZ-Delete-Click-0m12m>"
           "<QZ-Delete-Click-12m24m>11a</QZ-Delete-Click-12m24m>"
           "<QZ-Delete-Click-24m36m>21b</QZ-Delete-Click-24m36m>"
           "<QZ-Delete-Click-36m60m>31c</QZ-Delete-Click-36m60m>"
           "<mm-mOBX-10>1</mm-mOBX-10><mm-mOBX-13>400</mm-mOBX-13><dm-mOBX-10>6</dm-mOBX-10>"
           "<ac-mOBX-10>900</ac-mOBX-10><mOBX-13>0</mOBX-13><s-mOBX-11>300</s-mOBX-11></Application>";
}

Bytes resetRecord(uint16_t major, uint16_t minor, uint16_t patch, uint16_t year, uint16_t month, uint16_t day)
{
    Bytes bytes(188, 0);
    const uint16_t fields[] = {major, minor, patch, year, month, day};
    for (size_t i = 0; i < std::size(fields); ++i) {
        // The six fields start after the four-byte size, low byte first. The year 2023 is 0x07E7,
        // so byte 10 becomes E7 and byte 11 becomes 07.
        bytes[4 + 2 * i] = static_cast<unsigned char>(fields[i] & 0xFF);
        bytes[5 + 2 * i] = static_cast<unsigned char>(fields[i] >> 8);
    }
    return bytes;
}

void today(uint16_t &year, uint16_t &month, uint16_t &day)
{
    ALMGetLocalTime(year, month, day);
}

// Compares group by group, so a failure names the group that differs and the rest are still
// checked. A group added to the set needs its line here, or a difference in it goes unseen.
void expectSameSet(const CSurveyStoreData &actual, const CSurveyStoreData &expected)
{
    EXPECT_TRUE(actual.GetAppInfo() == expected.GetAppInfo());
    EXPECT_TRUE(actual.GetSettingsInfo() == expected.GetSettingsInfo());
    EXPECT_TRUE(actual.GetExecuteInfo() == expected.GetExecuteInfo());
    EXPECT_TRUE(actual.GetKubLoginLaunch() == expected.GetKubLoginLaunch());
    EXPECT_TRUE(actual.GetKubLoginSettings() == expected.GetKubLoginSettings());
    EXPECT_TRUE(actual.GetSelectMenuInfo() == expected.GetSelectMenuInfo());
    EXPECT_TRUE(actual.GetRemindMeLaterLaunch() == expected.GetRemindMeLaterLaunch());
    EXPECT_TRUE(actual.GetRemindMeLaterSettings() == expected.GetRemindMeLaterSettings());
    EXPECT_TRUE(actual.GetExhiboInfo() == expected.GetExhiboInfo());
    EXPECT_TRUE(actual.GetBtnClickMap() == expected.GetBtnClickMap());
}

SurveyTest::SurveyTest()
{
    useHost(SurveyRole::VantoMenu, "4.1.2");
    // Only the folder is made. Whether a counter file exists is left to the test.
    fs::create_directories(fs::path(counterPath()).parent_path());
}

SurveyTest::~SurveyTest()
{
    // Ending the log can still write pending marks, so it comes while the hooks are in place;
    // m_root, being a member, is destroyed only after this body. A test may have ended the log
    // already, so this call must also work with none open.
    SURVEYDATALOG_TERM();
    ALMSetHostHooks({});
}

void SurveyTest::useHost(SurveyRole role, const std::string &version)
{
    SurveyHostHooks hooks = KXSurveyHost::hostHooks(role);
    // The version is captured by value because the hook is called long after this function has
    // returned.
    hooks.bundleVersion = [version] { return version; };
    ALMSetHostHooks(hooks);
}

void SurveyTest::installPlugin() const
{
    const fs::path place = m_root.path(QStringLiteral("/Library/Application Support/Morva/Ostrel/Plugins/VADOVUZO.bundle"))
                               .toStdString();
    fs::create_directories(place.parent_path());
    // The link target is made absolute, since a relative one would be looked up from the link's
    // own folder. Both calls throw on failure, for instance when the link already exists, so
    // install once per test.
    fs::create_directory_symlink(fs::canonical(SURVEY_PLUGIN_BUNDLE), place);
}

std::string SurveyTest::counterPath() const
{
    return ALMGetObLxInfoFilePath();
}

std::string SurveyTest::reportsPath() const
{
    return m_root.path(QStringLiteral("/Library/Application Support/Morva/Ostrel/Reports.log")).toStdString();
}

bool SurveyTest::counterFileExists() const
{
    return fs::exists(counterPath());
}

// A missing file gives empty bytes, the same as an empty file; counterFileExists() tells them
// apart.
Bytes SurveyTest::readCounterFile() const
{
    std::ifstream in(counterPath(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content without taking the lock, so call it only while no other process is
// writing.
void SurveyTest::writeCounterFile(const Bytes &bytes) const
{
    std::ofstream out(counterPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

CSurveyStoreData SurveyTest::counterSet() const
{
    CSurveyStoreData set;
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value. After a failure the set is still returned.
    EXPECT_TRUE(ALMInfoFile().ReadToData(set));
    return set;
}

std::string SurveyTest::readText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
