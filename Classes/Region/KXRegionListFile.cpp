#include "KXRegionListFile.h"

#include "KXNSXMLNodeCategory.h"

#include "Bundle.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

const QString KXRegionListFile::defaultID = QStringLiteral("DEFAULT");

platform::XmlDocument KXRegionListFile::read(const QString &path, platform::XmlDocument::Mode mode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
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
            if (!areaID.isNull())
                residence.areaIDs.append(areaID);
        }
        residences.append(residence);
    }
    return residences;
}

bool KXRegionListFile::listsArea(const QStringList &areaIDs, const QString &areaID)
{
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

bool KXRegionListFile::isLanguageTag(const QString &code)
{
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{1,8}(?:[-_][A-Za-z0-9]{1,8})*$"));
    return tag.match(code).hasMatch();
}

QString KXRegionListFile::nameXPath(const QString &languageCode)
{
    if (!isLanguageTag(languageCode))
        return {};
    return QStringLiteral("name_set/name[@lang='%1']").arg(languageCode);
}
