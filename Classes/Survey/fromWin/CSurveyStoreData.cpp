/*
 * Holds one set of usage counters and converts it to and from the flat record of the counter file.
 * A set changes through its setters and single clicks, by merging another set under a category
 * mask, or by decoding a record. Clicks live in a map under the key SURVEYSTOREDATA::BtnClickKey
 * makes from an entry, so every lookup has to build its key the same way. In the record the click
 * entries follow directly behind the head.
 */
#include "Classes/Survey/fromWin/CSurveyStoreData.h"

#include "Classes/Survey/fromWin/SURVEYSTOREDATA.h"
#include "Classes/Survey/fromWin/SurveyString.h"

#include <cstring>

namespace {

// Both arrays must have the same length N; first and count narrow the sum to one group, and the
// caller keeps first + count within N.
template<size_t N>
void addCounters(uint16_t (&into)[N], const uint16_t (&from)[N], size_t first = 0, size_t count = N)
{
    for (size_t i = first; i < first + count; ++i)
        CSurveyStoreData::AppendCounter(into[i], from[i]);
}

} // namespace

void CSurveyStoreData::Clear()
{
    m_appInfo = {};
    m_settings = {};
    m_execute = {};
    m_kubLaunch = {};
    m_kubSettings = {};
    m_selectMenu = {};
    m_rmlLaunch = {};
    m_rmlSettings = {};
    m_exhibo = {};
    m_btnClick.clear();
}

void CSurveyStoreData::AppendCounter(uint16_t &counter, uint16_t addend)
{
    // The 32-bit sum cannot wrap: 65000 + 1000 gives 66000 and is stored as 65535, where 16 bits
    // would have left 464.
    const uint32_t sum = uint32_t(counter) + addend;
    counter = sum < SURVEY_COUNTER_MAX ? static_cast<uint16_t>(sum) : SURVEY_COUNTER_MAX;
}

bool CSurveyStoreData::MakeBtnClick(BTNCLK_TYPE type, const char *appID, const char *funcID, SURVEY_BTNCLICK &entry)
{
    if (!SurveyIsBtnClickType(type) || !appID || !funcID)
        return false;
    entry = {};
    entry.type = type;
    strcpy_s(entry.appID, sizeof entry.appID, appID);
    strcpy_s(entry.funcID, sizeof entry.funcID, funcID);
    return true;
}

// The probe goes through MakeBtnClick like a counted click, so IDs are fitted to their fields in
// the same way and yield the same key. count may be null and is not written when no entry is
// found.
bool CSurveyStoreData::GetBtnClickCount(BTNCLK_TYPE type, const char *appID, const char *funcID, uint16_t *count) const
{
    SURVEY_BTNCLICK probe;
    if (!MakeBtnClick(type, appID, funcID, probe))
        return false;
    const auto it = m_btnClick.find(SURVEYSTOREDATA::BtnClickKey(probe));
    if (it == m_btnClick.end())
        return false;
    if (count)
        *count = it->second.count;
    return true;
}

bool CSurveyStoreData::SetBtnClickCount(const SURVEY_BTNCLICK &entry)
{
    if (!SurveyIsBtnClickType(entry.type))
        return false;
    // try_emplace leaves an existing entry alone, so then only its count is replaced, not added
    // to.
    const auto [it, inserted] = m_btnClick.try_emplace(SURVEYSTOREDATA::BtnClickKey(entry), entry);
    if (!inserted)
        it->second.count = entry.count;
    return true;
}

uint16_t CSurveyStoreData::IncrementBtnClickCount(BTNCLK_TYPE type, const char *appID, const char *funcID)
{
    SURVEY_BTNCLICK entry;
    if (!MakeBtnClick(type, appID, funcID, entry))
        return 0;
    // The key comes from the fields as stored, so that it is the key the entry reads back under.
    const auto [it, inserted] = m_btnClick.try_emplace(SURVEYSTOREDATA::BtnClickKey(entry), entry);
    if (inserted)
        it->second.count = 1;
    else
        AppendCounter(it->second.count, 1);
    return it->second.count;
}

// Counters add up while settings and states are replaced: 10 launches and 2 pending give 12, but a
// stored state of 1 with 0 pending becomes 0.
void CSurveyStoreData::MergeData(const CSurveyStoreData &other, uint32_t mask)
{
    if (mask & SURVEY_CATEGORY_SETTINGS)
        m_settings = other.m_settings;
    AppendCounterData(other, mask);
    if (mask & SURVEY_CATEGORY_KUB_SETTINGS)
        m_kubSettings = other.m_kubSettings;
    if (mask & SURVEY_CATEGORY_RML_SETTINGS)
        m_rmlSettings = other.m_rmlSettings;
    for (const SURVEY_EXHIBO_GROUP &group : SURVEY_EXHIBO_STATES) {
        // Copies this group's slice only, leaving neighbouring groups in the same array as they
        // are. group.count is in counters, hence the factor for bytes.
        if (mask & group.bit)
            std::memcpy(m_exhibo.counter + group.first, other.m_exhibo.counter + group.first,
                        sizeof(uint16_t) * group.count);
    }
}

void CSurveyStoreData::AppendCounterData(const CSurveyStoreData &other, uint32_t mask)
{
    if (mask & SURVEY_CATEGORY_EXECUTE)
        addCounters(m_execute.counter, other.m_execute.counter);
    if (mask & SURVEY_CATEGORY_BTNCLICK) {
        for (const auto &[key, entry] : other.m_btnClick) {
            // A key new to this set takes over the other entry with its count; a known one is
            // added up, 4 and 3 giving 7.
            const auto [it, inserted] = m_btnClick.try_emplace(key, entry);
            if (!inserted)
                AppendCounter(it->second.count, entry.count);
        }
    }
    if (mask & SURVEY_CATEGORY_KUB_LAUNCH)
        addCounters(m_kubLaunch.counter, other.m_kubLaunch.counter);
    if (mask & SURVEY_CATEGORY_SELECTMENU)
        addCounters(m_selectMenu.counter, other.m_selectMenu.counter);
    if (mask & SURVEY_CATEGORY_RML_LAUNCH)
        addCounters(m_rmlLaunch.counter, other.m_rmlLaunch.counter);
    for (const SURVEY_EXHIBO_GROUP &group : SURVEY_EXHIBO_COUNTED) {
        if (mask & group.bit)
            addCounters(m_exhibo.counter, other.m_exhibo.counter, group.first, group.count);
    }
}

bool CSurveyStoreData::SetDataFromServeyStoreDataStructure(const unsigned char *record, size_t length)
{
    SURVEYSTOREDATA head;
    if (!SURVEYSTOREDATA::Decode(record, length, head))
        return false;
    // Checked before Clear, so a rejected record leaves the set intact. With no entries the offset
    // is not tested, as such a record is written with offset 0.
    if (head.btnClickNum > 0 && !SURVEYSTOREDATA::BtnClicksFit(head.btnClickOffset, head.btnClickNum, length))
        return false;

    // Needed for the map above all: the head groups are overwritten below, but old click entries
    // would stay and win over the record's in try_emplace.
    Clear();
    m_appInfo = head.appInfo;
    m_settings = head.settings;
    m_execute = head.execute;
    m_kubLaunch = head.kubLaunch;
    m_kubSettings = head.kubSettings;
    m_selectMenu = head.selectMenu;
    m_rmlLaunch = head.rmlLaunch;
    m_rmlSettings = head.rmlSettings;
    m_exhibo = head.exhibo;
    for (size_t i = 0; i < head.btnClickNum; ++i) {
        const SURVEY_BTNCLICK entry = SURVEYSTOREDATA::DecodeBtnClick(
            record + head.btnClickOffset + SURVEYSTOREDATA::BTNCLICK_SIZE * i);
        if (!SurveyIsBtnClickType(entry.type))
            return false;
        m_btnClick.try_emplace(SURVEYSTOREDATA::BtnClickKey(entry), entry); // the first one wins
    }
    return true;
}

size_t CSurveyStoreData::GetServeyStoreDataStructureSize() const
{
    return SURVEYSTOREDATA::HEAD_SIZE + SURVEYSTOREDATA::BTNCLICK_SIZE * m_btnClick.size();
}

// Both checks come before the first write, so a failing call leaves the buffer untouched. Size it
// with GetServeyStoreDataStructureSize on the same, unchanged set.
int CSurveyStoreData::GetServeyStoreDataStructure(unsigned char *buffer, size_t length) const
{
    if (!buffer)
        return -50;
    const size_t size = GetServeyStoreDataStructureSize();
    if (length < size)
        return -108;

    // Clears the full length given, so bytes behind the record are zero as well when the buffer is
    // larger than needed.
    std::memset(buffer, 0, length);
    SURVEYSTOREDATA head;
    // The size field covers the head and all click entries.
    head.size = static_cast<uint32_t>(size);
    head.appInfo = m_appInfo;
    head.settings = m_settings;
    head.execute = m_execute;
    head.kubLaunch = m_kubLaunch;
    head.kubSettings = m_kubSettings;
    head.selectMenu = m_selectMenu;
    head.btnClickNum = static_cast<uint32_t>(m_btnClick.size());
    head.btnClickOffset = m_btnClick.empty() ? 0 : static_cast<uint32_t>(SURVEYSTOREDATA::HEAD_SIZE);
    head.rmlLaunch = m_rmlLaunch;
    head.rmlSettings = m_rmlSettings;
    head.exhibo = m_exhibo;
    head.Encode(buffer);

    unsigned char *at = buffer + SURVEYSTOREDATA::HEAD_SIZE;
    // Entry i lands at HEAD_SIZE + i * BTNCLICK_SIZE, where the loader looks for it. The map's
    // order makes equal sets write their entries in the same sequence.
    for (const auto &[key, entry] : m_btnClick) {
        SURVEYSTOREDATA::EncodeBtnClick(entry, at);
        at += SURVEYSTOREDATA::BTNCLICK_SIZE;
    }
    return 0;
}
