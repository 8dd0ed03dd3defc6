/*
 * Sends single requests to companion programs by connection name and codes a BOOL as one byte;
 * each request looks its connection up afresh and keeps nothing afterwards.
 */
#include "Share/Classes/KXCompanionConnection.h"

#include "Platform/NamedConnection.h"

namespace {

std::optional<QByteArray> callOnce(const QString &connectionName, const QString &method)
{
    auto connection = platform::NamedConnection::connectionWithRegisteredName(connectionName);
    if (!connection)
        return std::nullopt;
    return connection->call(method);
}

} // namespace

QByteArray KXCompanionConnection::replyWithBool(bool value)
{
    return QByteArray(1, value ? '\1' : '\0');
}

std::optional<bool> KXCompanionConnection::boolWithReply(const QByteArray &reply)
{
    if (reply.size() != 1)
        return std::nullopt;
    // Any non-zero byte reads as true, although replyWithBool writes only 1.
    return reply.at(0) != '\0';
}

void KXCompanionConnection::exit(const QString &connectionName)
{
    callOnce(connectionName, exitMethod);
}

bool KXCompanionConnection::canExit(const QString &connectionName)
{
    const std::optional<QByteArray> reply = callOnce(connectionName, canExitMethod);
    // Only a one-byte reply of zero means no; a missing reply or one of another length counts as
    // yes.
    return !reply || boolWithReply(*reply).value_or(true);
}
