/*
 * Answers a proxy password challenge raised while news data downloads and carries the user's
 * answer to the secret store. The challenge handler looks up stored credentials, shows the dialog
 * and fills the caller's pending record. That record goes to the store only when the caller later
 * runs saveAndClear() on it; a caller that clears it instead drops the password.
 */
#include "Rss/KXRSSKeyChainInfo.h"

#include "MRZMVURLDownload/MVURLDownload.h"
#include "Share/ProxyCredentials/KXKeyChainManager.h"
#include "Share/ProxyCredentials/KXUpdatePasswordWinCtrl.h"

#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLAuthenticationChallengeSender.h"
#include "Platform/URLCredential.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

// Forgets the record whether or not it was saved, so the next download starts with nothing
// pending.
void KXRSSKeyChainInfo::saveAndClear()
{
    if (isSaveKeyChain)
        KXKeyChainManager::updateKeyChainWithAccountName(keyChainUserName, keyChainPassword, keyChainServer,
                                                         keyChainPort, keyChainProxyType, keyChainAuthMethod);
    clear();
}

void KXRSSKeyChainInfo::challengeAuthentication(MVURLDownload *downloads,
                                                platform::URLAuthenticationChallenge *challenge,
                                                KXRSSKeyChainInfo *pending)
{
    if (!challenge || !challenge->sender())
        return;
    const platform::URLProtectionSpace &space = challenge->protectionSpace();
    // Feeds are public: only a proxy on the way may ask for a password.
    if (!space.isProxy()) {
        // A server challenge is refused without showing the dialog.
        challenge->sender()->cancelAuthenticationChallenge(challenge);
        return;
    }
    const int port = space.port();
    const QString host = space.host();
    // The same host, port, type and method serve for the lookup here and for the later save, so a
    // kept password is found at the next challenge.
    const QString proxyType = KXKeyChainManager::proxyTypeWithCocoaString(space.proxyType());
    const QString authMethod = KXKeyChainManager::proxyAuthMethodWithCocoaString(space.authenticationMethod());

    std::unique_ptr<KXUpdatePasswordWinCtrl> dialog = KXUpdatePasswordWinCtrl::initWindowCtrl();
    QString userName;
    QString passWord;
    // A failed lookup opens the dialog with both fields empty.
    if (!KXKeyChainManager::getAccountWithHostName(host, port, proxyType, authMethod, &userName, &passWord)) {
        userName.clear();
        passWord.clear();
    }
    // Any result but 0 refuses the challenge and leaves *pending as the caller passed it.
    if (dialog->showPasswordDialogWithUserName(userName, passWord) != 0) {
        if (challenge->sender())
            challenge->sender()->cancelAuthenticationChallenge(challenge);
        return;
    }
    const QString user = dialog->userText()->text();
    const QString password = dialog->passwordText()->text();
    if (dialog->savePasswordCheck()->isChecked()) {
        pending->isSaveKeyChain = true;
        pending->keyChainUserName = user;
        pending->keyChainPassword = password;
        pending->keyChainPort = port;
        pending->keyChainServer = host;
        pending->keyChainProxyType = proxyType;
        pending->keyChainAuthMethod = authMethod;
    } else {
        // The flag alone decides in saveAndClear(), so the other fields can stay as they are.
        pending->isSaveKeyChain = false;
    }
    downloads->useCredential(
        platform::URLCredential::credentialWithUser(user, password, platform::URLCredential::PersistenceNone), challenge);
}
