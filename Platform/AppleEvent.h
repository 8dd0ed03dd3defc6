#pragma once

#include "Platform/EventDescriptor.h"

#include <QByteArray>
#include <QMap>

#include <optional>

namespace platform {

inline constexpr quint32 kCoreEventClass = fourCharCode("aevt");
inline constexpr quint32 kAEOpenApplication = fourCharCode("oapp");
inline constexpr quint32 kAEReopenApplication = fourCharCode("rapp");
inline constexpr quint32 keyAEPropData = fourCharCode("prdt");
inline constexpr qint16 kAutoGenerateReturnID = -1;

// An event sent to a program: a class, an ID and keyed parameters, each a descriptor.
class AppleEvent
{
public:
    using Parameters = QMap<quint32, EventDescriptor>;

    // The largest parameter count and encoded size that fromBytes() accepts.
    static constexpr int MaximumParameters = 256;
    static constexpr qsizetype MaximumSize = 8 * 1024 * 1024;

    AppleEvent() = default;
    AppleEvent(quint32 eventClass, quint32 eventID);

    bool isNull() const { return m_class == 0 && m_id == 0; }
    quint32 eventClass() const { return m_class; }
    quint32 eventID() const { return m_id; }
    qint32 returnID() const { return m_returnID; }
    qint32 transactionID() const { return m_transactionID; }
    void setReturnID(qint32 id) { m_returnID = id; }
    void setTransactionID(qint32 id) { m_transactionID = id; }

    // The parameter of the keyword, the null descriptor when absent.
    EventDescriptor paramDescriptor(quint32 keyword) const { return m_params.value(keyword); }
    bool hasParam(quint32 keyword) const { return m_params.contains(keyword); }
    void setParamDescriptor(quint32 keyword, const EventDescriptor &descriptor) { m_params.insert(keyword, descriptor); }
    void setParameters(const Parameters &parameters);
    const Parameters &parameters() const { return m_params; }

    // The same event as another ID (an open that reaches a running program becomes a reopen).
    AppleEvent withEventID(quint32 eventID) const;

    // A self-contained binary form; fromBytes() answers nothing for bytes that are short, too
    // large or not of that form.
    QByteArray toBytes() const;
    static std::optional<AppleEvent> fromBytes(const QByteArray &bytes);

    bool operator==(const AppleEvent &) const = default;

private:
    quint32 m_class = 0;
    quint32 m_id = 0;
    qint32 m_returnID = kAutoGenerateReturnID;
    qint32 m_transactionID = 0;
    Parameters m_params;
};

} // namespace platform
