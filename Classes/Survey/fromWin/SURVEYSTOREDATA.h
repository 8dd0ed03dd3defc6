#pragma once

#include "Classes/Survey/fromWin/SurveyStoreDataDefine.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The counter file's record: a 188-byte head and n SURVEY_BTNCLICK entries of 70 bytes, packed
// and little-endian. Encode and Decode go field by field, so the layout never depends on how the
// compiler lays out these structures.
struct SURVEYSTOREDATA {
    static constexpr size_t HEAD_SIZE = 188;
    static constexpr size_t BTNCLICK_SIZE = 70;

    uint32_t size = 0;
    SURVEY_APPINFO appInfo;
    SURVEY_SETTINGS settings;
    SURVEY_EXECUTE execute;
    SURVEY_KUB_LAUNCH kubLaunch;
    SURVEY_KUB_SETTINGS kubSettings;
    SURVEY_SELECTMENU selectMenu;
    uint32_t btnClickNum = 0;
    uint32_t btnClickOffset = 0;
    SURVEY_RML_LAUNCH rmlLaunch;
    SURVEY_RML_SETTINGS rmlSettings;
    SURVEY_EXHIBO exhibo;

    // Reads the head from the first HEAD_SIZE bytes; false when there are fewer.
    static bool Decode(const unsigned char *bytes, size_t length, SURVEYSTOREDATA &head);
    // Writes the head into HEAD_SIZE bytes.
    void Encode(unsigned char *bytes) const;

    static SURVEY_BTNCLICK DecodeBtnClick(const unsigned char *bytes);
    static void EncodeBtnClick(const SURVEY_BTNCLICK &entry, unsigned char *bytes);

    // Whether count entries from offset lie within length bytes (computed in 64 bits, so that
    // no crafted count or offset can wrap).
    static bool BtnClicksFit(uint32_t offset, uint64_t count, size_t length);

    // "%s-%s" of the IDs for type 1, "s-%s-%s" for type 2; each ID up to its NUL, at most 32 bytes.
    static std::string BtnClickKey(const SURVEY_BTNCLICK &entry);
};
