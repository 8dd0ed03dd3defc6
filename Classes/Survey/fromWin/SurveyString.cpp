/*
 * Provides bounded text copying, reading of fixed-width fields that may lack a NUL, and a strict
 * UTF-8 check. The functions share no state.
 */
#include "Classes/Survey/fromWin/SurveyString.h"

#include <cstring>

int strcpy_s(char *destination, size_t size, const char *source)
{
    if (!destination || !source || size == 0)
        return -1;
    const size_t length = ::strnlen(source, size);
    // A length equal to size means no NUL was found within size bytes. With size 8, seven
    // characters fit and eight are refused, not cut short.
    if (length >= size)
        return -1;
    std::memcpy(destination, source, length + 1);
    return 0;
}

std::string SurveyFieldText(const char *field, size_t width)
{
    return std::string(field, ::strnlen(field, width));
}

bool SurveyIsValidUTF8(const std::string &text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int more;
        unsigned int code;
        // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are refused here and the
        // range check below needs no two-byte case.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which reads p[i] without a bounds check; a sequence cut off
        // by the end of the text is invalid.
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        p += more;
        // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
        if ((more == 2 && code < 0x800) || (more == 3 && code < 0x10000) || code > 0x10FFFF
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}
