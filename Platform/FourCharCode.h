#pragma once

#include <QtGlobal>

namespace platform {

// A four-character code ('sysv', 'htpx') as the host's APIs take it: the first character in the
// highest byte. Spelled from a string literal so that no multi-character constant is needed.
constexpr quint32 fourCharCode(const char (&code)[5])
{
    return (quint32(quint8(code[0])) << 24) | (quint32(quint8(code[1])) << 16)
        | (quint32(quint8(code[2])) << 8) | quint32(quint8(code[3]));
}

} // namespace platform
