/*
 * Builds the page addresses of the redirect service as bytes that are already encoded. A base is
 * looked up in the bundle's string table and passed through the origin override; a Query then
 * starts with the escaped base, "?FNC=" and the function name, and each page appends its
 * parameters in its own order. Because url() hands the bytes to QUrl::fromEncoded, escaping has to
 * happen before anything is appended. A missing base does not stop the chain: it marks the query
 * invalid, and url() answers an empty QUrl.
 */
#include "Share/Classes/KXRedirectURL.h"

#include "Platform/Bundle.h"

#include <QByteArrayView>

#include <string_view>

namespace {

const QString kRedirectTable = QStringLiteral("Redirect");
const char kOriginVariable[] = "VANTO_REDIRECT_ORIGIN";

// Nothing is cached: the table and the environment variable are read again on each call.
QString resourceBase(const platform::Bundle *bundle, const QString &key)
{
    const platform::Bundle &from = bundle ? *bundle : platform::Bundle::mainBundle();
    const QString text = from.localizedString(key, QString(), kRedirectTable);
    // A key no table holds answers itself.
    if (text.isEmpty() || text == key)
        return QString();
    return KXRedirectURL::withOriginOverride(text);
}

// A query of fixed text and escaped or raw values, appended in the page's order.
class Query
{
public:
    // The function name is joined without escaping, so it may hold only characters that can stand
    // in a query.
    explicit Query(const QString &address, const char *function)
        : m_bytes(KXRedirectURL::escapedAddress(address) + "?FNC=" + function)
    {
    }

    // "&key=" + prefix + the escaped value; a null value counts as empty.
    Query &value(const char *key, const QString &value, const char *prefix = "")
    {
        // The prefix goes in unescaped before the value: key "OSV", value "10.8.2" and prefix "M"
        // append "&OSV=M10.8.2".
        return fixed(key, prefix).append(KXRedirectURL::escapedValue(value));
    }
    // "&key=" + prefix + the value's UTF-8, unescaped.
    Query &raw(const char *key, const QString &value, const char *prefix = "")
    {
        // A "&" or "#" in the value keeps its meaning in the address here, so value() is the one
        // to use for ordinary text.
        return fixed(key, prefix).append(value.toUtf8());
    }
    // "&" + text, as it stands.
    Query &tail(QByteArrayView text)
    {
        m_bytes += '&';
        return append(text);
    }

    // fromEncoded keeps escapes such as "%2F" as escapes; the bytes must not be percent-encoded a
    // second time.
    QUrl url() const { return m_valid ? QUrl::fromEncoded(m_bytes) : QUrl(); }

    // Can only clear the flag; a later call with false does not make the query valid again.
    void invalidateWhen(bool missing) { m_valid = m_valid && !missing; }

private:
    // Writes the part that value() and raw() share, up to the point where the value itself
    // follows.
    Query &fixed(const char *key, const char *prefix)
    {
        m_bytes += '&';
        m_bytes += QByteArrayView(key);
        m_bytes += '=';
        m_bytes += QByteArrayView(prefix);
        return *this;
    }
    Query &append(QByteArrayView bytes)
    {
        m_bytes += bytes;
        return *this;
    }

    QByteArray m_bytes;
    bool m_valid = true;
};

Query redirectQuery(const QString &base, const char *function)
{
    Query query(base, function);
    // The query is still built on an empty base, so that callers can chain their parameters
    // without testing for it.
    query.invalidateWhen(base.isEmpty());
    return query;
}

Query redirectQuery(const char *function)
{
    return redirectQuery(KXRedirectURL::redirectBase(), function);
}

Query rd2Query(const char *function)
{
    // Fetched once into a local, because both the query text and the validity test need it.
    const QString address = KXRedirectURL::rd2Address();
    Query query(address, function);
    query.invalidateWhen(address.isEmpty());
    return query;
}

// "LNG", "OSV", "RES", "ARA", "CAT", "DEV": the login, top page and device pages.
QUrl devicePageURL(Query query, const KXRedirectContext &context)
{
    // The query was passed by value, so the parameters are appended to this function's own copy.
    return query.value("LNG", context.languageCode)
        .value("OSV", context.osVersion, "M")
        .value("RES", context.residenceID)
        .value("ARA", context.areaID)
        .value("CAT", context.categoryType)
        .value("DEV", context.deviceID)
        .url();
}

// "RES", "ARA", "DEV": the cloud pages.
QUrl regionDevicePageURL(Query query, const KXRedirectContext &context)
{
    return query.value("RES", context.residenceID)
        .value("ARA", context.areaID)
        .value("DEV", context.deviceID)
        .url();
}

bool isAddressCharacter(uchar c)
{
    // Plain ASCII ranges, so the locale plays no part and bytes from 0x80 up are escaped.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // "%" is not in the list, so an address must come in unescaped: "%20" would become "%2520".
    // The search covers the listed characters without the terminating zero, so a NUL byte is
    // escaped too.
    return std::string_view("-._~!$&'()*+,/:;=?@#").find(char(c)) != std::string_view::npos;
}

} // namespace

QString KXRedirectURL::redirectBase(const platform::Bundle *bundle)
{
    return resourceBase(bundle, QStringLiteral("REDIRECT_URL"));
}

QString KXRedirectURL::rd2Address(const platform::Bundle *bundle)
{
    return resourceBase(bundle, QStringLiteral("RD2_URL"));
}

QString KXRedirectURL::withOriginOverride(const QString &base)
{
    // An unset variable gives an empty URL without a host, and the test below then returns the
    // base untouched.
    const QUrl origin(qEnvironmentVariable(kOriginVariable), QUrl::StrictMode);
    const QString scheme = origin.scheme();
    if (origin.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return base;
    // An empty base is not a valid URL and comes back as it is, so a missing base stays
    // recognisable as missing even when an origin is set.
    QUrl url(base);
    if (!url.isValid())
        return base;
    url.setScheme(scheme);
    url.setHost(origin.host());
    // port() is -1 when the origin names no port, and setting -1 removes the port the base had.
    // The path and query of the base are kept.
    url.setPort(origin.port());
    return url.toString();
}

QByteArray KXRedirectURL::escapedValue(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

QByteArray KXRedirectURL::escapedAddress(const QString &address)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = address.toUtf8();
    QByteArray escaped;
    escaped.reserve(utf8.size());
    for (const char byte : utf8) {
        // char may be signed; without the conversion a byte such as 0xC3 would be negative and
        // index outside the hex table.
        const uchar c = uchar(byte);
        if (isAddressCharacter(c)) {
            escaped += byte;
        } else {
            // The high four bits come first: 0xC3 gives 0xC and 0x3, written as "%C3".
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return escaped;
}

QUrl KXRedirectURL::loginServiceURL(const QString &base, const KXRedirectContext &context)
{
    // A given base still needs the override; redirectBase() has already applied it to its own.
    const QString address = base.isEmpty() ? redirectBase() : withOriginOverride(base);
    return devicePageURL(redirectQuery(address, "VM_ALOGIN"), context);
}

QUrl KXRedirectURL::loginTopPageURL(const KXRedirectContext &context)
{
    return devicePageURL(redirectQuery("VM_MLOGIN"), context);
}

QUrl KXRedirectURL::premiumNewsURL(const KXRedirectContext &context, const QString &param)
{
    // OSV comes after ARA here, unlike in devicePageURL, so the parameters are written out. The
    // query is a named variable because its last part is conditional.
    Query query = redirectQuery("VM_RSS_FXP");
    query.value("LNG", context.languageCode)
        .value("RES", context.residenceID)
        .value("ARA", context.areaID)
        .value("OSV", context.osVersion, "M")
        .value("CAT", context.categoryType)
        .value("DEV", context.deviceID)
        .tail("MVK_SEP=0");
    // toUtf8() makes a temporary that the view only points to; tail() copies the bytes before this
    // statement ends.
    if (!param.isEmpty())
        query.tail(param.toUtf8());
    return query.url();
}

QUrl KXRedirectURL::onlineInfoURL(const KXRedirectContext &context)
{
    return devicePageURL(redirectQuery("VM_INFO"), context);
}

QUrl KXRedirectURL::foldexURL(const KXRedirectContext &context)
{
    return devicePageURL(redirectQuery("VM_FOLDX"), context);
}

QUrl KXRedirectURL::bizTemplateURL(const KXRedirectContext &context)
{
    return devicePageURL(redirectQuery("VM_BIZTMP"), context);
}

QUrl KXRedirectURL::retailPhotoSiteURL(const KXRedirectContext &context)
{
    return redirectQuery("VM_RP")
        .value("LNG", context.languageCode)
        .value("OSV", context.osVersion, "M")
        .value("RES", context.residenceID)
        .value("ARA", context.areaID)
        .url();
}

QUrl KXRedirectURL::cloudURL(const KXRedirectContext &context)
{
    return regionDevicePageURL(redirectQuery("VM_CLOUD"), context);
}

QUrl KXRedirectURL::ktPrnPlusURL(const KXRedirectContext &context)
{
    return regionDevicePageURL(redirectQuery("VM_KTPP"), context);
}

QUrl KXRedirectURL::installFernlyURL(const KXRedirectContext &context)
{
    // Same fields as the retail page but in another order, with LNG and OSV last.
    return redirectQuery("VM_INSTALL_FRN")
        .value("RES", context.residenceID)
        .value("ARA", context.areaID)
        .value("LNG", context.languageCode)
        .value("OSV", context.osVersion, "M")
        .url();
}

QUrl KXRedirectURL::webManualURL(const QString &deviceID, const QString &languageCode)
{
    // The null version leaves only the prefix, giving "&OSV=M". The tail already holds its "%2F"
    // and must not pass through value(), which would turn it into "%252F".
    return rd2Query("VM")
        .value("OSV", QString(), "M")
        .value("DEV", deviceID)
        .value("LNG", languageCode)
        .tail("CTN=CNT%2FTop.html")
        .url();
}

QUrl KXRedirectURL::webInkInfoURL(const QString &deviceID, const QString &languageCode, const QString &inkRegion)
{
    return rd2Query("VM_INK")
        .value("DEV", deviceID)
        .value("LNG", languageCode)
        .value("HRI", inkRegion)
        .url();
}

QUrl KXRedirectURL::webCoalitionURL(const QString &deviceID, const QString &languageCode)
{
    return rd2Query("VM_LINK")
        .value("OSV", QString(), "M")
        .value("DEV", deviceID)
        .value("LNG", languageCode)
        .tail("CTN=UF%2Ffunctions.html")
        .url();
}

QUrl KXRedirectURL::webHelpURL(const QString &softwareVersion, const QString &contentsVersion,
                               const QString &languageCode)
{
    // The versions use raw() and so reach the query exactly as given; only the language is
    // escaped.
    return rd2Query("VM_HELP")
        .value("OSV", QString(), "M")
        .raw("SFV", softwareVersion)
        .raw("CTV", contentsVersion)
        .value("LNG", languageCode)
        .tail("CTN=VM%2FTop.html")
        .url();
}
