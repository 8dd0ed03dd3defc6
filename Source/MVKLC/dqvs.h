#pragma once

// Byte and string utilities of the status XML reader. Every function accepts null pointers and
// answers -128 (or null, or nothing) for them as noted.

#include <cstdint>

extern "C" {

enum { DQVSNullPointer = -128 };

// -1, 0 or 1 comparing byte by byte as unsigned values; -128 when either is null.
int DQVSCompString(const char *a, const char *b);
// Length of a NUL-terminated string; -128 for null.
int DQVSGetLenOfString(const char *s);
// Copies src with its NUL into dst and answers the length; -128 for null.
int DQVSCopyString(const char *src, char *dst);
// Appends src to dst and answers the new length; -128 for null.
int DQVSCatString(const char *src, char *dst);

// Copies n bytes; overlapping ranges are copied correctly (backwards when dst lies inside the
// source range), four bytes at a time when both addresses are multiples of 4. Nothing happens for
// null pointers, equal pointers or n = 0.
void DQVSCopyDataX(const void *src, void *dst, uint32_t n);
void DQVSSetDataX(void *p, uint8_t b, uint32_t n);
// 1 when the n bytes are equal, 0 when not, -128 when either pointer is null.
int DQVSCompDataX(const void *a, const void *b, uint32_t n);

// The first or last byte b within n bytes, or null.
const void *DQVSForwardSearchByte(const void *p, uint32_t n, uint8_t b);
const void *DQVSReverseSearchByte(const void *p, uint32_t n, uint8_t b);
// The first or last occurrence of the m bytes q within the n bytes p, or null (also when m > n or
// either length is 0).
const void *DQVSForwardSearchData(const void *p, uint32_t n, const void *q, uint32_t m);
const void *DQVSReverseSearchData(const void *p, uint32_t n, const void *q, uint32_t m);

// n zeroed bytes, or null for n = 0 or no memory; DQVSDisposePTRX frees and answers null.
void *DQVSNewPTRX(uint32_t n);
void *DQVSDisposePTRX(void *p);

} // extern "C"
