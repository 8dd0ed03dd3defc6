#pragma once

#include "Platform/EventDescriptor.h"

#include <QList>

#include <optional>
#include <utility>

namespace platform {

inline constexpr quint32 typeAERecord = fourCharCode("reco");
inline constexpr quint32 typeUTF8Text = fourCharCode("utf8");
inline constexpr quint32 typeType = fourCharCode("type");
inline constexpr quint32 keyDirectObject = fourCharCode("----");

// A record of keyed descriptors in their order, carried in an event as one 'reco' descriptor:
// the field count, then per field its key, type, length and bytes (32-bit big-endian numbers).
class EventRecord
{
public:
    // The limits fromDescriptor() accepts.
    static constexpr int MaximumFields = 64;
    static constexpr qsizetype MaximumSize = 64 * 1024;

    void append(quint32 keyword, const EventDescriptor &descriptor) { m_fields.append({keyword, descriptor}); }
    // The first field of the keyword, the null descriptor when absent.
    EventDescriptor descriptorForKeyword(quint32 keyword) const;
    const QList<std::pair<quint32, EventDescriptor>> &fields() const { return m_fields; }

    EventDescriptor toDescriptor() const;
    // Nothing for a descriptor that is not a well-formed 'reco' within the limits.
    static std::optional<EventRecord> fromDescriptor(const EventDescriptor &descriptor);

    // A 'utf8' descriptor: the text's UTF-8 bytes and one NUL.
    static EventDescriptor utf8Descriptor(const QString &text);
    // A 'type' descriptor of a four-character code, its four bytes in order.
    static EventDescriptor typeDescriptor(quint32 code);

    bool operator==(const EventRecord &) const = default;

private:
    QList<std::pair<quint32, EventDescriptor>> m_fields;
};

} // namespace platform
