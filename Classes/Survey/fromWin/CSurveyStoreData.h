#pragma once

#include "Classes/Survey/fromWin/SurveyStoreDataDefine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// One set of usage counters in memory: the groups of the counter file and its button-click
// entries by key, in ascending byte order of the keys. Counters saturate at 65535.
class CSurveyStoreData
{
public:
    using BtnClickMap = std::map<std::string, SURVEY_BTNCLICK>;

    CSurveyStoreData() = default;
    CSurveyStoreData(const CSurveyStoreData &) = default;
    CSurveyStoreData &operator=(const CSurveyStoreData &) = default;
    virtual ~CSurveyStoreData() = default;

    // Zero every field and empty the entries.
    virtual void Clear();

    static void AppendCounter(uint16_t &counter, uint16_t addend);

    void SetAppInfo(const SURVEY_APPINFO &info) { m_appInfo = info; }
    void SetSettingsInfo(const SURVEY_SETTINGS &settings) { m_settings = settings; }
    void SetExecuteInfo(const SURVEY_EXECUTE &execute) { m_execute = execute; }
    void SetKubLoginLaunch(const SURVEY_KUB_LAUNCH &launch) { m_kubLaunch = launch; }
    void SetKubLoginSettings(const SURVEY_KUB_SETTINGS &settings) { m_kubSettings = settings; }
    void SetSelectMenuInfo(const SURVEY_SELECTMENU &menu) { m_selectMenu = menu; }
    void SetRemindMeLaterLaunch(const SURVEY_RML_LAUNCH &launch) { m_rmlLaunch = launch; }
    void SetRemindMeLaterSettings(const SURVEY_RML_SETTINGS &settings) { m_rmlSettings = settings; }
    void SetExhiboInfo(const SURVEY_EXHIBO &exhibo) { m_exhibo = exhibo; }

    const SURVEY_APPINFO &GetAppInfo() const { return m_appInfo; }
    const SURVEY_SETTINGS &GetSettingsInfo() const { return m_settings; }
    const SURVEY_EXECUTE &GetExecuteInfo() const { return m_execute; }
    const SURVEY_KUB_LAUNCH &GetKubLoginLaunch() const { return m_kubLaunch; }
    const SURVEY_KUB_SETTINGS &GetKubLoginSettings() const { return m_kubSettings; }
    const SURVEY_SELECTMENU &GetSelectMenuInfo() const { return m_selectMenu; }
    const SURVEY_RML_LAUNCH &GetRemindMeLaterLaunch() const { return m_rmlLaunch; }
    const SURVEY_RML_SETTINGS &GetRemindMeLaterSettings() const { return m_rmlSettings; }
    const SURVEY_EXHIBO &GetExhiboInfo() const { return m_exhibo; }
    const BtnClickMap &GetBtnClickMap() const { return m_btnClick; }

    bool GetBtnClickCount(BTNCLK_TYPE type, const char *appID, const char *funcID, uint16_t *count) const;
    bool SetBtnClickCount(const SURVEY_BTNCLICK &entry);
    // Adds one click; answers the new count, 0 for a bad type or a missing ID.
    uint16_t IncrementBtnClickCount(BTNCLK_TYPE type, const char *appID, const char *funcID);

    // Merges other into this set: the groups whose category bits are in mask are added or
    // replaced; version, first-run date and every other group keep this set's values.
    void MergeData(const CSurveyStoreData &other, uint32_t mask);
    // The additive part of MergeData.
    void AppendCounterData(const CSurveyStoreData &other, uint32_t mask);

    // Loads this set from a record of length bytes. False, with the set untouched, for a record
    // shorter than its head or whose entries lie beyond its end; false after Clear and the
    // entries before it for an entry of a type other than 1 or 2.
    bool SetDataFromServeyStoreDataStructure(const unsigned char *record, size_t length);
    size_t GetServeyStoreDataStructureSize() const;
    // Fills a record: 0, -50 for a null buffer, -108 for a buffer shorter than the record.
    int GetServeyStoreDataStructure(unsigned char *buffer, size_t length) const;

private:
    // The entry for the IDs, with each ID in its 32-byte field (an ID that does not fit leaves
    // the field empty); false for a bad type or a missing ID.
    static bool MakeBtnClick(BTNCLK_TYPE type, const char *appID, const char *funcID, SURVEY_BTNCLICK &entry);

    SURVEY_APPINFO m_appInfo;
    SURVEY_SETTINGS m_settings;
    SURVEY_EXECUTE m_execute;
    SURVEY_KUB_LAUNCH m_kubLaunch;
    SURVEY_KUB_SETTINGS m_kubSettings;
    SURVEY_SELECTMENU m_selectMenu;
    SURVEY_RML_LAUNCH m_rmlLaunch;
    SURVEY_RML_SETTINGS m_rmlSettings;
    SURVEY_EXHIBO m_exhibo;
    BtnClickMap m_btnClick;
};
