#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// One message of a named connection, carried in one frame: a call (serial, method name, payload)
// or the reply to a call (serial, status, payload).
struct ConnectionMessage
{
    enum class Kind : quint8 { Call = 1, Reply = 2 };
    enum class Status : quint8 { Ok = 0, NoSuchMethod = 1 };

    Kind kind = Kind::Call;
    quint32 serial = 0;
    QString method;   // calls
    Status status = Status::Ok; // replies
    QByteArray payload;

    QByteArray encode() const;
    static std::optional<ConnectionMessage> decode(const QByteArray &bytes);
};

} // namespace platform
