#pragma once

#include "Classes/Survey/fromWin/CSurveyStoreData.h"

#include <cstdint>

struct ALMLock;

// One process's usage log: the marks of this run (a pending counter set and the category bits
// touched) until they are merged into the counter file. VantoMenu's log also creates the file,
// resets it for a new program version and counts each launch; Lumora's only adds its counts.
class CSurveyLog
{
public:
    CSurveyLog();
    // Writes what is pending.
    virtual ~CSurveyLog();

    CSurveyLog(const CSurveyLog &) = delete;
    CSurveyLog &operator=(const CSurveyLog &) = delete;

    bool Create();
    // Creates the counter file when it is missing and resets it when the program's version
    // differs from the stored one or the file is no counter record.
    bool CheckExecFirst();
    void ResetData();

    void MarkData(uint32_t bit, int32_t index);
    void MarkState(uint32_t bit, int32_t index, uint16_t value);
    void MarkSettings(uint32_t bit, int32_t slot, const char *text);
    void MarkBtnData(uint32_t bit, BTNCLK_TYPE type, const char *appID, const char *funcID);
    void MarkMenuData(uint32_t bit, int32_t kind, int32_t index);
    // Adds one to counters[index] unless it is 65535.
    static void SetSurveyData(uint16_t *counters, int32_t index);

    // Merges the pending marks into the counter file under the lock; true when there was nothing
    // to write. locked answers false when the lock could not be taken and nothing was touched.
    bool WriteLog(bool *locked = nullptr);
    // WriteLog, then the marks are dropped whether or not they were written, unless the lock could
    // not be taken: then they stay pending for the next write.
    bool Write();

    // Answers whether the lock file's lock is held; LogExclusiveEnd() follows either way.
    bool LogExclusiveStart();
    void LogExclusiveEnd();
    bool GetSurveyLogStoreDataFromCtrFile(CSurveyStoreData &data);
    bool WriteSurveyLogStoreDataToCtrFile(const CSurveyStoreData &data);

    uint32_t DirtyMask() const { return m_dirtyMask; }
    const CSurveyStoreData &PendingData() const { return m_pending; }

private:
    // Writes a record that holds only the program's version and today's date.
    bool WriteResetRecord();

    ALMLock *m_lock;
    uint32_t m_dirtyMask = 0;
    CSurveyStoreData m_pending;
};
