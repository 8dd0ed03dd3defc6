/*
 * Holds the steps the region lists share: locate a resource, load it as checked UTF-8 XML, pull
 * residences and area IDs out of it, and match a region against them. A failed read travels on as
 * a null document, which becomes an empty list and then a negative answer. It also builds name
 * queries, admitting a language code only after checking its shape.
 */
#include "Region/KXRegionListFile.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/Bundle.h"

#include <QFile>
#include <QStringDecoder>

const QString KXRegionListFile::defaultID = QStringLiteral("DEFAULT");

platform::XmlDocument KXRegionListFile::read(const QString &path, platform::XmlDocument::Mode mode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Stateless makes a sequence cut off at the end of the file count as an error; otherwise the
    // decoder would hold it back, waiting for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return platform::XmlDocument::fromData(text.toUtf8(), mode, path);
}

QString KXRegionListFile::resourcePath(const QString &name)
{
    return platform::Bundle::mainBundle().resourcePath() + QLatin1Char('/') + name;
}

QList<KXRegionListFile::Residence> KXRegionListFile::availabilityResidences(const platform::XmlDocument &document)
{
    QList<Residence> residences;
    if (document.isNull())
        return residences;
    const QList<platform::XmlNode> nodes =
        document.documentNode().nodesForXPath(QStringLiteral("/rtl_inf/residence_set/residence"));
    for (const platform::XmlNode &node : nodes) {
        Residence residence;
        residence.residenceID = NodeValues::valueForXPath(node, QStringLiteral("./@id"));
        for (const platform::XmlNode &area : node.nodesForXPath(QStringLiteral("./area_set/area"))) {
            const QString areaID = NodeValues::valueForXPath(area, QStringLiteral("./@id"));
            // An area whose ID comes back null is left out, whereas a residence is appended
            // whatever its ID; a null one cannot match in isListed, which rejects empty questions.
            if (!areaID.isNull())
                residence.areaIDs.append(areaID);
        }
        residences.append(residence);
    }
    return residences;
}

bool KXRegionListFile::listsArea(const QStringList &areaIDs, const QString &areaID)
{
    // Checked before the loop, where a DEFAULT entry would otherwise accept an empty area ID.
    if (areaID.isEmpty())
        return false;
    for (const QString &listed : areaIDs) {
        if (listed == areaID || listed == defaultID)
            return true;
    }
    return false;
}

bool KXRegionListFile::isListed(const QList<Residence> &residences, const QString &residenceID,
                                const QString &areaID)
{
    if (residenceID.isEmpty())
        return false;
    for (const Residence &residence : residences) {
        if (residence.residenceID == residenceID && listsArea(residence.areaIDs, areaID))
            return true;
    }
    return false;
}

// A letter run of 1 to 8, then any number of "-" or "_" each followed by 1 to 8 letters or digits.
// Asked for every catalogue text, so it is a plain scan rather than a pattern match.
bool KXRegionListFile::isLanguageTag(const QString &code)
{
    // Plain ASCII ranges, because QChar::isLetter would also accept letters of other scripts.
    const auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype run = 0;
    bool firstPart = true;
    for (const QChar c : code) {
        if (c == u'-' || c == u'_') {
            // An empty part is refused, as in "-en" or "en--US".
            if (run == 0)
                return false;
            run = 0;
            firstPart = false;
            continue;
        }
        // The length is counted before it is compared, so the ninth character of a part fails.
        // Digits count only after the first separator: "a1" fails and "a-1" passes.
        if (!(isLetter(c) || (!firstPart && isDigit(c))) || ++run > 8)
            return false;
    }
    // Zero here means an empty code or a trailing separator, as in "en-".
    return run > 0;
}

QString KXRegionListFile::nameXPath(const QString &languageCode)
{
    // A tag cannot hold a quote or a bracket, so it cannot end the quoted value inside the query.
    if (!isLanguageTag(languageCode))
        return {};
    return QStringLiteral("name_set/name[@lang='%1']").arg(languageCode);
}
