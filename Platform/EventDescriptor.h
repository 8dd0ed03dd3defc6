#pragma once

#include "Platform/FourCharCode.h"

#include <QByteArray>
#include <QString>

namespace platform {

inline constexpr quint32 typeChar = fourCharCode("TEXT");
inline constexpr quint32 typeNull = fourCharCode("null");

// One value of an event: a four-character type and its bytes. A default-constructed descriptor is
// the null descriptor (an absent parameter).
class EventDescriptor
{
public:
    EventDescriptor() = default;
    EventDescriptor(quint32 descriptorType, const QByteArray &data);

    // A 'TEXT' descriptor of the string's UTF-8 bytes and one NUL; its length counts the NUL.
    static EventDescriptor fromText(const QString &text);

    bool isNull() const { return m_type == typeNull; }
    quint32 descriptorType() const { return m_type; }
    QByteArray data() const { return m_data; }
    // The data without its last byte (the NUL of fromText()), decoded as UTF-8.
    QString text() const;

    bool operator==(const EventDescriptor &) const = default;

private:
    quint32 m_type = typeNull;
    QByteArray m_data;
};

// "TEXT" for 'TEXT': the code's four characters, for logs and records.
QString fourCharString(quint32 code);

} // namespace platform
