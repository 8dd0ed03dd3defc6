/*
 * Converts the usage counter record between its packed little-endian bytes and the in-memory
 * counter groups. Decode and Encode mirror each other over one table of head offsets, and
 * DecodeBtnClick and EncodeBtnClick do the same for a button-click entry. The head gives the
 * number and offset of the entries, which BtnClicksFit can check against the data length before
 * entries are read. A field added or resized must change in both directions and in the offsets and
 * sizes together.
 */
#include "Classes/Survey/fromWin/SURVEYSTOREDATA.h"

#include "Classes/Survey/fromWin/SurveyString.h"

#include <cstring>

namespace {

// Field offsets of the head.
enum : size_t {
    // The fields follow each other without gaps, so each offset is the previous one plus that
    // field's size: execute starts at 80 and holds 7 counters of 2 bytes, which puts kubLaunch at
    // 94. The last field starts at 130 and takes 29 * 2 = 58 bytes, ending at HEAD_SIZE, 188.
    OFF_SIZE = 0,
    OFF_VERSION = 4,
    OFF_FIRSTTIME = 10,
    OFF_SETTINGS = 16,
    OFF_EXECUTE = 80,
    OFF_KUB_LAUNCH = 94,
    OFF_KUB_SETTINGS = 98,
    OFF_SELECTMENU = 100,
    OFF_BTNCLICK_NUM = 118,
    OFF_BTNCLICK_OFFSET = 122,
    OFF_RML_LAUNCH = 126,
    OFF_RML_SETTINGS = 128,
    OFF_EXHIBO = 130,
};
// Field offsets of an entry.
enum : size_t { OFF_TYPE = 0, OFF_APPID = 4, OFF_FUNCID = 36, OFF_COUNT = 68 };

uint16_t readU16(const unsigned char *p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readU32(const unsigned char *p)
{
    // Each byte is widened to 32 bits unsigned before the shift; a plain byte would promote to
    // int, and 0x80 or more shifted by 24 would reach its sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
         | static_cast<uint32_t>(p[3]) << 24;
}

void writeU16(unsigned char *p, uint16_t value)
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

void writeU32(unsigned char *p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// N comes from the array's declared size, so the structure decides how many bytes are read:
// version[3] at offset 4 takes bytes 4 to 9.
template<size_t N>
void readArray(const unsigned char *p, uint16_t (&values)[N])
{
    for (size_t i = 0; i < N; ++i)
        values[i] = readU16(p + 2 * i);
}

template<size_t N>
void writeArray(unsigned char *p, const uint16_t (&values)[N])
{
    for (size_t i = 0; i < N; ++i)
        writeU16(p + 2 * i, values[i]);
}

} // namespace

// On failure head is left untouched. On success the values are taken as they stand: size is not
// compared with length, and btnClickNum and btnClickOffset still need BtnClicksFit before they are
// used to reach entries.
bool SURVEYSTOREDATA::Decode(const unsigned char *bytes, size_t length, SURVEYSTOREDATA &head)
{
    if (!bytes || length < HEAD_SIZE)
        return false;
    head.size = readU32(bytes + OFF_SIZE);
    readArray(bytes + OFF_VERSION, head.appInfo.version);
    head.appInfo.year = readU16(bytes + OFF_FIRSTTIME);
    head.appInfo.month = readU16(bytes + OFF_FIRSTTIME + 2);
    head.appInfo.day = readU16(bytes + OFF_FIRSTTIME + 4);
    size_t at = OFF_SETTINGS;
    for (size_t slot = 0; slot < SURVEY_SETTINGS_SLOTS; ++slot) {
        // The slot widths 8, 16, 8, 16 and 16 move the position through 16, 24, 40, 48 and 64 to
        // 80, where execute begins. Slot order is therefore part of the file format.
        const std::span<char> field = head.settings.Slot(static_cast<int>(slot));
        // The full width is copied, so a field without a NUL in the file has none in memory
        // either; read it with a bounded helper such as SurveyFieldText.
        std::memcpy(field.data(), bytes + at, field.size());
        at += field.size();
    }
    readArray(bytes + OFF_EXECUTE, head.execute.counter);
    readArray(bytes + OFF_KUB_LAUNCH, head.kubLaunch.counter);
    readArray(bytes + OFF_KUB_SETTINGS, head.kubSettings.value);
    readArray(bytes + OFF_SELECTMENU, head.selectMenu.counter);
    head.btnClickNum = readU32(bytes + OFF_BTNCLICK_NUM);
    head.btnClickOffset = readU32(bytes + OFF_BTNCLICK_OFFSET);
    readArray(bytes + OFF_RML_LAUNCH, head.rmlLaunch.counter);
    readArray(bytes + OFF_RML_SETTINGS, head.rmlSettings.value);
    readArray(bytes + OFF_EXHIBO, head.exhibo.counter);
    return true;
}

void SURVEYSTOREDATA::Encode(unsigned char *bytes) const
{
    // The size member is written as held, not computed here, so the caller sets it beforehand, as
    // it does btnClickNum and btnClickOffset.
    writeU32(bytes + OFF_SIZE, size);
    writeArray(bytes + OFF_VERSION, appInfo.version);
    writeU16(bytes + OFF_FIRSTTIME, appInfo.year);
    writeU16(bytes + OFF_FIRSTTIME + 2, appInfo.month);
    writeU16(bytes + OFF_FIRSTTIME + 4, appInfo.day);
    size_t at = OFF_SETTINGS;
    for (size_t slot = 0; slot < SURVEY_SETTINGS_SLOTS; ++slot) {
        const std::span<const char> field = settings.Slot(static_cast<int>(slot));
        std::memcpy(bytes + at, field.data(), field.size());
        at += field.size();
    }
    writeArray(bytes + OFF_EXECUTE, execute.counter);
    writeArray(bytes + OFF_KUB_LAUNCH, kubLaunch.counter);
    writeArray(bytes + OFF_KUB_SETTINGS, kubSettings.value);
    writeArray(bytes + OFF_SELECTMENU, selectMenu.counter);
    writeU32(bytes + OFF_BTNCLICK_NUM, btnClickNum);
    writeU32(bytes + OFF_BTNCLICK_OFFSET, btnClickOffset);
    writeArray(bytes + OFF_RML_LAUNCH, rmlLaunch.counter);
    writeArray(bytes + OFF_RML_SETTINGS, rmlSettings.value);
    writeArray(bytes + OFF_EXHIBO, exhibo.counter);
}

// The caller must provide BTNCLICK_SIZE readable bytes, as no length is passed. The type is cast
// without a check; SurveyIsBtnClickType tells whether it is a known one.
SURVEY_BTNCLICK SURVEYSTOREDATA::DecodeBtnClick(const unsigned char *bytes)
{
    SURVEY_BTNCLICK entry;
    entry.type = static_cast<BTNCLK_TYPE>(readU32(bytes + OFF_TYPE));
    std::memcpy(entry.appID, bytes + OFF_APPID, SURVEY_BTNCLICK_ID_SIZE);
    std::memcpy(entry.funcID, bytes + OFF_FUNCID, SURVEY_BTNCLICK_ID_SIZE);
    entry.count = readU16(bytes + OFF_COUNT);
    return entry;
}

void SURVEYSTOREDATA::EncodeBtnClick(const SURVEY_BTNCLICK &entry, unsigned char *bytes)
{
    writeU32(bytes + OFF_TYPE, static_cast<uint32_t>(entry.type));
    std::memcpy(bytes + OFF_APPID, entry.appID, SURVEY_BTNCLICK_ID_SIZE);
    std::memcpy(bytes + OFF_FUNCID, entry.funcID, SURVEY_BTNCLICK_ID_SIZE);
    writeU16(bytes + OFF_COUNT, entry.count);
}

bool SURVEYSTOREDATA::BtnClicksFit(uint32_t offset, uint64_t count, size_t length)
{
    // For offset 188 and two entries the end is 188 + 140 = 328, so a length of 328 fits and 327
    // does not. With a count of 0 the offset itself must still not exceed the length.
    return uint64_t(offset) + uint64_t(BTNCLICK_SIZE) * count <= uint64_t(length);
}

std::string SURVEYSTOREDATA::BtnClickKey(const SURVEY_BTNCLICK &entry)
{
    const std::string ids = SurveyFieldText(entry.appID, SURVEY_BTNCLICK_ID_SIZE) + '-'
                          + SurveyFieldText(entry.funcID, SURVEY_BTNCLICK_ID_SIZE);
    // IDs "app" and "fn" give "s-app-fn" for a shortcut and "app-fn" for other types, which keeps
    // the two kinds of count apart for the same IDs.
    return entry.type == BTNCLK_TYPE_SHORTCUT ? "s-" + ids : ids;
}
