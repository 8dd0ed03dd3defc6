#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

#include <QString>

// The online photo service's login manager as the lifecycle calls it; the login feature replaces it.
class KXKuBManager : public KXPendingShared<KXKuBManager>
{
public:
    virtual ~KXKuBManager() = default;
    static KXKuBManager *sharedManager() { return shared(); }
    static bool isRegistKuBInfoWithAccessFlag(bool access, const QString &userId, const QString &password)
    {
        return shared()->isRegistKuBInfo(access, userId, password);
    }

    virtual void checkAccessLogin() {}
    virtual bool isAcuccessLogin() const { return false; }
    // The stored login; save may be null.
    virtual void getUserId(QString *userId, QString *password, bool *access, bool *save) const
    {
        (void)userId, (void)password, (void)access, (void)save;
    }
    virtual bool isRegistKuBInfo(bool, const QString &, const QString &) const { return false; }
    // The launch manager's calls: log in with the model, or open the service's top page.
    virtual bool login(const QString &deviceID, const QString &deviceType)
    {
        return (void)deviceID, (void)deviceType, false;
    }
    virtual bool showKuBTopPage(const QString &deviceID, const QString &deviceType)
    {
        return (void)deviceID, (void)deviceType, false;
    }
};
