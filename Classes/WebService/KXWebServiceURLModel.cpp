/*
 * Passes each page request on to KXRedirectURL, which supplies the address; arguments are neither
 * checked nor changed, and nothing is kept between calls. The unnamed first parameter of the
 * manual and coalition calls is dropped, so two calls that differ only in that argument request
 * the same address.
 */
#include "WebService/KXWebServiceURLModel.h"

#include "Share/Classes/KXRedirectURL.h"

QUrl KXWebServiceURLModel::webManualURLWithOSVersion(const QString &, const QString &deviceID, const QString &language)
{
    return KXRedirectURL::webManualURL(deviceID, language);
}

QUrl KXWebServiceURLModel::webInkInfoURLWithDeviceID(const QString &deviceID, const QString &language,
                                                     const QString &inkRegion)
{
    return KXRedirectURL::webInkInfoURL(deviceID, language, inkRegion);
}

QUrl KXWebServiceURLModel::webCoalitionURLWithOSVersion(const QString &, const QString &deviceID,
                                                        const QString &language)
{
    return KXRedirectURL::webCoalitionURL(deviceID, language);
}

QUrl KXWebServiceURLModel::webHelpURLWithSoftwareVersion(const QString &softwareVersion,
                                                         const QString &contentsVersion, const QString &language)
{
    return KXRedirectURL::webHelpURL(softwareVersion, contentsVersion, language);
}
