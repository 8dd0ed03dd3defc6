#pragma once

#include <cstddef>
#include <string>

// Text helpers of the usage log.

// Copies source with its NUL into destination (size bytes) and answers 0 when both are present,
// size is not 0 and the source is shorter than size; otherwise answers -1 and leaves the
// destination as it was.
int strcpy_s(char *destination, size_t size, const char *source);

// The text of a fixed-width field: up to its first NUL, never beyond the field.
std::string SurveyFieldText(const char *field, size_t width);

// Whether the bytes are well-formed UTF-8 (what a text built from them needs).
bool SurveyIsValidUTF8(const std::string &text);
