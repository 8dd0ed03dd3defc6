/*
 * Checks how marks travel from the SURVEYDATALOG functions into the counter file. INIT sets up
 * g_pSurveyLog, marks gather in it, WRITE merges them into the file, and TERM writes what is left
 * and ends the log. Most cases start from the golden record, so expected numbers are its values
 * plus the marks made. One table test works on CSurveyLog directly, without a file, and another
 * checks only how the version text is read.
 */
#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Classes/Survey/Mac/ALMInfoFile.h"
#include "Classes/Survey/fromWin/CSurveyLog.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Tests/Survey/SurveyFixture.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>

// Handed to posix_spawn so that the writers inherit this process's environment; POSIX leaves the
// declaration to the program.
extern char **environ;

namespace {

uint16_t launches(const CSurveyStoreData &set)
{
    return set.GetExecuteInfo().counter[SURVEY_EXECUTE_LAUNCH];
}

} // namespace

// Start-up keeps a record of the same version and otherwise writes a reset one. The launch itself
// stays pending until WRITE: the golden record's 26 is still 26 after INIT and becomes 27 after
// WRITE.
TEST_F(SurveyTest, VantoMenuStartUp)
{
    uint16_t year, month, day;
    today(year, month, day);
    const struct {
        const char *name;
        const char *programVersion;
        uint16_t version[3];
        // No value means that the row starts without a counter file.
        std::optional<Bytes> file;
        bool reset;
        uint16_t launchesBefore;
    } rows[] = {
        {"no file", "4.1.2", {4, 1, 2}, std::nullopt, true, 0},
        {"same version", "4.1.2", {4, 1, 2}, goldenRecord(), false, 26},
        {"other version", "4.2", {4, 2, 0}, goldenRecord(), true, 0},
        {"not a counter record", "4.1.2", {4, 1, 2}, Bytes(50, 0xAB), true, 0},
    };
    installPlugin();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(counterPath());
        if (row.file)
            writeCounterFile(*row.file);
        // The version has to be in place before INIT, which compares it with the one in the file.
        // "4.2" counts as 4.2.0 and differs from the record's 4.1.2.
        useHost(SurveyRole::VantoMenu, row.programVersion);

        SURVEYDATALOG_INIT();
        ASSERT_NE(g_pSurveyLog, nullptr);
        const Bytes expected =
            row.reset ? resetRecord(row.version[0], row.version[1], row.version[2], year, month, day) : *row.file;
        EXPECT_EQ(readCounterFile(), expected) << "the launch is counted only when written";

        SURVEYDATALOG_WRITE();
        const CSurveyStoreData stored = counterSet();
        EXPECT_EQ(launches(stored), row.launchesBefore + 1);
        // The golden record has two button entries, which survive a start with the same version;
        // after a reset the map is empty.
        EXPECT_EQ(stored.GetBtnClickMap().empty(), row.reset);
        SURVEYDATALOG_TERM();
        EXPECT_EQ(launches(counterSet()), row.launchesBefore + 1) << "nothing more at the end";
    }
}

TEST_F(SurveyTest, LumoraOnlyAddsItsCounts)
{
    installPlugin();
    useHost(SurveyRole::Lumora, "1.0.0");

    SURVEYDATALOG_INIT();
    ASSERT_NE(g_pSurveyLog, nullptr);
    // This mark is lost, as there is no file to merge it into. It must not turn up in the later
    // count, which goes only from 1 to 2.
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXHIBO_CLICK, 0);
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_TERM();
    EXPECT_FALSE(counterFileExists()) << "Lumora never creates the file";

    writeCounterFile(goldenRecord()); // of version 4.1.2
    SURVEYDATALOG_INIT();
    EXPECT_EQ(readCounterFile(), goldenRecord()) << "nor resets it";
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXHIBO_CLICK, 0);
    // Work count 5 is exhibo counter 14 + 5 = 19. A state mark sets its value instead of adding,
    // and the write replaces counters 14 to 19 together, so 14 drops from 0x20f to 0. Counter 13,
    // just before the group, keeps 0x10e.
    SURVEYDATALOG_MARK_STATE(SURVEY_CATEGORY_EXHIBO_WORKCOUNT, 5, 9);
    SURVEYDATALOG_TERM();
    const CSurveyStoreData stored = counterSet();
    EXPECT_EQ(launches(stored), 26) << "nor counts a launch";
    EXPECT_EQ(stored.GetExhiboInfo().counter[0], 2);
    EXPECT_EQ(stored.GetExhiboInfo().counter[19], 9);
    EXPECT_EQ(stored.GetExhiboInfo().counter[14], 0) << "the work counts are replaced as a group";
    EXPECT_EQ(stored.GetExhiboInfo().counter[13], goldenSet().GetExhiboInfo().counter[13]);
}

// installPlugin() is left out on purpose: INIT then leaves g_pSurveyLog null, and the calls after
// it have to cope with that.
TEST_F(SurveyTest, WithoutThePluginNothingIsCounted)
{
    SURVEYDATALOG_INIT();
    EXPECT_EQ(g_pSurveyLog, nullptr);
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_QUIT);
    SURVEYDATALOG_MARK_BTN(SURVEY_CATEGORY_BTNCLICK, BTNCLK_TYPE_BUTTON, "mOBX", "13");
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_TERM();
    SURVEYDATALOG_TOMORVARZPLM();
    EXPECT_FALSE(counterFileExists());
}

// Each row makes its marks on a fresh log, then compares the dirty mask and the pending data with
// an empty set to which only the expected change was applied. A mark that spills into a
// neighbouring field therefore fails.
TEST_F(SurveyTest, MarksTouchOnlyValidFields)
{
    struct Row {
        const char *name;
        std::function<void(CSurveyLog &)> mark;
        // The category bit is set even when the index is refused: execute index 7 leaves mask 0x1
        // and no changed counter. Only the rows with a null text expect 0.
        uint32_t mask;
        std::function<void(CSurveyStoreData &)> expect;
    };
    // The index is captured by value, because the returned function is used after this call has
    // ended.
    const auto execute = [](int index) {
        return [index](CSurveyStoreData &e) {
            SURVEY_EXECUTE x = e.GetExecuteInfo();
            ++x.counter[index];
            e.SetExecuteInfo(x);
        };
    };
    // Takes the position in the whole exhibo array, not the index within a category. Category
    // 0x400 starts at 5, so its index 2 is counter 7; 0x4000 starts at 24, so its index 4 is
    // counter 28, the last one, and index 5 would lie beyond the array.
    const auto exhibo = [](int index, uint16_t value) {
        return [index, value](CSurveyStoreData &e) {
            SURVEY_EXHIBO x = e.GetExhiboInfo();
            x.counter[index] = value;
            e.SetExhiboInfo(x);
        };
    };
    // The three menus share one array: the menu bar has 0 to 4, the Dock 5 to 7 and the large menu
    // 8. Dock index 2 is thus counter 7, and Dock index 3 must be refused or it would count for
    // the large menu.
    const auto menu = [](int index) {
        return [index](CSurveyStoreData &e) {
            SURVEY_SELECTMENU x = e.GetSelectMenuInfo();
            ++x.counter[index];
            e.SetSelectMenuInfo(x);
        };
    };
    const auto residence = [](const char *text) {
        return [text](CSurveyStoreData &e) {
            SURVEY_SETTINGS x = e.GetSettingsInfo();
            std::strcpy(x.Residence, text);
            e.SetSettingsInfo(x);
        };
    };
    const auto none = [](CSurveyStoreData &) {};
    const Row rows[] = {
        {"quit", [](CSurveyLog &l) { l.MarkData(0x1, 1); }, 0x1, execute(1)},
        {"PWSetup-Launch", [](CSurveyLog &l) { l.MarkData(0x1, 6); }, 0x1, execute(6)},
        {"execute index 7", [](CSurveyLog &l) { l.MarkData(0x1, 7); }, 0x1, none},
        {"negative index", [](CSurveyLog &l) { l.MarkData(0x1, -1); }, 0x1, none},
        {"login page",
         [](CSurveyLog &l) { l.MarkData(0x8, 1); }, 0x8,
         [](CSurveyStoreData &e) { e.SetKubLoginLaunch({{0, 1}}); }},
        {"remind count",
         [](CSurveyLog &l) { l.MarkData(0x40, 0); }, 0x40,
         [](CSurveyStoreData &e) { e.SetRemindMeLaterLaunch({{1}}); }},
        {"delete all", [](CSurveyLog &l) { l.MarkData(0x400, 2); }, 0x400, exhibo(7, 1)},
        {"deleted 60m0m", [](CSurveyLog &l) { l.MarkData(0x4000, 4); }, 0x4000, exhibo(28, 1)},
        {"deletion index 5", [](CSurveyLog &l) { l.MarkData(0x4000, 5); }, 0x4000, none},
        {"settings bit through MarkData", [](CSurveyLog &l) { l.MarkData(0x2, 0); }, 0x2, none},
        {"two bits at once", [](CSurveyLog &l) { l.MarkData(0x3, 0); }, 0x3, none},
        {"work count", [](CSurveyLog &l) { l.MarkState(0x1000, 5, 7); }, 0x1000, exhibo(19, 7)},
        {"work result index 2", [](CSurveyLog &l) { l.MarkState(0x200, 2, 1); }, 0x200, none},
        {"auto open", [](CSurveyLog &l) { l.MarkState(0x200, 0, 1); }, 0x200, exhibo(3, 1)},
        {"remind result",
         [](CSurveyLog &l) { l.MarkState(0x80, 0, 2); }, 0x80,
         [](CSurveyStoreData &e) { e.SetRemindMeLaterSettings({{2}}); }},
        {"auto login index 1", [](CSurveyLog &l) { l.MarkState(0x10, 1, 1); }, 0x10, none},
        {"menu bar help", [](CSurveyLog &l) { l.MarkMenuData(0x20, 0, 4); }, 0x20, menu(4)},
        {"Dock settings", [](CSurveyLog &l) { l.MarkMenuData(0x20, 1, 2); }, 0x20, menu(7)},
        {"Dock index 3", [](CSurveyLog &l) { l.MarkMenuData(0x20, 1, 3); }, 0x20, none},
        {"large menu", [](CSurveyLog &l) { l.MarkMenuData(0x20, 2, 0); }, 0x20, menu(8)},
        {"large menu index 1", [](CSurveyLog &l) { l.MarkMenuData(0x20, 2, 1); }, 0x20, none},
        {"residence of 15", [](CSurveyLog &l) { l.MarkSettings(0x2, 1, "0123456789ABCDE"); }, 0x2,
         residence("0123456789ABCDE")},
        {"residence of 16",
         [](CSurveyLog &l) {
             l.MarkSettings(0x2, 1, "JP01");
             // Sixteen characters leave no room for the terminating null. The text is refused
             // whole, not cut, and the earlier pending JP01 stays.
             l.MarkSettings(0x2, 1, "0123456789ABCDEF");
         },
         0x2, residence("JP01")},
        {"slot 5", [](CSurveyLog &l) { l.MarkSettings(0x2, 5, "x"); }, 0x2, none},
        {"null settings text", [](CSurveyLog &l) { l.MarkSettings(0x2, 1, nullptr); }, 0, none},
        {"button type 3", [](CSurveyLog &l) { l.MarkBtnData(0x4, 3, "a", "b"); }, 0x4, none},
        {"null function ID", [](CSurveyLog &l) { l.MarkBtnData(0x4, 1, "a", nullptr); }, 0, none},
        {"shortcut",
         [](CSurveyLog &l) { l.MarkBtnData(0x4, 2, "a", "b"); }, 0x4,
         [](CSurveyStoreData &e) { e.SetBtnClickCount({BTNCLK_TYPE_SHORTCUT, "a", "b", 1}); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CSurveyLog log;
        row.mark(log);
        EXPECT_EQ(log.DirtyMask(), row.mask);
        CSurveyStoreData expected;
        row.expect(expected);
        expectSameSet(log.PendingData(), expected);
    }
}

// The refused text leaves Residence empty in the pending block, and WRITE puts that whole block
// over the stored one. A setting that was not marked is lost as well, as PRN-77 shows.
TEST_F(SurveyTest, TooLongSettingsTextErasesTheStoredValue)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_MARK_SETTINGS(SURVEY_CATEGORY_SETTINGS, 0, "en");
    SURVEYDATALOG_MARK_SETTINGS(SURVEY_CATEGORY_SETTINGS, 1, "0123456789ABCDEF");
    SURVEYDATALOG_WRITE();
    const SURVEY_SETTINGS settings = counterSet().GetSettingsInfo();
    EXPECT_STREQ(settings.LangID, "en");
    EXPECT_STREQ(settings.Residence, "") << "was JP01";
    EXPECT_STREQ(settings.Device_Printer, "") << "the whole block is replaced";
}

TEST_F(SurveyTest, WrittenMarksAreWrittenOnce)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_MARK_BTN(SURVEY_CATEGORY_BTNCLICK, BTNCLK_TYPE_SHORTCUT, "mOBX", "11");
    SURVEYDATALOG_WRITE();
    uint16_t count = 0;
    ASSERT_TRUE(counterSet().GetBtnClickCount(BTNCLK_TYPE_SHORTCUT, "mOBX", "11", &count));
    EXPECT_EQ(count, 0x0301);

    // Putting the golden record back makes a repeated write visible: if the shortcut or the launch
    // were still pending, the file would change again.
    writeCounterFile(goldenRecord());
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_TERM();
    EXPECT_EQ(readCounterFile(), goldenRecord()) << "the second write and the end write nothing";
}

// The removed file makes the write fail, and the pending quit and launch are given up with it. The
// record put back afterwards must stay unchanged by the next write and by TERM.
TEST_F(SurveyTest, MarksOfAFailedWriteAreDropped)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_QUIT);
    std::filesystem::remove(counterPath());
    SURVEYDATALOG_WRITE();
    EXPECT_FALSE(counterFileExists()) << "a write needs a file to merge into";

    writeCounterFile(goldenRecord());
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_TERM();
    EXPECT_EQ(readCounterFile(), goldenRecord());
}

TEST_F(SurveyTest, InitWritesTheLogItReplaces)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_QUIT);
    // The second INIT writes the first log before replacing it, giving 27 launches and 0x0103
    // quits. The new log brings its own launch, which TERM writes, hence 28.
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_TERM();
    const SURVEY_EXECUTE execute = counterSet().GetExecuteInfo();
    EXPECT_EQ(execute.counter[SURVEY_EXECUTE_LAUNCH], 28) << "two launches";
    EXPECT_EQ(execute.counter[SURVEY_EXECUTE_QUIT], 0x0103);
}

// Reading takes up to three numbers separated by dots and stops at the first other character:
// "3.4b2" gives 3.4.0 and "1a.2" gives 1.0.0. An empty part counts as 0, a fourth part is ignored,
// and 99999 is held at 65535.
TEST_F(SurveyTest, VersionFromTheBundleVersion)
{
    const struct {
        const char *text;
        uint16_t version[3];
    } rows[] = {
        {"1.2.3", {1, 2, 3}},     {"10.0", {10, 0, 0}},  {"2.5.1.7", {2, 5, 1}},  {"3.4b2", {3, 4, 0}},
        {"1a.2", {1, 0, 0}},      {"1..2", {1, 0, 2}},   {".5.6", {0, 5, 6}},     {"", {0, 0, 0}},
        {"v1.2", {0, 0, 0}},      {"1.2 (3)", {1, 2, 0}}, {"99999.1", {65535, 1, 0}},
    };
    for (const auto &row : rows) {
        useHost(SurveyRole::VantoMenu, row.text);
        // Filled with 7 so that a part left unwritten shows up; even the empty text must produce
        // three zeros.
        uint16_t version[3] = {7, 7, 7};
        ALMGetVersion(version);
        // Copied into vectors because comparing the arrays themselves would compare addresses.
        EXPECT_EQ(std::vector<uint16_t>(version, version + 3), std::vector<uint16_t>(row.version, row.version + 3))
            << '"' << row.text << '"';
    }
}

TEST_F(SurveyTest, TwoProcessesWritingAtOnceLoseNoCount)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    const int iterations = 150;
    const std::string count = std::to_string(iterations);
    pid_t children[2];
    // Both writers are started before either is waited for, so that their writes can overlap.
    for (pid_t &child : children) {
        char *argv[] = {const_cast<char *>(SURVEY_WRITER), const_cast<char *>(count.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&child, SURVEY_WRITER, nullptr, nullptr, argv, environ), 0);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    const CSurveyStoreData stored = counterSet();
    // The expected totals allow for one click, one quit and one shortcut per round from each
    // writer. With 150 rounds that adds 300: the click counter goes from 1 to 301 and the quits
    // from 258 to 558. A lower total means that one process overwrote the other's update.
    EXPECT_EQ(stored.GetExhiboInfo().counter[0], 1 + 2 * iterations);
    EXPECT_EQ(stored.GetExecuteInfo().counter[SURVEY_EXECUTE_QUIT], 0x0102 + 2 * iterations);
    uint16_t clicks = 0;
    ASSERT_TRUE(stored.GetBtnClickCount(BTNCLK_TYPE_SHORTCUT, "mOBX", "11", &clicks));
    EXPECT_EQ(clicks, 0x0300 + 2 * iterations);
    EXPECT_EQ(launches(stored), 26) << "the writers play Lumora";
}
