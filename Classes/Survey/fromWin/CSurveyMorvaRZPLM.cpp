/*
 * Turns the stored counter record into an XML report and passes it to a plug-in. WriteToMorvaRZPLM
 * looks for the plug-in first, then has the record read and decoded, and one helper per group
 * appends its elements in a fixed order. Counter groups pair a tag table with a counter array by
 * position and leave out zeros. The text is built through the printf-style FormatV, and the
 * counter file is only read.
 */
#include "Classes/Survey/fromWin/CSurveyMorvaRZPLM.h"

#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Classes/Survey/Mac/ALMInfoFile.h"
#include "Classes/Survey/fromWin/SURVEYSTOREDATA.h"
#include "Classes/Survey/fromWin/SurveyString.h"

#include <cstdio>
#include <vector>

namespace {

constexpr size_t FORMAT_START_SIZE = 1024;
// Sizes double from 1024, so the largest buffer tried is 8388608 bytes; the next, 16777216,
// exceeds this limit.
constexpr size_t FORMAT_MAX_SIZE = 0xA00000;

// In these tables the position is the link: tag i names counter i. Reordering or inserting a tag
// without the same change in the counters reports values under the wrong name.
constexpr const char *EXECUTE_TAGS[] = {"Launch", "Quit", "LS-Launch", "L-Launch",
                                        "S-Launch", "Startup-Launch", "PWSetup-Launch"};
constexpr const char *KUB_LAUNCH_TAGS[] = {"LoginSucc", "LoginPage"};
constexpr const char *KUB_SETTINGS_TAGS[] = {"AutoLoginSetting"};
constexpr const char *RML_LAUNCH_TAGS[] = {"Remind-Num"};
// By position these name the counters MarkMenuData fills: kind 0 from the start, kind 1 from
// SURVEY_SELECTMENU_DOCK_FIRST on, and kind 2 at SURVEY_SELECTMENU_AC.
constexpr const char *SELECTMENU_TAGS[] = {"mm-mOBX-10", "mm-mOBX-11", "mm-mOBX-12", "mm-mOBX-13", "mm-mOBX-14",
                                           "dm-mOBX-10", "dm-mOBX-11", "dm-mOBX-12", "ac-mOBX-10"};
// Spans the whole exhibo array, so the groups MarkData counts and those MarkState sets are
// reported alike, in hexadecimal.
constexpr const char *EXHIBO_TAGS[] = {
    "QZ-Image-Clicked",       "QZ-SrcImage-Clicked",    "QZ-Work-Clicked",         "QZ-AutoOpen-Result",
    "QZ-Work-Result",         "QZ-ListOpen-Clicked",    "QZ-ModeDelete-Clicked",   "QZ-DeleteAll-Clicked",
    "QZ-Work-Click1-0m1m",    "QZ-Work-Click1-1m6m",    "QZ-Work-Click1-6m12m",    "QZ-Work-Click2-0w1w",
    "QZ-Work-Click2-1w2w",    "QZ-Work-Click2-2w4w",    "QZ-Work-0m1m",            "QZ-Work-1m6m",
    "QZ-Work-6m12m",          "QZ-Work-12m36m",         "QZ-Work-36m60m",          "QZ-Work-60m0m",
    "QZ-Work-Click4-0m12m",   "QZ-Work-Click4-12m24m",  "QZ-Work-Click4-24m36m",   "QZ-Work-Click4-36m60m",
    "QZ-Delete-Click-0m12m",  "QZ-Delete-Click-12m24m", "QZ-Delete-Click-24m36m",  "QZ-Delete-Click-36m60m",
    "QZ-Delete-Click-60m0m",
};
// The tag table and the counters must have the same length.
template<size_t N>
void appendCounters(std::string &text, const char *const (&tags)[N], const uint16_t (&counters)[N])
{
    CSurveyMorvaRZPLM::AppendXMLDataFromArray(text, tags, counters, N);
}

} // namespace

bool CSurveyMorvaRZPLM::IsMorvaRZPLMExist() const
{
    std::string path;
    return GetMorvaRZPLMPath(path);
}

// Leaves path as it was when nothing exists at the plug-in's place.
bool CSurveyMorvaRZPLM::GetMorvaRZPLMPath(std::string &path) const
{
    const std::string found = ALMGetVADOVUZOPath();
    if (!ALMFileExists(found))
        return false;
    path = found;
    return true;
}

// Without a plug-in the record is not even read. Otherwise the answer is that of ALMWriteAppInfo,
// and an empty report is handed over like any other.
bool CSurveyMorvaRZPLM::WriteToMorvaRZPLM()
{
    std::string path;
    if (!GetMorvaRZPLMPath(path))
        return false;
    std::string report;
    MakeMorvaRZPLMData(report);
    return ALMWriteAppInfo(path, report, "VantoMenu", 0);
}

void CSurveyMorvaRZPLM::MakeMorvaRZPLMData(std::string &text)
{
    // MakeXMLData appends, so earlier text has to go first.
    text.clear();
    const std::vector<unsigned char> record = ALMInfoFile().ReadAndAllocData();
    if (record.size() >= SURVEYSTOREDATA::HEAD_SIZE)
        MakeXMLData(record.data(), record.size(), text);
}

void CSurveyMorvaRZPLM::MakeXMLData(const unsigned char *record, size_t length, std::string &text)
{
    SURVEYSTOREDATA head;
    // Decoding comes before the opening element, so a record that cannot be decoded adds nothing
    // instead of half a report.
    if (!SURVEYSTOREDATA::Decode(record, length, head))
        return;
    text += "<Application NAME=\"Mac Vanto Menu\">";
    MakeXMLDataAppInfo(head.appInfo, text);
    MakeXMLDataExecute(head.execute, text);
    MakeXMLDataSettings(head.settings, text);
    MakeXMLDataKubLoginLaunch(head.kubLaunch, text);
    MakeXMLDataKubLoginSettings(head.kubSettings, text);
    MakeXMLDataRemindMeLaterLaunch(head.rmlLaunch, text);
    MakeXMLDataRemindMeLaterSettings(head.rmlSettings, text);
    MakeXMLDataExhiboInfo(head.exhibo, text);
    MakeXMLDataSelectMenu(head.selectMenu, text);
    // The click entries lie outside the decoded head, which is why this helper also needs the raw
    // record and its length.
    MakeXMLDataBtnClick(record, length, head, text);
    text += "</Application>";
}

void CSurveyMorvaRZPLM::MakeXMLDataAppInfo(const SURVEY_APPINFO &info, std::string &text)
{
    ApppendXMLData(text, "<Version>%d.%d.%d</Version>", info.version[0], info.version[1], info.version[2]);
    ApppendXMLData(text, "<FirstTime>%04d-%02d-%02d</FirstTime>", info.year, info.month, info.day);
}

void CSurveyMorvaRZPLM::MakeXMLDataExecute(const SURVEY_EXECUTE &execute, std::string &text)
{
    appendCounters(text, EXECUTE_TAGS, execute.counter);
}

void CSurveyMorvaRZPLM::MakeXMLDataSettings(const SURVEY_SETTINGS &settings, std::string &text)
{
    // Taking the slot by reference keeps its array type, so sizeof gives the field's width; by
    // value it would decay to a pointer. The temporary string each call returns lives until the
    // end of the full expression, so its c_str() stays valid while formatting.
    const auto field = [](const auto &slot) { return SurveyFieldText(slot, sizeof slot); };
    ApppendXMLData(text, "<LangID>%s</LangID>", field(settings.LangID).c_str());
    ApppendXMLData(text, "<Residence>%s</Residence>", field(settings.Residence).c_str());
    ApppendXMLData(text, "<Area>%s</Area>", field(settings.Area).c_str());
    // A first byte of zero means an empty slot. The two device elements are then left out, while
    // the three above are written even when empty.
    if (settings.Device_Printer[0] != '\0')
        ApppendXMLData(text, "<Device_Printer>%s</Device_Printer>", field(settings.Device_Printer).c_str());
    if (settings.Device_Scanner[0] != '\0')
        ApppendXMLData(text, "<Device_Scanner>%s</Device_Scanner>", field(settings.Device_Scanner).c_str());
}

void CSurveyMorvaRZPLM::MakeXMLDataKubLoginLaunch(const SURVEY_KUB_LAUNCH &launch, std::string &text)
{
    appendCounters(text, KUB_LAUNCH_TAGS, launch.counter);
}

void CSurveyMorvaRZPLM::MakeXMLDataKubLoginSettings(const SURVEY_KUB_SETTINGS &settings, std::string &text)
{
    // A setting of 0 produces no element, so in the report it looks the same as one that was never
    // stored.
    appendCounters(text, KUB_SETTINGS_TAGS, settings.value);
}

void CSurveyMorvaRZPLM::MakeXMLDataRemindMeLaterLaunch(const SURVEY_RML_LAUNCH &launch, std::string &text)
{
    appendCounters(text, RML_LAUNCH_TAGS, launch.counter);
}

void CSurveyMorvaRZPLM::MakeXMLDataRemindMeLaterSettings(const SURVEY_RML_SETTINGS &settings, std::string &text)
{
    // The one value written in decimal.
    if (settings.value[0] != 0)
        ApppendXMLData(text, "<Remind-Result>%d</Remind-Result>", settings.value[0]);
}

void CSurveyMorvaRZPLM::MakeXMLDataExhiboInfo(const SURVEY_EXHIBO &exhibo, std::string &text)
{
    appendCounters(text, EXHIBO_TAGS, exhibo.counter);
}

void CSurveyMorvaRZPLM::MakeXMLDataSelectMenu(const SURVEY_SELECTMENU &menu, std::string &text)
{
    appendCounters(text, SELECTMENU_TAGS, menu.counter);
}

void CSurveyMorvaRZPLM::MakeXMLDataBtnClick(const unsigned char *record, size_t length, const SURVEYSTOREDATA &head,
                                            std::string &text)
{
    // The fit is tested for each entry, so a record that declares 5 entries but has room for 3
    // still reports those 3. The loader in CSurveyStoreData rejects such a record as a whole.
    for (uint64_t i = 0; i < head.btnClickNum && SURVEYSTOREDATA::BtnClicksFit(head.btnClickOffset, i + 1, length);
         ++i) {
        const SURVEY_BTNCLICK entry = SURVEYSTOREDATA::DecodeBtnClick(
            record + head.btnClickOffset + SURVEYSTOREDATA::BTNCLICK_SIZE * i);
        // An unknown type is skipped and the loop goes on, as each entry's place depends only on
        // i.
        if (!SurveyIsBtnClickType(entry.type))
            continue;
        const std::string key = SURVEYSTOREDATA::BtnClickKey(entry);
        // Unlike the counter groups, a count of 0 is written too, and entries sharing a key each
        // get their own element.
        ApppendXMLData(text, "<%s>%x</%s>", key.c_str(), entry.count, key.c_str());
    }
}

void CSurveyMorvaRZPLM::ApppendXMLData(std::string &text, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    text += FormatV(format, arguments);
    va_end(arguments);
}

void CSurveyMorvaRZPLM::AppendXMLDataFromArray(std::string &text, const char *const *tags, const uint16_t *counters,
                                               size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // Values go out in hexadecimal without a prefix: 26 becomes 1a and 65535 becomes ffff.
        if (counters[i] != 0)
            ApppendXMLData(text, "<%s>%x</%s>", tags[i], counters[i], tags[i]);
    }
}

std::string CSurveyMorvaRZPLM::Format(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatV(format, arguments);
    va_end(arguments);
    return text;
}

// Retries with a larger buffer until the whole text fits, so a result is either complete or empty
// and never cut off.
std::string CSurveyMorvaRZPLM::FormatV(const char *format, va_list arguments)
{
    for (size_t size = FORMAT_START_SIZE; size <= FORMAT_MAX_SIZE; size *= 2) {
        std::vector<char> buffer(size, '\0');
        va_list attempt;
        // vsnprintf uses up the list it is given, so each round needs its own copy.
        va_copy(attempt, arguments);
        const int written = std::vsnprintf(buffer.data(), buffer.size(), format, attempt);
        va_end(attempt);
        if (written < 0)
            return {};
        // vsnprintf answers the length without the terminating zero, hence the strict comparison:
        // 1023 characters fit into 1024 bytes, while 1024 need the next round.
        if (size_t(written) < size)
            return std::string(buffer.data(), size_t(written));
    }
    return {};
}
