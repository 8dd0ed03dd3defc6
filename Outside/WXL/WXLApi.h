#pragma once

#include <QString>

#include <cstdint>

// The online photo service's login library "WXL.bundle" as its host sees it: an object of the
// class "WXLApi", made through the bundle's entry point WXLCreateObject("WXLApi") for one use and
// deleted afterwards. Every call takes an optional result slot that the host passes as null.
class WXLApiInterface
{
public:
    // Codes of openPage and getLoginURL.
    enum Code : uint32_t {
        WrongAccount = 0,
        Success = 1,
        UnusableRegisterType = 0x100,
        Maintenance = 0x4100,
        NewTerms = 0x4200,
        ServiceUnavailable = 0x8300,
        ServiceError = 0xFFFE,
    };
    // Save values of the remembered login.
    static constexpr int SaveKeep = 2;
    static constexpr int SaveClear = 0;

    virtual ~WXLApiInterface() = default;

    // The remembered login; save may be null.
    virtual bool loadRegisteredUserName(QString *userName, QString *password, int *save, int *result) = 0;
    // 1 when a login is remembered.
    virtual int queryUserRegistered(int *result) = 0;
    // save SaveKeep stores the login, SaveClear clears it.
    virtual bool saveRegisteredUserName(const QString &userName, const QString &password, int save, int *result) = 0;
    virtual bool startupWithClientInfo(const QString &clientInfo, const QString &url, int registerType,
                                       bool useProxyAuthentication, int *result) = 0;
    virtual bool assignUserAccount(const QString &userName, const QString &password, int save, int *result) = 0;
    virtual uint32_t openPage(const QString &pageID, void *loginDelegate, void *loginUserData, int *result) = 0;
    virtual uint32_t getLoginURL(QString *url, int *result) = 0;
    virtual void openMaintenancePage(void *sender) = 0;
    virtual void openTAndCPage(void *sender) = 0;
};

// The entry point: a new object of the named class, owned by the caller, or null.
using WXLCreateObjectProc = void *(*)(const char *className);
inline constexpr char WXLCreateObjectSymbol[] = "WXLCreateObject";
