#pragma once

#include "Platform/FourCharCode.h"

#include <QByteArray>

#include <memory>

namespace platform {

// Internet passwords in the user's secret store (the Secret Service, through libsecret). An item
// is found by server, port, protocol and authentication type; its account and password are its
// content. Secrets are held in memory only as long as a call needs them and are never logged.
// Every failure of the store (none running, locked, refused) reads as "nothing found" or "not
// saved".
class Keychain
{
public:
    static constexpr quint32 ProtocolTypeHTTPProxy = fourCharCode("htpx");
    static constexpr quint32 ProtocolTypeHTTPSProxy = fourCharCode("htsx");
    static constexpr quint32 AuthenticationTypeDefault = fourCharCode("dflt");
    static constexpr quint32 AuthenticationTypeHTTPBasic = fourCharCode("http");
    static constexpr quint32 AuthenticationTypeHTTPDigest = fourCharCode("httd");
    static constexpr quint32 AuthenticationTypeHTMLForm = fourCharCode("form");
    static constexpr quint32 AuthenticationTypeNTLM = fourCharCode("ntlm");

    // A found item; null when nothing was found.
    class Item
    {
    public:
        bool isNull() const { return !m_handle; }

    private:
        friend class Keychain;
        std::shared_ptr<void> m_handle;
    };

    // The first item of server, port, protocol and authentication type, whatever its account.
    static Item findInternetPassword(const QByteArray &server, int port, quint32 protocol,
                                     quint32 authenticationType);
    static bool addInternetPassword(const QByteArray &server, const QByteArray &account, int port,
                                    quint32 protocol, quint32 authenticationType,
                                    const QByteArray &password);
    // Replaces the item's account and password.
    static bool modifyAttributesAndData(const Item &item, const QByteArray &account,
                                        const QByteArray &password);
    // The item's account and password (either may be null when out of reach).
    static bool copyContent(const Item &item, QByteArray *account, QByteArray *password);

    // A secret store answers on the session bus.
    static bool isAvailable();

private:
    static void *handleOf(const Item &item) { return item.m_handle.get(); }
};

} // namespace platform
