#pragma once

#include <QByteArray>
#include <QVariant>

namespace platform {

// Reads an XML property list (UTF-8 with or without a byte-order mark, UTF-16 or UTF-32 with one,
// or the encoding its declaration names) into PropertyList's QVariant mapping. Nesting is followed
// on a stack of its own and refused past PropertyList::maximumDepth; anything malformed reads as an
// invalid QVariant. Character references may name U+0000, which is how strings holding it are
// written.
class XmlPropertyListReader
{
public:
    static QVariant read(const QByteArray &data);
};

} // namespace platform
