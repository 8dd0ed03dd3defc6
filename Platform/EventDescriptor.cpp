/*
 * Packs text into descriptors and unpacks it, the closing NUL added on one side and cut on the
 * other, and spells codes as text.
 */
#include "Platform/EventDescriptor.h"

namespace platform {

EventDescriptor::EventDescriptor(quint32 descriptorType, const QByteArray &data)
    : m_type(descriptorType)
    , m_data(data)
{
}

EventDescriptor EventDescriptor::fromText(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return EventDescriptor(typeChar, bytes);
}

QString EventDescriptor::text() const
{
    // Empty data gives a length of -1, raised to 0, so the text is empty.
    return QString::fromUtf8(m_data.left(qMax<qsizetype>(0, m_data.size() - 1)));
}

QString fourCharString(quint32 code)
{
    const char chars[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return QString::fromLatin1(chars, 4);
}

} // namespace platform
