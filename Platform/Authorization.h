#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Administrator rights. A process running as root holds them at once. Any other process asks
// polkit for the suite's own action (pkcheck with interaction: the user is asked once and polkit
// keeps the answer for this process a while), then runs its tool through pkexec, which polkit maps
// onto the same action for the suite's helper. Both programs are called by their absolute paths
// and every tool runs with a clean environment. Statuses and flags keep the host's values.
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
    // The suite's polkit action (its .policy file is installed beside the helper).
    static constexpr QLatin1StringView PolkitAction{"orj.morva.vantomenu.write-installation-record"};

    Authorization() = default;
    Authorization(const Authorization &) = delete;
    Authorization &operator=(const Authorization &) = delete;

    // Obtains the rights; only the administrator right is known. Without root, obtaining it asks
    // polkit (FlagInteractionAllowed and FlagExtendRights are required); a dismissed question
    // answers Canceled, any other refusal or failure Denied.
    qint32 copyRights(const QList<Item> &rights, quint32 flags);
    bool hasAdminRight() const { return m_admin; }

    // Runs the tool (an absolute path that isRootOwnedTool() accepts) with administrator rights: argv is the tool path
    // followed by the arguments (a null-terminated vector, or null for none), never a shell, and
    // the environment holds only a fixed PATH. Waits for that child alone, with the tool's output
    // drained to its end into *output. Answers Success when the tool exits 0, else its exit status
    // (128 + the signal when a signal ended it), pkexec's refusal (Canceled for 126, Denied for
    // 127), or ToolExecuteFailure when the tool is refused or cannot be started.
    qint32 executeWithPrivileges(const QString &toolPath, quint32 flags, const char *const *arguments,
                                 QByteArray *output = nullptr);

    // Whether root may run the file: links resolved, a file owned by root and not writable by
    // group or others, in a folder of the same kind. The resolved path is the one run.
    static bool isRootOwnedTool(const QString &toolPath);

    // The suite's privileged helper at its fixed, installed path; tests name their built copy.
    static QString regionRecordHelper();
    static void setRegionRecordHelper(const QString &path);

    // Stand-ins for pkcheck and pkexec, used even by root so that their answers can be tried out;
    // empty strings restore /usr/bin/pkcheck and /usr/bin/pkexec.
    static void setPolkitPrograms(const QString &checker, const QString &launcher);

private:
    static bool viaPolkit();

    bool m_admin = false;
};

} // namespace platform
