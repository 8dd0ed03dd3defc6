#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The counter groups of the usage survey, as held in memory. The file layout is SURVEYSTOREDATA's
// business; these are plain values.

// Category bits: which group a mark touched, and which groups a merge takes.
enum : uint32_t {
    SURVEY_CATEGORY_EXECUTE = 0x1,
    SURVEY_CATEGORY_SETTINGS = 0x2,
    SURVEY_CATEGORY_BTNCLICK = 0x4,
    SURVEY_CATEGORY_KUB_LAUNCH = 0x8,
    SURVEY_CATEGORY_KUB_SETTINGS = 0x10,
    SURVEY_CATEGORY_SELECTMENU = 0x20,
    SURVEY_CATEGORY_RML_LAUNCH = 0x40,
    SURVEY_CATEGORY_RML_SETTINGS = 0x80,
    SURVEY_CATEGORY_EXHIBO_CLICK = 0x100,
    SURVEY_CATEGORY_EXHIBO_RESULT = 0x200,
    SURVEY_CATEGORY_EXHIBO_LIST = 0x400,
    SURVEY_CATEGORY_EXHIBO_WORKCLICK = 0x800,
    SURVEY_CATEGORY_EXHIBO_WORKCOUNT = 0x1000,
    SURVEY_CATEGORY_EXHIBO_LISTCLICK = 0x2000,
    SURVEY_CATEGORY_EXHIBO_DELETECLICK = 0x4000,
};

inline constexpr uint16_t SURVEY_COUNTER_MAX = 0xFFFF;

struct SURVEY_APPINFO {
    uint16_t version[3] = {};
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    bool operator==(const SURVEY_APPINFO &) const = default;
};

// Texts, NUL-terminated within their slots (slot order is the file's order).
struct SURVEY_SETTINGS {
    char LangID[8] = {};
    char Residence[16] = {};
    char Area[8] = {};
    char Device_Printer[16] = {};
    char Device_Scanner[16] = {};
    bool operator==(const SURVEY_SETTINGS &) const = default;

    // Slot 0 LangID, 1 Residence, 2 Area, 3 Device_Printer, 4 Device_Scanner; empty for others.
    std::span<char> Slot(int slot)
    {
        switch (slot) {
        case 0: return LangID;
        case 1: return Residence;
        case 2: return Area;
        case 3: return Device_Printer;
        case 4: return Device_Scanner;
        default: return {};
        }
    }
    std::span<const char> Slot(int slot) const { return const_cast<SURVEY_SETTINGS *>(this)->Slot(slot); }
};
inline constexpr size_t SURVEY_SETTINGS_SLOTS = 5;
inline constexpr size_t SURVEY_SETTINGS_SIZE = 64;

// Execute counters: Launch, Quit, LS-Launch, L-Launch, S-Launch, Startup-Launch, PWSetup-Launch.
struct SURVEY_EXECUTE {
    uint16_t counter[7] = {};
    bool operator==(const SURVEY_EXECUTE &) const = default;
};
enum { SURVEY_EXECUTE_LAUNCH = 0, SURVEY_EXECUTE_QUIT = 1 };

// Photo-service counters: LoginSucc, LoginPage.
struct SURVEY_KUB_LAUNCH {
    uint16_t counter[2] = {};
    bool operator==(const SURVEY_KUB_LAUNCH &) const = default;
};

// AutoLoginSetting.
struct SURVEY_KUB_SETTINGS {
    uint16_t value[1] = {};
    bool operator==(const SURVEY_KUB_SETTINGS &) const = default;
};

// Menu counters: mm-mOBX-10..14 (menu bar), dm-mOBX-10..12 (Dock menu), ac-mOBX-10.
struct SURVEY_SELECTMENU {
    uint16_t counter[9] = {};
    bool operator==(const SURVEY_SELECTMENU &) const = default;
};
inline constexpr int SURVEY_SELECTMENU_DOCK_FIRST = 5;
inline constexpr int SURVEY_SELECTMENU_AC = 8;

// Remind-Num.
struct SURVEY_RML_LAUNCH {
    uint16_t counter[1] = {};
    bool operator==(const SURVEY_RML_LAUNCH &) const = default;
};

// Remind-Result.
struct SURVEY_RML_SETTINGS {
    uint16_t value[1] = {};
    bool operator==(const SURVEY_RML_SETTINGS &) const = default;
};

// The picture viewer's counters and values, indexes 0-28.
struct SURVEY_EXHIBO {
    uint16_t counter[29] = {};
    bool operator==(const SURVEY_EXHIBO &) const = default;
};

// A run of picture-viewer fields that one category bit covers.
struct SURVEY_EXHIBO_GROUP {
    uint32_t bit;
    int first;
    int count;
};
// Groups that are added when merged and counted by MarkData.
inline constexpr SURVEY_EXHIBO_GROUP SURVEY_EXHIBO_COUNTED[] = {
    {SURVEY_CATEGORY_EXHIBO_CLICK, 0, 3},
    {SURVEY_CATEGORY_EXHIBO_LIST, 5, 3},
    {SURVEY_CATEGORY_EXHIBO_WORKCLICK, 8, 6},
    {SURVEY_CATEGORY_EXHIBO_LISTCLICK, 20, 4},
    {SURVEY_CATEGORY_EXHIBO_DELETECLICK, 24, 5},
};
// Groups that are replaced when merged and set by MarkState.
inline constexpr SURVEY_EXHIBO_GROUP SURVEY_EXHIBO_STATES[] = {
    {SURVEY_CATEGORY_EXHIBO_RESULT, 3, 2},
    {SURVEY_CATEGORY_EXHIBO_WORKCOUNT, 14, 6},
};

// Button-click entry: type 1 counts buttons, type 2 launcher shortcuts.
typedef int32_t BTNCLK_TYPE;
enum : BTNCLK_TYPE { BTNCLK_TYPE_BUTTON = 1, BTNCLK_TYPE_SHORTCUT = 2 };
inline constexpr size_t SURVEY_BTNCLICK_ID_SIZE = 32;

struct SURVEY_BTNCLICK {
    BTNCLK_TYPE type = 0;
    char appID[SURVEY_BTNCLICK_ID_SIZE] = {};
    char funcID[SURVEY_BTNCLICK_ID_SIZE] = {};
    uint16_t count = 0;
    bool operator==(const SURVEY_BTNCLICK &) const = default;
};

inline bool SurveyIsBtnClickType(BTNCLK_TYPE type)
{
    return type == BTNCLK_TYPE_BUTTON || type == BTNCLK_TYPE_SHORTCUT;
}
