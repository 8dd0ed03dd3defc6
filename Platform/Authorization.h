#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Administrator rights. A process running as root holds them at once; any other process obtains
// them through polkit's pkexec, which asks the user, and runs its privileged tools through it.
// Statuses and flags keep the host's values.
class Authorization
{
public:
    enum Status : qint32 {
        Success = 0,
        InvalidSet = -60001,
        InvalidRef = -60002,
        Denied = -60005,
        Canceled = -60006,
        InteractionNotAllowed = -60007,
        ToolExecuteFailure = -60031,
    };
    enum Flag : quint32 {
        FlagDefaults = 0,
        FlagInteractionAllowed = 1,
        FlagExtendRights = 2,
        FlagPartialRights = 4,
        FlagDestroyRights = 8,
        FlagPreAuthorize = 16,
    };

    struct Item
    {
        QString name;
        QByteArray value;
        quint32 flags = 0;
    };

    static constexpr QLatin1StringView AdminRight{"system.privilege.admin"};

    Authorization() = default;
    Authorization(const Authorization &) = delete;
    Authorization &operator=(const Authorization &) = delete;

    // Obtains the rights; only the administrator right is known. Without root, obtaining it asks
    // the user through the launcher (FlagInteractionAllowed and FlagExtendRights are required);
    // the launcher's refusal answers Canceled (126) or Denied (127 and any other failure).
    qint32 copyRights(const QList<Item> &rights, quint32 flags);
    bool hasAdminRight() const { return m_admin; }

    // Runs the tool (an absolute path) with administrator rights: argv is the tool path followed
    // by the arguments (a null-terminated vector, or null for none), never a shell. Waits for that
    // child alone, with the tool's output drained to its end into *output. Answers Success when
    // the tool exits 0, else its exit status (128 + the signal when a signal ended it), the
    // launcher's refusal as copyRights() maps it, or ToolExecuteFailure when it cannot be started.
    qint32 executeWithPrivileges(const QString &toolPath, quint32 flags, const char *const *arguments,
                                 QByteArray *output = nullptr);

    // The program tools run through when the process is not root: pkexec by default. A program set
    // here is used even by root, so that its refusal codes can be tried out.
    static void setPrivilegeLauncher(const QString &program);
    static QString privilegeLauncher();

private:
    static bool viaLauncher();
    static qint32 launcherStatus(int exitCode);

    bool m_admin = false;
};

} // namespace platform
