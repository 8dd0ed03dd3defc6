#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace platform {
class Bundle;
}

// The user's context that the maker's redirect service receives. Each page takes the fields it
// names, in its own order.
struct KXRedirectContext
{
    QString languageCode;
    QString osVersion;     // "10.8.2": OSV carries "M" and this
    QString residenceID;
    QString areaID;
    QString categoryType;  // "MFP", "SFP", "SFS"
    QString deviceID;
};

// The addresses of the maker's redirect service, one function per page.
//
// Two bases, both bundle resources (table "Redirect" of the program's bundle): "REDIRECT_URL",
// followed by "?" and the query, and "RD2_URL", the "/rd2.cgi" address of the fixed pages. The
// environment variable VANTO_REDIRECT_ORIGIN ("http://127.0.0.1:8080") replaces the scheme, host
// and port of every base, so that tests and the demo reach a loopback server.
//
// Escaping: the base and the fixed text of a REDIRECT_URL page are escaped as a whole address
// (escapedAddress); every filled value is escaped on its own (escapedValue), so that a "&", "=",
// "#" or "?" stays inside its value. Fixed tails ("CTN=CNT%2FTop.html") and the raw values the
// pages name (help versions, the premium news parameter) go in unchanged. Every function answers
// an invalid QUrl when its base is missing.
class KXRedirectURL
{
public:
    KXRedirectURL() = delete;

    // "REDIRECT_URL" of the bundle (the main bundle when null), overridden; null when missing.
    static QString redirectBase(const platform::Bundle *bundle = nullptr);
    // "RD2_URL" of the bundle, overridden; null when missing.
    static QString rd2Address(const platform::Bundle *bundle = nullptr);
    // The base with VANTO_REDIRECT_ORIGIN's scheme, host and port, when that is set and valid.
    static QString withOriginOverride(const QString &base);

    // A value: UTF-8, every byte but ALPHA, DIGIT and "-._~" percent-encoded.
    static QByteArray escapedValue(const QString &value);
    // An address: UTF-8, percent-encoding what may not stand in an address (spaces, controls,
    // non-ASCII, '"', '%', '<', '>', '[', '\', ']', '^', '`', '{', '|', '}'); delimiters stay.
    static QByteArray escapedAddress(const QString &address);

    // "VM_ALOGIN": the service address of the photo service login, on the given base (the
    // bundle's "URL.plist" may name one); a null base takes redirectBase().
    static QUrl loginServiceURL(const QString &base, const KXRedirectContext &context);
    // "VM_MLOGIN": the photo service's top page.
    static QUrl loginTopPageURL(const KXRedirectContext &context);
    // "VM_RSS_FXP": a premium news item; a non-empty param is joined with "&", unescaped.
    static QUrl premiumNewsURL(const KXRedirectContext &context, const QString &param);
    // "VM_INFO", "VM_FOLDX", "VM_BIZTMP": the device's information, template and business pages.
    static QUrl onlineInfoURL(const KXRedirectContext &context);
    static QUrl foldexURL(const KXRedirectContext &context);
    static QUrl bizTemplateURL(const KXRedirectContext &context);
    // "VM_RP": the retail photo site (language, system, residence, area).
    static QUrl retailPhotoSiteURL(const KXRedirectContext &context);
    // "VM_CLOUD", "VM_KTPP": residence, area and device.
    static QUrl cloudURL(const KXRedirectContext &context);
    static QUrl ktPrnPlusURL(const KXRedirectContext &context);
    // "VM_INSTALL_FRN": the photo organiser's download information (residence, area, language,
    // system), on the running program's own base.
    static QUrl installFernlyURL(const KXRedirectContext &context);

    // The "/rd2.cgi" pages; OSV is "M" alone.
    static QUrl webManualURL(const QString &deviceID, const QString &languageCode);
    static QUrl webInkInfoURL(const QString &deviceID, const QString &languageCode, const QString &inkRegion);
    static QUrl webCoalitionURL(const QString &deviceID, const QString &languageCode);
    // The versions go in unescaped.
    static QUrl webHelpURL(const QString &softwareVersion, const QString &contentsVersion,
                           const QString &languageCode);
};
