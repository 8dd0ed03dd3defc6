/*
 * Loads the category master from the bundle when constructed, and again whenever read() is called.
 */
#include "Catalogue/KXCategoryMasterInfoManager.h"

#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXCategoryMasterInfo.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

KXCategoryMasterInfoManager::KXCategoryMasterInfoManager()
{
    read();
}

void KXCategoryMasterInfoManager::read()
{
    // The file name is appended without a separator, so the folder path has to end in a slash.
    const QString path = KXCategoryInfoManager::categoryFolderPath() + QStringLiteral("CIM.xml");
    const platform::XmlDocument document = platform::XmlDocument::fromFile(path, platform::XmlDocument::Mode::Catalogue);
    const platform::XmlNode root = NodeValues::nodeForXPath(document.documentNode(), QStringLiteral("/vm_category_inf"));
    // A failed read also drops the master of an earlier one.
    m_masterInfo = root ? KXCategoryMasterInfo::initWithNode(root) : nullptr;
}
