/*
 * Passes news feed and photo service login calls to their shared managers, keeping nothing between
 * calls. The one method with logic of its own fetches the stored login and has the manager judge
 * it.
 */
#include "AppDelegate/KXAppDelegatorNewsServices.h"

#include "KuB/KXKuBManager.h"
#include "Rss/KXRSSManager.h"

#include <QString>

void KXAppDelegatorNewsServices::clearNews() { KXRSSManager::sharedManager()->clear(); }
bool KXAppDelegatorNewsServices::isNewsNeedNotify() { return KXRSSManager::isNeedNotify(); }
bool KXAppDelegatorNewsServices::isNewsAutoDownload() { return KXRSSManager::sharedManager()->isAutoDownload(); }
void KXAppDelegatorNewsServices::cancelNewsDownload() { KXRSSManager::sharedManager()->cancelDownload(); }
void KXAppDelegatorNewsServices::checkAccessLogin() { KXKuBManager::sharedManager()->checkAccessLogin(); }
bool KXAppDelegatorNewsServices::isAccessLogin() { return KXKuBManager::sharedManager()->isAcuccessLogin(); }

bool KXAppDelegatorNewsServices::isStoredLoginRegistered()
{
    // These starting values, null strings and no access, are what gets judged if getUserId leaves
    // its outputs unset.
    QString user;
    QString password;
    bool access = false;
    KXKuBManager::sharedManager()->getUserId(&user, &password, &access, nullptr);
    return KXKuBManager::isRegistKuBInfoWithAccessFlag(access, user, password);
}
