/*
 * Byte, string and memory helpers with C linkage and no shared state. The string writers measure
 * with strlen and pass the bytes, NUL included, to DQVSCopyDataX, which picks the copy direction
 * that keeps overlapping ranges intact. The searches answer pointers into the caller's own buffer.
 * Memory from DQVSNewPTRX belongs to the caller until it goes to DQVSDisposePTRX.
 */
#include "Source/MVKLC/dqvs.h"

#include <cstdlib>
#include <cstring>

namespace {

bool wordAligned(const void *p)
{
    return reinterpret_cast<uintptr_t>(p) % 4 == 0;
}

void copyForward(const unsigned char *src, unsigned char *dst, uint32_t n)
{
    uint32_t i = 0;
    // Aligned and at least four bytes apart (or not overlapping), so whole words can move.
    if (wordAligned(src) && wordAligned(dst)) {
        for (; i + 4 <= n; i += 4) {
            uint32_t word;
            // memcpy through a local avoids reading the bytes as another type, which the aliasing
            // rules forbid.
            std::memcpy(&word, src + i, 4);
            std::memcpy(dst + i, &word, 4);
        }
    }
    // Moves the last 0 to 3 bytes, or all of them when an address is not aligned.
    for (; i < n; ++i)
        dst[i] = src[i];
}

void copyBackward(const unsigned char *src, unsigned char *dst, uint32_t n)
{
    uint32_t i = n;
    // src + n and dst + n share the alignment of src and dst; copy the unaligned tail bytewise.
    if (wordAligned(src) && wordAligned(dst)) {
        // With n = 10, bytes 9 and 8 move singly, then the words at offsets 4 and 0.
        for (; i % 4 != 0; --i)
            dst[i - 1] = src[i - 1];
        for (; i >= 4; i -= 4) {
            uint32_t word;
            std::memcpy(&word, src + i - 4, 4);
            std::memcpy(dst + i - 4, &word, 4);
        }
    }
    for (; i > 0; --i)
        dst[i - 1] = src[i - 1];
}

} // namespace

extern "C" {

int DQVSCompString(const char *a, const char *b)
{
    if (!a || !b)
        return DQVSNullPointer;
    const auto *x = reinterpret_cast<const unsigned char *>(a);
    const auto *y = reinterpret_cast<const unsigned char *>(b);
    // Needs no end test for y: its NUL differs from a non-NUL x. "ab" against "abc" stops at NUL
    // and 'c' and gives -1.
    for (; *x && *x == *y; ++x, ++y) {
    }
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

int DQVSGetLenOfString(const char *s)
{
    return s ? int(std::strlen(s)) : DQVSNullPointer;
}

int DQVSCopyString(const char *src, char *dst)
{
    if (!src || !dst)
        return DQVSNullPointer;
    const size_t length = std::strlen(src);
    DQVSCopyDataX(src, dst, uint32_t(length + 1));
    return int(length);
}

int DQVSCatString(const char *src, char *dst)
{
    if (!src || !dst)
        return DQVSNullPointer;
    // dst must have room for start + length + 1 bytes; the copy begins on its old NUL.
    const size_t start = std::strlen(dst);
    const size_t length = std::strlen(src);
    DQVSCopyDataX(src, dst + start, uint32_t(length + 1));
    return int(start + length);
}

void DQVSCopyDataX(const void *src, void *dst, uint32_t n)
{
    if (!src || !dst || src == dst || n == 0)
        return;
    const auto *from = static_cast<const unsigned char *>(src);
    auto *to = static_cast<unsigned char *>(dst);
    // With dst 4 bytes after src and n = 8, a forward copy would overwrite source bytes 4 to 7
    // before reading them.
    if (to > from && to < from + n)
        copyBackward(from, to, n);
    else
        copyForward(from, to, n);
}

void DQVSSetDataX(void *p, uint8_t b, uint32_t n)
{
    if (p && n)
        std::memset(p, b, n);
}

int DQVSCompDataX(const void *a, const void *b, uint32_t n)
{
    if (!a || !b)
        return DQVSNullPointer;
    return std::memcmp(a, b, n) == 0 ? 1 : 0;
}

const void *DQVSForwardSearchByte(const void *p, uint32_t n, uint8_t b)
{
    return p && n ? std::memchr(p, b, n) : nullptr;
}

const void *DQVSReverseSearchByte(const void *p, uint32_t n, uint8_t b)
{
    if (!p)
        return nullptr;
    const auto *bytes = static_cast<const unsigned char *>(p);
    for (uint32_t i = n; i > 0; --i) {
        if (bytes[i - 1] == b)
            return bytes + i - 1;
    }
    return nullptr;
}

const void *DQVSForwardSearchData(const void *p, uint32_t n, const void *q, uint32_t m)
{
    if (!p || !q || n == 0 || m == 0 || m > n)
        return nullptr;
    const auto *bytes = static_cast<const unsigned char *>(p);
    const auto first = *static_cast<const unsigned char *>(q);
    // The last start at which q still fits: offset 7 for n = 10 and m = 3.
    const unsigned char *last = bytes + (n - m);
    for (const unsigned char *at = bytes; at <= last; ++at) {
        // Jumps to the next possible start; the size stops the scan at last, so the memcmp below
        // stays within p.
        at = static_cast<const unsigned char *>(std::memchr(at, first, size_t(last - at) + 1));
        if (!at)
            return nullptr;
        if (std::memcmp(at, q, m) == 0)
            return at;
    }
    return nullptr;
}

const void *DQVSReverseSearchData(const void *p, uint32_t n, const void *q, uint32_t m)
{
    if (!p || !q || n == 0 || m == 0 || m > n)
        return nullptr;
    const auto *bytes = static_cast<const unsigned char *>(p);
    // i is the offset plus one, which lets an unsigned counter stop at 0 after offset 0 was tried.
    for (uint32_t i = n - m + 1; i > 0; --i) {
        if (std::memcmp(bytes + i - 1, q, m) == 0)
            return bytes + i - 1;
    }
    return nullptr;
}

void *DQVSNewPTRX(uint32_t n)
{
    return n ? std::calloc(1, n) : nullptr;
}

void *DQVSDisposePTRX(void *p)
{
    std::free(p);
    // The null result lets a caller free and clear a pointer in one assignment.
    return nullptr;
}

} // extern "C"
