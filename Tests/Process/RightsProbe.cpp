// Asks for administrator rights and runs /bin/true with them, as a program that is not root does,
// and prints both statuses: "<copyRights> <executeWithPrivileges>".

#include "Platform/Authorization.h"

#include <cstdio>

int main()
{
    using platform::Authorization;
    Authorization authorization;
    const qint32 rights = authorization.copyRights({{QString(Authorization::AdminRight), {}, 0}},
                                                   Authorization::FlagInteractionAllowed | Authorization::FlagExtendRights);
    const char *arguments[] = {nullptr};
    const qint32 run = authorization.executeWithPrivileges(QStringLiteral("/bin/true"), 0, arguments);
    std::printf("%d %d\n", int(rights), int(run));
    return 0;
}
