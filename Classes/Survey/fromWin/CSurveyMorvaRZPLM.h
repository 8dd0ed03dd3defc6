#pragma once

#include "Classes/Survey/fromWin/SurveyStoreDataDefine.h"

#include <cstdarg>
#include <cstddef>
#include <string>

struct SURVEYSTOREDATA;

// The usage report: the counter file as one line of XML, handed to the survey program's plug-in.
class CSurveyMorvaRZPLM
{
public:
    virtual ~CSurveyMorvaRZPLM() = default;

    bool IsMorvaRZPLMExist() const;
    // True and the plug-in's path when something exists there.
    bool GetMorvaRZPLMPath(std::string &path) const;
    // Builds the report from the counter file and hands it to the plug-in.
    bool WriteToMorvaRZPLM();
    // The report of the counter file; empty when the file cannot be read.
    void MakeMorvaRZPLMData(std::string &text);
    // The report of a record of length bytes (at least its head).
    void MakeXMLData(const unsigned char *record, size_t length, std::string &text);

    static void ApppendXMLData(std::string &text, const char *format, ...) __attribute__((format(printf, 2, 3)));
    // One "<tag>%x</tag>" per non-zero counter.
    static void AppendXMLDataFromArray(std::string &text, const char *const *tags, const uint16_t *counters,
                                       size_t count);
    // printf formatting into a buffer that doubles from 1024 bytes; empty beyond 10 MiB.
    static std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
    static std::string FormatV(const char *format, va_list arguments) __attribute__((format(printf, 1, 0)));

private:
    void MakeXMLDataAppInfo(const SURVEY_APPINFO &info, std::string &text);
    void MakeXMLDataExecute(const SURVEY_EXECUTE &execute, std::string &text);
    void MakeXMLDataSettings(const SURVEY_SETTINGS &settings, std::string &text);
    void MakeXMLDataKubLoginLaunch(const SURVEY_KUB_LAUNCH &launch, std::string &text);
    void MakeXMLDataKubLoginSettings(const SURVEY_KUB_SETTINGS &settings, std::string &text);
    void MakeXMLDataRemindMeLaterLaunch(const SURVEY_RML_LAUNCH &launch, std::string &text);
    void MakeXMLDataRemindMeLaterSettings(const SURVEY_RML_SETTINGS &settings, std::string &text);
    void MakeXMLDataExhiboInfo(const SURVEY_EXHIBO &exhibo, std::string &text);
    void MakeXMLDataSelectMenu(const SURVEY_SELECTMENU &menu, std::string &text);
    void MakeXMLDataBtnClick(const unsigned char *record, size_t length, const SURVEYSTOREDATA &head,
                             std::string &text);
};
