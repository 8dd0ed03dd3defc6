/*
 * Checks the in-memory counter set, its merging and its byte form, and the file that holds it. A
 * record is 188 fixed bytes, with the entry count at 118 and the entry offset at 122, then 70
 * bytes per entry: a 4-byte type, two 32-byte IDs and a 2-byte count. Merging tests build a target
 * and a source set, merge by mask, and compare with a target changed by hand. Record tests patch
 * golden bytes and look at which entry keys remain after loading, and file tests go through
 * ALMInfoFile and the fixture's counter file.
 */
#include "Classes/Survey/Mac/ALMInfoFile.h"
#include "Classes/Survey/fromWin/SURVEYSTOREDATA.h"
#include "Tests/Survey/SurveyFixture.h"
#include "Classes/Survey/fromWin/SurveyString.h"

#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

// Writes the lowest byte first, whatever the byte order of the machine. The caller makes sure that
// at + 4 lies within the bytes, as operator[] does not check.
void setU32(Bytes &bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Works on a copy of the block and stores it back whole, so counters outside the range keep their
// values. Adding goes through AppendCounter(), which stops at 65535 as the merge does.
void addExhibo(CSurveyStoreData &set, int first, int count, uint16_t addend)
{
    SURVEY_EXHIBO exhibo = set.GetExhiboInfo();
    for (int i = first; i < first + count; ++i)
        CSurveyStoreData::AppendCounter(exhibo.counter[i], addend);
    set.SetExhiboInfo(exhibo);
}

// The counterpart of addExhibo() for groups where the merge takes the source's value in place of a
// sum.
void setExhibo(CSurveyStoreData &set, int first, int count, uint16_t value)
{
    SURVEY_EXHIBO exhibo = set.GetExhiboInfo();
    for (int i = first; i < first + count; ++i)
        exhibo.counter[i] = value;
    set.SetExhiboInfo(exhibo);
}

// The set merged into: golden, with execute counters at and near the limit.
CSurveyStoreData mergeTarget()
{
    CSurveyStoreData set = goldenSet();
    // 65534 and 65535 make the sums run into the limit, while 0x1234 has two different bytes, so a
    // mix-up of high and low byte would show.
    set.SetExecuteInfo({{65534, 65535, 0, 3, 0, 0, 0x1234}});
    return set;
}

// The set merged in: 2 in every counter and value, another language, two entries.
CSurveyStoreData mergeSource()
{
    CSurveyStoreData set;
    // Version and date differ from those of the golden set, so a merge that took them over would
    // be noticed.
    set.SetAppInfo({{9, 9, 9}, 2030, 1, 1});
    SURVEY_SETTINGS settings;
    std::strcpy(settings.LangID, "en");
    set.SetSettingsInfo(settings);
    set.SetExecuteInfo({{3, 1, 2, 2, 2, 2, 2}});
    set.SetKubLoginLaunch({{2, 2}});
    set.SetKubLoginSettings({{2}});
    set.SetSelectMenuInfo({{2, 2, 2, 2, 2, 2, 2, 2, 2}});
    set.SetRemindMeLaterLaunch({{2}});
    set.SetRemindMeLaterSettings({{2}});
    // The groups below split these 29 counters without gap or overlap: 0-2, 3-4, 5-7, 8-13, 14-19,
    // 20-23 and 24-28.
    setExhibo(set, 0, 29, 2);
    // The first entry shares its key with a golden one and tests adding; the second is unknown to
    // the target and tests inserting.
    set.SetBtnClickCount({BTNCLK_TYPE_BUTTON, "mOBX", "13", 4});
    set.SetBtnClickCount({BTNCLK_TYPE_BUTTON, "new", "1", 7});
    return set;
}

// One mask and the change it should make. The expectation is written with setters and the helpers
// above, not with MergeData(), so the merge is not checked against itself.
struct MergeCase {
    const char *name;
    uint32_t mask;
    std::function<void(CSurveyStoreData &)> expect; // applied to the target's values
};

// One row per mask bit from 0x1 to 0x4000, and one for no bit. In the rows that add, the result is
// the target's value plus 2, as in 3 + 2 = 5 for the remind count; in the rows that replace, it is
// 2 whatever the target had. For execute, 65534 + 3 and 65535 + 1 both end at 65535.
const MergeCase mergeCases[] = {
    {"nothing", 0, [](CSurveyStoreData &) {}},
    {"execute saturates", 0x1, [](CSurveyStoreData &e) { e.SetExecuteInfo({{65535, 65535, 2, 5, 2, 2, 0x1236}}); }},
    {"settings block copied whole", 0x2,
     [](CSurveyStoreData &e) {
         // Only the language is set here, so the other fields have to match a new block as well
         // and none of the target's settings may survive.
         SURVEY_SETTINGS settings;
         std::strcpy(settings.LangID, "en");
         e.SetSettingsInfo(settings);
     }},
    {"entries added and inserted", 0x4,
     [](CSurveyStoreData &e) {
         e.SetBtnClickCount({BTNCLK_TYPE_BUTTON, "mOBX", "13", 4});
         e.SetBtnClickCount({BTNCLK_TYPE_BUTTON, "new", "1", 7});
     }},
    {"photo service added", 0x8, [](CSurveyStoreData &e) { e.SetKubLoginLaunch({{0x0203, 2}}); }},
    {"auto login replaced", 0x10, [](CSurveyStoreData &e) { e.SetKubLoginSettings({{2}}); }},
    {"menus added", 0x20, [](CSurveyStoreData &e) { e.SetSelectMenuInfo({{3, 2, 2, 0x0402, 2, 8, 2, 2, 0x0902}}); }},
    {"remind count added", 0x40, [](CSurveyStoreData &e) { e.SetRemindMeLaterLaunch({{5}}); }},
    {"remind result replaced", 0x80, [](CSurveyStoreData &e) { e.SetRemindMeLaterSettings({{2}}); }},
    {"viewer clicks added", 0x100, [](CSurveyStoreData &e) { addExhibo(e, 0, 3, 2); }},
    {"viewer results replaced", 0x200, [](CSurveyStoreData &e) { setExhibo(e, 3, 2, 2); }},
    {"viewer list added", 0x400, [](CSurveyStoreData &e) { addExhibo(e, 5, 3, 2); }},
    {"viewer work clicks added", 0x800, [](CSurveyStoreData &e) { addExhibo(e, 8, 6, 2); }},
    {"viewer work counts replaced", 0x1000, [](CSurveyStoreData &e) { setExhibo(e, 14, 6, 2); }},
    {"viewer list clicks added", 0x2000, [](CSurveyStoreData &e) { addExhibo(e, 20, 4, 2); }},
    {"viewer deletions added", 0x4000, [](CSurveyStoreData &e) { addExhibo(e, 24, 5, 2); }},
};

} // namespace

TEST(SurveyStoreData, MergeTakesExactlyTheGroupsOfTheMask)
{
    for (const MergeCase &row : mergeCases) {
        SCOPED_TRACE(row.name);
        // Both sets are built anew for each row, so one group's change cannot hide a mistake in
        // another.
        CSurveyStoreData merged = mergeTarget();
        merged.MergeData(mergeSource(), row.mask);
        CSurveyStoreData expected = mergeTarget();
        row.expect(expected);
        expectSameSet(merged, expected);
    }

    // Every bit at once: all of the above, and never the version or the first-run date.
    CSurveyStoreData merged = mergeTarget();
    // The mask also sets the bits above 0x4000, which no row uses; they must change nothing.
    merged.MergeData(mergeSource(), 0xFFFFFFFF);
    CSurveyStoreData expected = mergeTarget();
    // The rows touch separate fields and entries, so the order in which they are applied does not
    // matter.
    for (const MergeCase &row : mergeCases)
        row.expect(expected);
    expectSameSet(merged, expected);
    EXPECT_TRUE(merged.GetAppInfo() == goldenSet().GetAppInfo());
}

TEST(SurveyStoreData, EntriesInsertedOnceThenAddedUpToTheLimit)
{
    CSurveyStoreData file;
    CSurveyStoreData pending;
    pending.SetBtnClickCount({BTNCLK_TYPE_SHORTCUT, "app", "f", 40000});
    // Inserting must take the count as it is. If a new entry were inserted and then added to as
    // well, the count would already be 65535 here and not 40000.
    file.MergeData(pending, SURVEY_CATEGORY_BTNCLICK);
    uint16_t count = 0;
    ASSERT_TRUE(file.GetBtnClickCount(BTNCLK_TYPE_SHORTCUT, "app", "f", &count));
    EXPECT_EQ(count, 40000);
    // 40000 + 40000 is 80000, beyond 16 bits: it stops at 65535 and does not wrap to 14464.
    file.MergeData(pending, SURVEY_CATEGORY_BTNCLICK);
    ASSERT_TRUE(file.GetBtnClickCount(BTNCLK_TYPE_SHORTCUT, "app", "f", &count));
    EXPECT_EQ(count, 65535);
    EXPECT_EQ(file.GetBtnClickMap().size(), 1u);
    EXPECT_FALSE(file.GetBtnClickCount(BTNCLK_TYPE_BUTTON, "app", "f", &count)) << "type 1 is another key";
}

TEST(SurveyStoreData, SaturatingAddition)
{
    const struct {
        uint16_t counter, addend, result;
    } rows[] = {{65534, 3, 65535}, {65535, 0, 65535}, {65535, 65535, 65535}, {65533, 1, 65534}, {0, 65535, 65535}};
    for (const auto &row : rows) {
        uint16_t counter = row.counter;
        CSurveyStoreData::AppendCounter(counter, row.addend);
        EXPECT_EQ(counter, row.result) << row.counter << " + " << row.addend;
    }
}

TEST(SurveyStoreData, IncrementBtnClickCount)
{
    CSurveyStoreData set;
    EXPECT_EQ(set.IncrementBtnClickCount(BTNCLK_TYPE_BUTTON, "mOBX", "13"), 1);
    EXPECT_EQ(set.IncrementBtnClickCount(BTNCLK_TYPE_BUTTON, "mOBX", "13"), 2);
    EXPECT_EQ(set.IncrementBtnClickCount(BTNCLK_TYPE_SHORTCUT, "mOBX", "13"), 1);
    // Types other than button and shortcut are refused: the answer is 0 and no entry is made, so
    // the map still has two.
    EXPECT_EQ(set.IncrementBtnClickCount(3, "mOBX", "13"), 0);
    EXPECT_EQ(set.GetBtnClickMap().size(), 2u);
    // The map is sorted by key, and the prefix "s-" puts the shortcut behind the button with the
    // same IDs.
    EXPECT_EQ(set.GetBtnClickMap().begin()->first, "mOBX-13");
    EXPECT_EQ(set.GetBtnClickMap().rbegin()->first, "s-mOBX-13");

    // Setting an existing key replaces its count, here from 2 to 65535; the next increment then
    // stays at the limit.
    set.SetBtnClickCount({BTNCLK_TYPE_BUTTON, "mOBX", "13", 65535});
    EXPECT_EQ(set.IncrementBtnClickCount(BTNCLK_TYPE_BUTTON, "mOBX", "13"), 65535);
    EXPECT_FALSE(set.SetBtnClickCount({0, "a", "b", 1}));

    // An ID of 32 characters does not fit its field: the field stays empty, and the entry lives
    // under the key it reads back with.
    const std::string longID(32, 'x');
    EXPECT_EQ(set.IncrementBtnClickCount(BTNCLK_TYPE_BUTTON, longID.c_str(), "7"), 1);
    const auto it = set.GetBtnClickMap().find("-7");
    ASSERT_NE(it, set.GetBtnClickMap().end());
    EXPECT_EQ(it->second.appID[0], '\0');
    EXPECT_STREQ(it->second.funcID, "7");
    // 31 characters and the NUL fill the 32-byte field exactly, so this is the longest ID that is
    // kept.
    const std::string fits(31, 'y');
    set.IncrementBtnClickCount(BTNCLK_TYPE_BUTTON, fits.c_str(), "7");
    EXPECT_EQ(set.GetBtnClickMap().count(fits + "-7"), 1u);
}

TEST(SurveyStoreData, StrcpySKeepsTheDestinationWhenTheTextDoesNotFit)
{
    // The size counts the NUL: seven characters fit into 8, eight do not. A refused copy answers
    // -1 and leaves "old" in place, while an empty source is a valid copy and clears the text.
    const struct {
        const char *source;
        size_t size;
        int result;
        const char *after;
    } rows[] = {
        {"1234567", 8, 0, "1234567"},
        {"12345678", 8, -1, "old"},
        {"", 8, 0, ""},
        {"x", 0, -1, "old"},
        {nullptr, 8, -1, "old"},
    };
    for (const auto &row : rows) {
        char slot[8] = "old";
        EXPECT_EQ(strcpy_s(slot, row.size, row.source), row.result) << (row.source ? row.source : "null");
        EXPECT_STREQ(slot, row.after);
    }
    EXPECT_EQ(strcpy_s(nullptr, 8, "x"), -1);
}

TEST_F(SurveyTest, GoldenRecordBothWays)
{
    // Writing is compared with fixed bytes first, so a mistake made alike in writing and reading
    // cannot cancel itself out.
    ALMInfoFile file;
    ASSERT_TRUE(file.WriteFromData(goldenSet()));
    EXPECT_EQ(readCounterFile(), goldenRecord());

    expectSameSet(counterSet(), goldenSet());
}

TEST_F(SurveyTest, CreateWritesTheEmptyRecord)
{
    ALMInfoFile file;
    EXPECT_FALSE(file.Exists());
    ASSERT_TRUE(file.Create());
    EXPECT_TRUE(file.Exists());
    // All zero but for the first byte, which equals the record's length of 188; entry count and
    // offset are zero too.
    Bytes expected(188, 0);
    expected[0] = 188;
    EXPECT_EQ(readCounterFile(), expected);
}

TEST(SurveyStoreData, RecordBuffer)
{
    const CSurveyStoreData set = goldenSet();
    EXPECT_EQ(set.GetServeyStoreDataStructureSize(), 328u);
    // 328 is 188 + 2 * 70. The filler 0xEE shows whether a refused call has already written part
    // of the record.
    Bytes buffer(328, 0xEE);
    EXPECT_EQ(set.GetServeyStoreDataStructure(nullptr, 328), -50);
    EXPECT_EQ(set.GetServeyStoreDataStructure(buffer.data(), 327), -108);
    EXPECT_EQ(buffer, Bytes(328, 0xEE));
    EXPECT_EQ(set.GetServeyStoreDataStructure(buffer.data(), 328), 0);
    EXPECT_EQ(buffer, goldenRecord());
}

TEST(SurveyStoreData, LoadingCraftedRecords)
{
    const Bytes golden = goldenRecord();
    // 188 + 70 = 258 bytes, with the count lowered to 1 to match.
    Bytes dataEntry(golden.begin(), golden.begin() + 188 + 70); // the first entry only
    setU32(dataEntry, 118, 1);

    struct Row {
        const char *name;
        Bytes record;
        bool loads;
        std::vector<std::string> keys; // after the load, when the set was cleared
    };
    std::vector<Row> rows;
    rows.push_back({"golden", golden, true, {"mOBX-13", "s-mOBX-11"}});
    rows.push_back({"187 bytes", Bytes(golden.begin(), golden.begin() + 187), false, {}});
    {
        // One byte less than the 258 that a single entry needs.
        Bytes record(golden.begin(), golden.begin() + 257);
        setU32(record, 118, 1);
        rows.push_back({"n=1 with 257 bytes", record, false, {}});
    }
    {
        // 188 + 70 * 61356676 wraps to 212 in 32 bits.
        Bytes record(golden.begin(), golden.begin() + 258);
        // The wrapped size of 212 would pass for a record of 258 bytes, so the check has to be
        // done in more than 32 bits.
        setU32(record, 118, 61356676);
        rows.push_back({"n=61356676 with 258 bytes", record, false, {}});
    }
    {
        Bytes record = golden;
        // Adding the 140 bytes of two entries to this offset wraps to 124 in 32 bits, which looks
        // as if it lay inside the record.
        setU32(record, 122, 0xFFFFFFF0);
        rows.push_back({"offset past the end", record, false, {}});
    }
    {
        Bytes record = golden;
        // The bad type is found only at the second entry. By then the old entries are gone and the
        // first new one is in, so the load fails but leaves "mOBX-13" behind.
        setU32(record, 188 + 70, 3);
        rows.push_back({"type 3", record, false, {"mOBX-13"}});
    }
    {
        Bytes record = golden;
        // Copies the first entry over the second and changes the low byte of its count from 0 to
        // 9, so the count tells which of the two was kept.
        std::copy(golden.begin() + 188, golden.begin() + 258, record.begin() + 258);
        record[258 + 68] = 9;
        rows.push_back({"duplicate key", record, true, {"mOBX-13"}});
    }
    {
        Bytes record = dataEntry;
        // Fills the whole 32-byte ID field. Reading must stop at the field's end and not run on
        // into the next ID.
        std::fill(record.begin() + 188 + 4, record.begin() + 188 + 36, 'A');
        rows.push_back({"an ID with no NUL", record, true, {std::string(32, 'A') + "-13"}});
    }
    {
        Bytes record(188, 0);
        // Without entries the offset is not used, so even the largest value loads. The first byte
        // is 0 here, which does not stop the load either.
        setU32(record, 122, 0xFFFFFFFF);
        rows.push_back({"n=0 with any offset", record, true, {}});
    }

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CSurveyStoreData set;
        set.SetBtnClickCount({BTNCLK_TYPE_BUTTON, "kept", "1", 1});
        EXPECT_EQ(set.SetDataFromServeyStoreDataStructure(row.record.data(), row.record.size()), row.loads);
        std::vector<std::string> keys;
        for (const auto &[key, entry] : set.GetBtnClickMap())
            keys.push_back(key);
        // A record refused for its size or offset leaves the set as it was, with "kept-1". Once
        // entries are being read the set has been cleared, whether the load succeeds or not.
        const bool cleared = row.loads || !row.keys.empty();
        EXPECT_EQ(keys, cleared ? row.keys : std::vector<std::string> {"kept-1"});
    }

    CSurveyStoreData set;
    // Index 6 is the "duplicate key" row; a row inserted before it moves the index.
    ASSERT_TRUE(set.SetDataFromServeyStoreDataStructure(rows[6].record.data(), rows[6].record.size()));
    EXPECT_EQ(set.GetBtnClickMap().at("mOBX-13").count, 0) << "the first of two entries wins";
}

TEST_F(SurveyTest, ReadingBadFiles)
{
    ALMInfoFile file;
    CSurveyStoreData set;
    EXPECT_FALSE(file.ReadToData(set)) << "no file";
    EXPECT_TRUE(file.ReadAndAllocData().empty());

    writeCounterFile({});
    // A file of no bytes counts as absent, although it is there on disk.
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.ReadToData(set)) << "empty file";

    writeCounterFile(Bytes(100, 1));
    EXPECT_TRUE(file.Exists());
    // Reading the bytes and accepting them are separate steps: 100 bytes are handed over as they
    // are, and only ReadToData() refuses them as too short for a record.
    EXPECT_EQ(file.ReadAndAllocData().size(), 100u);
    EXPECT_FALSE(file.ReadToData(set)) << "short file";

    // A file far larger than any counter record is not read at all.
    ASSERT_EQ(::truncate(counterPath().c_str(), off_t(ALMInfoFile::MAX_FILE_SIZE) + 1), 0);
    EXPECT_TRUE(file.ReadAndAllocData().empty());
    EXPECT_FALSE(file.ReadToData(set));
}

TEST_F(SurveyTest, WritingReplacesTheFileWhole)
{
    ALMInfoFile file;
    // Longer than the new record, so overwriting in place would leave old bytes behind the first
    // 188.
    writeCounterFile(Bytes(1000, 7));
    ASSERT_TRUE(file.WriteFromData(CSurveyStoreData()));
    EXPECT_EQ(readCounterFile().size(), 188u);
    // Nothing is left beside it.
    size_t entries = 0;
    // A helper file left over from the writing would show up here as a second entry.
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(counterPath()).parent_path())) {
        if (entry.path().filename() != "VantoMenu.ctr")
            ADD_FAILURE() << entry.path();
        ++entries;
    }
    EXPECT_EQ(entries, 1u);

    std::filesystem::remove_all(std::filesystem::path(counterPath()).parent_path());
    EXPECT_FALSE(file.WriteFromData(goldenSet())) << "the folder is not created";
    EXPECT_FALSE(counterFileExists());
}
