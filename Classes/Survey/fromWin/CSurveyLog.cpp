/*
 * Collects usage marks in memory and merges them into the counter file under a lock. The Mark
 * methods set a category bit in m_dirtyMask and change m_pending; WriteLog later reads the file's
 * record, merges the groups named by the mask and writes the result back. Create belongs before
 * the first mark, because it clears whatever is pending. The lock is held for file work only, and
 * each LogExclusiveStart is paired with a LogExclusiveEnd, even when it fails.
 */
#include "Classes/Survey/fromWin/CSurveyLog.h"

#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Classes/Survey/Mac/ALMInfoFile.h"
#include "Classes/Survey/Mac/ALMLock.h"
#include "Classes/Survey/Mac/ALMSurveyHost.h"
#include "Classes/Survey/fromWin/SURVEYSTOREDATA.h"
#include "Classes/Survey/fromWin/SurveyString.h"

#include <vector>

namespace {

bool validIndex(int32_t index, int32_t count)
{
    return index >= 0 && index < count;
}

// N is deduced from the array, so the bound follows the counter group's own length. A false answer
// tells the caller not to store its copy back.
template<size_t N>
bool countInto(uint16_t (&counters)[N], int32_t index)
{
    if (!validIndex(index, int32_t(N)))
        return false;
    CSurveyLog::SetSurveyData(counters, index);
    return true;
}

} // namespace

CSurveyLog::CSurveyLog() : m_lock(ALMLockCreate(ALMGetObLxInfoFilePath())) {}

CSurveyLog::~CSurveyLog()
{
    // The order matters: WriteLog takes m_lock, so the lock can only be released after it.
    WriteLog();
    ResetData();
    ALMLockRelease(m_lock);
}

bool CSurveyLog::Create()
{
    if (ALMGetHostHooks().role == SurveyRole::Lumora) {
        ResetData();
        return true;
    }
    const bool checked = CheckExecFirst();
    // Clearing after the check and before the mark leaves this launch as the only thing pending.
    // The launch is marked even when the check failed.
    ResetData();
    MarkData(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_LAUNCH);
    return checked;
}

bool CSurveyLog::CheckExecFirst()
{
    if (!LogExclusiveStart()) {
        // A failed start still holds the process mutex. Without this call the next
        // LogExclusiveStart would block for good.
        LogExclusiveEnd();
        return false;
    }
    ALMInfoFile file;
    if (!file.Exists())
        file.Create();
    uint16_t version[3];
    ALMGetVersion(version);
    CSurveyStoreData stored;
    bool done;
    if (file.ReadToData(stored)) {
        const SURVEY_APPINFO &info = stored.GetAppInfo();
        // Any difference counts, in either direction: a stored 2.1.0 is reset by a running 2.0.5
        // just as by 2.2.0.
        const bool sameVersion =
            info.version[0] == version[0] && info.version[1] == version[1] && info.version[2] == version[2];
        done = sameVersion || WriteResetRecord();
    } else {
        // A file that is there but is no counter record starts over as for a new version.
        done = file.Exists() && WriteResetRecord();
    }
    LogExclusiveEnd();
    return done;
}

// Writes a head with no click entries behind it, so all earlier counts go. The caller holds the
// lock.
bool CSurveyLog::WriteResetRecord()
{
    SURVEYSTOREDATA head; // all zero, the size field included
    ALMGetVersion(head.appInfo.version);
    ALMGetLocalTime(head.appInfo.year, head.appInfo.month, head.appInfo.day);
    std::vector<unsigned char> record(SURVEYSTOREDATA::HEAD_SIZE);
    head.Encode(record.data());
    return ALMInfoFile().WriteFromData(record.data(), record.size());
}

// Mask and counters are cleared together: a bit left set over cleared data would make the next
// merge replace stored settings with empty ones.
void CSurveyLog::ResetData()
{
    m_dirtyMask = 0;
    m_pending.Clear();
}

void CSurveyLog::SetSurveyData(uint16_t *counters, int32_t index)
{
    if (counters[index] != SURVEY_COUNTER_MAX)
        ++counters[index];
}

// One category per call, since bit is compared as a whole. An index out of range counts nothing,
// though the category still becomes dirty.
void CSurveyLog::MarkData(uint32_t bit, int32_t index)
{
    m_dirtyMask |= bit;
    switch (bit) {
    case SURVEY_CATEGORY_EXECUTE: {
        SURVEY_EXECUTE execute = m_pending.GetExecuteInfo();
        if (countInto(execute.counter, index))
            m_pending.SetExecuteInfo(execute);
        return;
    }
    case SURVEY_CATEGORY_KUB_LAUNCH: {
        SURVEY_KUB_LAUNCH launch = m_pending.GetKubLoginLaunch();
        if (countInto(launch.counter, index))
            m_pending.SetKubLoginLaunch(launch);
        return;
    }
    case SURVEY_CATEGORY_RML_LAUNCH: {
        SURVEY_RML_LAUNCH launch = m_pending.GetRemindMeLaterLaunch();
        if (countInto(launch.counter, index))
            m_pending.SetRemindMeLaterLaunch(launch);
        return;
    }
    default:
        break;
    }
    // Here index is relative to the group: with first 8 and count 3, index 2 reaches counter 10
    // and index 3 is dropped.
    for (const SURVEY_EXHIBO_GROUP &group : SURVEY_EXHIBO_COUNTED) {
        if (bit == group.bit && validIndex(index, group.count)) {
            SURVEY_EXHIBO exhibo = m_pending.GetExhiboInfo();
            SetSurveyData(exhibo.counter + group.first, index);
            m_pending.SetExhiboInfo(exhibo);
        }
    }
}

// Stores a value instead of counting, so the last mark wins; MergeData likewise replaces these
// groups and does not add them.
void CSurveyLog::MarkState(uint32_t bit, int32_t index, uint16_t value)
{
    m_dirtyMask |= bit;
    if (bit == SURVEY_CATEGORY_KUB_SETTINGS && index == 0) {
        m_pending.SetKubLoginSettings({{value}});
        return;
    }
    if (bit == SURVEY_CATEGORY_RML_SETTINGS && index == 0) {
        m_pending.SetRemindMeLaterSettings({{value}});
        return;
    }
    for (const SURVEY_EXHIBO_GROUP &group : SURVEY_EXHIBO_STATES) {
        if (bit == group.bit && validIndex(index, group.count)) {
            SURVEY_EXHIBO exhibo = m_pending.GetExhiboInfo();
            exhibo.counter[group.first + index] = value;
            m_pending.SetExhiboInfo(exhibo);
        }
    }
}

void CSurveyLog::MarkSettings(uint32_t bit, int32_t slot, const char *text)
{
    if (!text)
        return;
    m_dirtyMask |= bit;
    if (bit != SURVEY_CATEGORY_SETTINGS)
        return;
    // A copy is edited and stored only once the text has fitted, so a failed strcpy_s cannot
    // disturb m_pending.
    SURVEY_SETTINGS settings = m_pending.GetSettingsInfo();
    const std::span<char> field = settings.Slot(slot);
    // A text too long for its slot leaves the slot's earlier value.
    if (!field.empty() && strcpy_s(field.data(), field.size(), text) == 0)
        m_pending.SetSettingsInfo(settings);
}

void CSurveyLog::MarkBtnData(uint32_t bit, BTNCLK_TYPE type, const char *appID, const char *funcID)
{
    if (!appID || !funcID)
        return;
    m_dirtyMask |= bit;
    if (bit == SURVEY_CATEGORY_BTNCLICK)
        m_pending.IncrementBtnClickCount(type, appID, funcID);
}

void CSurveyLog::MarkMenuData(uint32_t bit, int32_t kind, int32_t index)
{
    m_dirtyMask |= bit;
    if (bit != SURVEY_CATEGORY_SELECTMENU)
        return;
    // Maps kind and index to one flat array, -1 meaning no counter. If
    // SURVEY_SELECTMENU_DOCK_FIRST were 5, kind 1 with index 2 would give counter 7.
    int32_t counter = -1;
    if (kind == 0 && validIndex(index, SURVEY_SELECTMENU_DOCK_FIRST))
        counter = index;
    else if (kind == 1 && validIndex(index, SURVEY_SELECTMENU_AC - SURVEY_SELECTMENU_DOCK_FIRST))
        counter = SURVEY_SELECTMENU_DOCK_FIRST + index;
    else if (kind == 2 && index == 0)
        counter = SURVEY_SELECTMENU_AC;
    if (counter < 0)
        return;
    SURVEY_SELECTMENU menu = m_pending.GetSelectMenuInfo();
    SetSurveyData(menu.counter, counter);
    m_pending.SetSelectMenuInfo(menu);
}

// Leaves the marks pending, so a second call without ResetData adds them again: 3 launches written
// twice become 6.
bool CSurveyLog::WriteLog(bool *locked)
{
    if (locked)
        *locked = true;
    if (m_dirtyMask == 0)
        return true;
    if (!LogExclusiveStart()) {
        LogExclusiveEnd();
        if (locked)
            *locked = false;
        return false;
    }
    // The record is read afresh under the lock, so counts another program has added meanwhile are
    // kept: 10 in the file, 2 added there and 3 pending here make 15. If the read fails, nothing
    // is written.
    CSurveyStoreData stored;
    bool written = GetSurveyLogStoreDataFromCtrFile(stored);
    if (written) {
        stored.MergeData(m_pending, m_dirtyMask);
        written = WriteSurveyLogStoreDataToCtrFile(stored);
    }
    LogExclusiveEnd();
    return written;
}

bool CSurveyLog::Write()
{
    bool locked = true;
    const bool written = WriteLog(&locked);
    // Without the lock nothing was read or written: the marks wait for the next write.
    if (locked)
        ResetData();
    return written;
}

bool CSurveyLog::LogExclusiveStart()
{
    return ALMLockLock(m_lock);
}

void CSurveyLog::LogExclusiveEnd()
{
    ALMLockUnlock(m_lock);
}

bool CSurveyLog::GetSurveyLogStoreDataFromCtrFile(CSurveyStoreData &data)
{
    return ALMInfoFile().ReadToData(data);
}

bool CSurveyLog::WriteSurveyLogStoreDataToCtrFile(const CSurveyStoreData &data)
{
    return ALMInfoFile().WriteFromData(data);
}
