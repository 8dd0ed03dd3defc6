#pragma once

#include <QByteArray>
#include <QVariant>

namespace platform {

// Reads a binary property list ("bplist00") into PropertyList's QVariant mapping. Every offset,
// count and reference is checked against the buffer; a collection reached twice (a cycle or a
// shared subtree) and nesting past PropertyList::maximumDepth are refused; anything malformed reads
// as an invalid QVariant.
class BinaryPropertyListReader
{
public:
    static bool isBinary(const QByteArray &data);
    static QVariant read(const QByteArray &data);
};

} // namespace platform
