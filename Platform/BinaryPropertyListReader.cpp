/*
 * Decodes a binary property list held in memory into nested QVariants. Reader::read() takes the
 * sizes and positions from the trailer at the end, then readObject() starts at the top object and
 * follows references through the offset table, recursing through readCollection() for arrays and
 * dictionaries. Failure is an invalid QVariant, and a collection with an invalid member is itself
 * invalid, so one bad object reached from the top refuses the whole document.
 */
#include "Platform/BinaryPropertyListReader.h"

#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace platform {

namespace {

constexpr qsizetype kHeaderSize = 8;
constexpr qsizetype kTrailerSize = 32;

class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : m_data(reinterpret_cast<const uchar *>(data.constData()))
        , m_size(quint64(data.size()))
    {
    }

    QVariant read();

private:
    // Big-endian unsigned integer of 1 to 8 bytes at offset; false when it lies outside the objects.
    bool readUInt(quint64 offset, int width, quint64 *value) const;
    bool objectOffset(quint64 ref, quint64 *offset) const;
    // Length of an object whose marker's low nibble is info; 0xF means an integer object follows.
    bool readLength(quint64 *offset, int info, quint64 *length) const;
    // Compares by subtraction, so a huge count cannot wrap around and pass.
    bool hasBytes(quint64 offset, quint64 count) const { return offset <= m_objectsEnd && count <= m_objectsEnd - offset; }
    QVariant readObject(quint64 ref, int depth);
    QVariant readInteger(quint64 offset, int info) const;
    QVariant readReal(quint64 offset, int width) const;
    QVariant readString(quint64 offset, quint64 length, bool utf16) const;
    QVariant readCollection(quint64 offset, quint64 count, bool dictionary, int depth);

    // Points into the caller's QByteArray, which must outlive the Reader; the values returned hold
    // copies.
    const uchar *m_data;
    quint64 m_size;
    quint64 m_objectsEnd = 0; // objects lie in [kHeaderSize, m_objectsEnd)
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_offsetTable = 0;
    // Indexed by object reference; set when readObject() first enters an array or dictionary.
    std::vector<bool> m_collectionSeen;
};

// The limit here is the whole buffer, because the trailer and the offset table are read through it
// too; object data is held to m_objectsEnd by hasBytes(). The bytes 01 02 read with width 2 give
// 258.
bool Reader::readUInt(quint64 offset, int width, quint64 *value) const
{
    if (width < 1 || width > 8 || offset > m_size || quint64(width) > m_size - offset)
        return false;
    quint64 result = 0;
    for (int i = 0; i < width; ++i)
        result = (result << 8) | m_data[offset + i];
    *value = result;
    return true;
}

// Turns a reference into the position of the object's marker byte. The product cannot overflow,
// since read() has checked that the whole table fits before the trailer.
bool Reader::objectOffset(quint64 ref, quint64 *offset) const
{
    if (ref >= m_objectCount)
        return false;
    return readUInt(m_offsetTable + ref * quint64(m_offsetSize), m_offsetSize, offset)
        && *offset >= quint64(kHeaderSize) && *offset < m_objectsEnd;
}

QVariant Reader::read()
{
    // The smallest input is header, trailer and one more byte: 41 bytes.
    if (m_size < quint64(kHeaderSize + kTrailerSize + 1))
        return {};
    const quint64 trailer = m_size - kTrailerSize;
    m_offsetSize = m_data[trailer + 6];
    m_refSize = m_data[trailer + 7];
    quint64 top = 0;
    // The sizes are checked first because the tests below divide by m_offsetSize and later code
    // divides by m_refSize.
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8
        || !readUInt(trailer + 8, 8, &m_objectCount) || !readUInt(trailer + 16, 8, &top)
        || !readUInt(trailer + 24, 8, &m_offsetTable))
        return {};
    // The offset table lies between the objects and the trailer.
    if (m_objectCount == 0 || top >= m_objectCount || m_offsetTable <= quint64(kHeaderSize)
        || m_offsetTable > trailer || m_objectCount > (trailer - m_offsetTable) / quint64(m_offsetSize))
        return {};
    // Must be set before any object is read: hasBytes() and objectOffset() measure against it, and
    // at its initial 0 they would refuse every object.
    m_objectsEnd = m_offsetTable;
    m_collectionSeen.assign(m_objectCount, false);
    return readObject(top, 0);
}

// On entry *offset is just past the marker; on success it is at the object's first data byte. For
// the bytes 5F 10 14 the nibble is 0xF, the integer marker 10 means 1 << 0 = 1 byte, the length is
// 0x14 = 20, and *offset moves on by 2.
bool Reader::readLength(quint64 *offset, int info, quint64 *length) const
{
    if (info != 0xF) {
        *length = quint64(info);
        return true;
    }
    if (!hasBytes(*offset, 1) || (m_data[*offset] & 0xF0) != 0x10)
        return false;
    const int width = 1 << (m_data[*offset] & 0x0F);
    if (width > 8 || !hasBytes(*offset + 1, quint64(width)) || !readUInt(*offset + 1, width, length))
        return false;
    *offset += 1 + quint64(width);
    return true;
}

QVariant Reader::readObject(quint64 ref, int depth)
{
    quint64 offset = 0;
    // The top object has depth 0. This bounds the recursion, and objectOffset() guarantees that
    // the marker byte and m_collectionSeen[ref] can be indexed.
    if (depth > PropertyList::maximumDepth || !objectOffset(ref, &offset))
        return {};
    const int marker = m_data[offset];
    const int type = marker >> 4;
    const int info = marker & 0x0F;
    ++offset;
    switch (type) {
    case 0x0:
        if (info == 0x8 || info == 0x9)
            return QVariant(info == 0x9);
        return {};
    case 0x1:
        return readInteger(offset, info);
    case 0x2:
        // Only info 2 (4 bytes) and 3 (8 bytes) get through readReal().
        return readReal(offset, 1 << info);
    case 0x3: {
        if (info != 0x3)
            return {};
        const QVariant seconds = readReal(offset, 8);
        if (!seconds.isValid())
            return {};
        return PropertyList::dateFromReferenceSeconds(seconds.toDouble());
    }
    // Here the nibble is the byte count less one, and the value comes out as an ordinary integer.
    case 0x8: {
        quint64 value = 0;
        if (!hasBytes(offset, quint64(info) + 1) || !readUInt(offset, info + 1, &value) || value > quint64(LLONG_MAX))
            return {};
        return QVariant(qlonglong(value));
    }
    default:
        break;
    }
    // The types left all carry a length: bytes for data, characters for strings, entries for
    // collections.
    quint64 length = 0;
    if (!readLength(&offset, info, &length))
        return {};
    switch (type) {
    case 0x4:
        if (!hasBytes(offset, length))
            return {};
        return QVariant(QByteArray(reinterpret_cast<const char *>(m_data + offset), qsizetype(length)));
    case 0x5:
        return readString(offset, length, false);
    case 0x6:
        return readString(offset, length, true);
    case 0xA:
    case 0xD:
        // Each collection is read once: a second visit is a cycle or a shared subtree, which could
        // otherwise expand without bound.
        if (m_collectionSeen[ref])
            return {};
        // Marked before descending, so that a collection containing itself is caught on the way
        // down.
        m_collectionSeen[ref] = true;
        return readCollection(offset, length, type == 0xD, depth);
    default:
        return {};
    }
}

QVariant Reader::readInteger(quint64 offset, int info) const
{
    if (info > 4)
        return {};
    const int width = 1 << info;
    if (!hasBytes(offset, quint64(width)))
        return {};
    if (width == 16) {
        // 128-bit two's complement: only values within 64 bits, signed or unsigned, are kept.
        quint64 high = 0;
        quint64 low = 0;
        // The results of these reads can be ignored, since hasBytes() has already covered all 16
        // bytes.
        readUInt(offset, 8, &high);
        readUInt(offset + 8, 8, &low);
        if (high == 0)
            return low > quint64(LLONG_MAX) ? QVariant(qulonglong(low)) : QVariant(qlonglong(low));
        // A negative number that fits 64 bits has all high bits set and the sign bit of low set:
        // low = 0xFFFFFFFFFFFFFFFE gives -2.
        if (high == ~quint64(0) && (low >> 63))
            return QVariant(qlonglong(low));
        return {};
    }
    quint64 value = 0;
    readUInt(offset, width, &value);
    // 1, 2 and 4 bytes are unsigned, 8 bytes signed.
    return QVariant(qlonglong(value));
}

QVariant Reader::readReal(quint64 offset, int width) const
{
    quint64 bits = 0;
    // readUInt() has put the bytes in host order, so copying the bits below yields the number
    // itself.
    if ((width != 4 && width != 8) || !hasBytes(offset, quint64(width)) || !readUInt(offset, width, &bits))
        return {};
    if (width == 4) {
        float value = 0;
        const quint32 bits32 = quint32(bits);
        std::memcpy(&value, &bits32, sizeof value);
        return QVariant(double(value));
    }
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return QVariant(value);
}

QVariant Reader::readString(quint64 offset, quint64 length, bool utf16) const
{
    // UTF-16 lengths count 16-bit units, so 3 units take 6 bytes. The doubling may wrap for a huge
    // length, which the first test below refuses before the product is used.
    const quint64 bytes = utf16 ? length * 2 : length;
    if ((utf16 && length > std::numeric_limits<quint64>::max() / 2) || !hasBytes(offset, bytes))
        return {};
    if (!utf16)
        return QVariant(QString::fromLatin1(reinterpret_cast<const char *>(m_data + offset), qsizetype(length)));
    QString text(qsizetype(length), Qt::Uninitialized);
    for (quint64 i = 0; i < length; ++i)
        text[qsizetype(i)] = QChar(char16_t((m_data[offset + 2 * i] << 8) | m_data[offset + 2 * i + 1]));
    // A lone surrogate has no form in the XML this is written back as.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A proper pair is stepped over as one, so its low half is not taken for a lone surrogate.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return {};
    }
    return QVariant(text);
}

QVariant Reader::readCollection(quint64 offset, quint64 count, bool dictionary, int depth)
{
    const quint64 refs = dictionary ? 2 : 1;
    // Dividing first keeps the product in the second test from overflowing. Passing both also
    // bounds the reserve() below by the bytes really present.
    if (count > m_objectsEnd / quint64(m_refSize) / refs || !hasBytes(offset, count * refs * quint64(m_refSize)))
        return {};
    auto refAt = [&](quint64 index) {
        quint64 ref = 0;
        readUInt(offset + index * quint64(m_refSize), m_refSize, &ref);
        return ref;
    };
    if (!dictionary) {
        QVariantList list;
        list.reserve(qsizetype(count));
        for (quint64 i = 0; i < count; ++i) {
            QVariant item = readObject(refAt(i), depth + 1);
            if (!item.isValid())
                return {};
            list.append(std::move(item));
        }
        return QVariant(list);
    }
    // All key references come first, then all value references: with two entries the order is k0
    // k1 v0 v1, so the value of key i is at count + i. A repeated key keeps its later value.
    QVariantMap map;
    for (quint64 i = 0; i < count; ++i) {
        const QVariant key = readObject(refAt(i), depth + 1);
        if (key.typeId() != QMetaType::QString)
            return {};
        QVariant value = readObject(refAt(count + i), depth + 1);
        if (!value.isValid())
            return {};
        map.insert(key.toString(), std::move(value));
    }
    return QVariant(map);
}

} // namespace

bool BinaryPropertyListReader::isBinary(const QByteArray &data)
{
    return data.startsWith("bplist0");
}

QVariant BinaryPropertyListReader::read(const QByteArray &data)
{
    if (!isBinary(data))
        return {};
    return Reader(data).read();
}

} // namespace platform
