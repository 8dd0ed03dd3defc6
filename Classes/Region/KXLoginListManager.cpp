/*
 * Parses the bundled login list into residences, areas and model types, and answers whether a
 * model type may log in for the stored region. A lookup narrows in two steps, residence then area,
 * through the same chooser, and then compares the model type exactly. The parsed list lives in one
 * shared instance and is replaced as a whole by each update, while the region is fetched afresh
 * for each question.
 */
#include "Region/KXLoginListManager.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Region/KXRegionListFile.h"
#include "Region/KXUserSettingManager.h"

#include "Platform/IntegerReader.h"

namespace {

// The entry whose ID is the wanted one, taken at once; before it, the last "DEFAULT" entry.
template<typename Entry, typename IdOf>
const Entry *chooseEntry(const QList<Entry> &entries, const QString &wanted, IdOf idOf)
{
    // With the entries DEFAULT and JP, a search for JP passes the DEFAULT candidate and returns
    // JP; a search for US ends with DEFAULT. The result points into the list handed in, so that
    // list must outlive it.
    const Entry *candidate = nullptr;
    for (const Entry &entry : entries) {
        const QString id = idOf(entry);
        if (id == wanted)
            return &entry;
        if (id == KXRegionListFile::defaultID)
            candidate = &entry;
    }
    return candidate;
}

QString idAttribute(const platform::XmlNode &node)
{
    return NodeValues::valueForXPath(node, QStringLiteral("./@id"));
}

KXLoginListAreaInfo readArea(const platform::XmlNode &node)
{
    QList<KXLoginListTypeInfo> types;
    for (const platform::XmlNode &type : node.nodesForXPath(QStringLiteral("type_set/type")))
        types.append(KXLoginListTypeInfo(NodeValues::valueForXPath(type, QStringLiteral("./@CAT")),
                                         platform::readInt(type.stringValue())));
    return KXLoginListAreaInfo(idAttribute(node), types);
}

} // namespace

KXLoginListManager::KXLoginListManager()
{
    updateData();
}

KXLoginListManager *KXLoginListManager::shareManager()
{
    static KXLoginListManager manager;
    return &manager;
}

void KXLoginListManager::updateData()
{
    // Clearing comes first because the early return below must not leave the former entries.
    m_residenceInfoList.clear();
    const platform::XmlDocument document = KXRegionListFile::read(KXRegionListFile::resourcePath(QStringLiteral("LoginList")),
                                                                  platform::XmlDocument::Mode::Catalogue);
    if (document.isNull())
        return;
    const QList<platform::XmlNode> residences =
        document.documentNode().nodesForXPath(QStringLiteral("/login_inf/residence_set/residence"));
    for (const platform::XmlNode &residence : residences) {
        QList<KXLoginListAreaInfo> areas;
        for (const platform::XmlNode &area : residence.nodesForXPath(QStringLiteral("area_set/area")))
            areas.append(readArea(area));
        m_residenceInfoList.append(KXLoginListResidenceInfo(idAttribute(residence), areas));
    }
}

bool KXLoginListManager::isAvailableModelType(const QString &modelType, qint32 *loginType) const
{
    // Set before the first return, so a caller who passes a pointer gets -1 on each failing path;
    // a null pointer is accepted.
    if (loginType)
        *loginType = -1;
    const QString residenceID = KXUserSettingManager::residenceID();
    const QString areaID = KXUserSettingManager::areaID();
    if (modelType.isEmpty() || residenceID.isEmpty() || areaID.isEmpty())
        return false;

    // The choice of residence is final: when the exact residence has no fitting area, the DEFAULT
    // residence is not tried.
    const KXLoginListResidenceInfo *residence = chooseEntry(
        m_residenceInfoList, residenceID, [](const KXLoginListResidenceInfo &entry) { return entry.residenceID(); });
    if (!residence)
        return false;
    // areaList() returns by value, so this local copy is what keeps the chosen area pointer valid
    // until the end of the function.
    const QList<KXLoginListAreaInfo> areas = residence->areaList();
    const KXLoginListAreaInfo *area =
        chooseEntry(areas, areaID, [](const KXLoginListAreaInfo &entry) { return entry.areaID(); });
    if (!area)
        return false;
    // If a category is listed twice, the first entry decides the login type.
    for (const KXLoginListTypeInfo &type : area->loginTypeList()) {
        if (type.category() == modelType) {
            if (loginType)
                *loginType = type.type();
            return true;
        }
    }
    return false;
}
