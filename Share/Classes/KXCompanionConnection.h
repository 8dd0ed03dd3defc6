#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The named connections of VantoMenu's companion programs: Lumora vends "ExhiboConnection", the
// Updater "VantoMenuUpdaterConnection"; each answers "exit" (no result, replied once its exit work
// is done) and "canExit" (a BOOL). VantoMenu asks them when it quits.
class KXCompanionConnection
{
public:
    KXCompanionConnection() = delete;

    static inline const QString exhiboConnectionName = QStringLiteral("ExhiboConnection");
    static inline const QString updaterConnectionName = QStringLiteral("VantoMenuUpdaterConnection");
    static inline const QString exitMethod = QStringLiteral("exit");
    static inline const QString canExitMethod = QStringLiteral("canExit");

    // A BOOL result on the wire: one byte, 1 or 0.
    static QByteArray replyWithBool(bool value);
    // Nothing unless the reply is one byte.
    static std::optional<bool> boolWithReply(const QByteArray &reply);

    // Sends "exit" to the program vending the name and waits for its reply up to the connection
    // time-out; nothing when the name does not resolve.
    static void exit(const QString &connectionName);
    // The program's "canExit" answer; YES when no program vends the name, and when it does not
    // answer within the time-out, so that a hung companion cannot hold VantoMenu's quitting.
    static bool canExit(const QString &connectionName);
};
