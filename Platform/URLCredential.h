#pragma once

#include <QString>

namespace platform {

// A user name and password that answer an authentication challenge. Answers are kept by the
// network layer for the running process only; nothing is ever written anywhere.
class URLCredential
{
public:
    enum Persistence { PersistenceNone, PersistenceForSession };

    URLCredential() = default;
    static URLCredential credentialWithUser(const QString &user, const QString &password,
                                            Persistence persistence)
    {
        URLCredential credential;
        credential.m_user = user;
        credential.m_password = password;
        credential.m_persistence = persistence;
        return credential;
    }

    QString user() const { return m_user; }
    QString password() const { return m_password; }
    Persistence persistence() const { return m_persistence; }

private:
    QString m_user;
    QString m_password;
    Persistence m_persistence = PersistenceNone;
};

} // namespace platform
