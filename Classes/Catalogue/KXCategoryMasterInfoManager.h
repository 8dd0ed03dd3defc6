#pragma once

#include <memory>

class KXCategoryMasterInfo;

// Holds the category master of one catalogue rebuild, read from the bundle's "CatInfo/Xml/CIM.xml".
class KXCategoryMasterInfoManager
{
public:
    // Reads the file at once.
    KXCategoryMasterInfoManager();

    // Null when the file is missing, unreadable or has no "vm_category_inf" element.
    std::shared_ptr<KXCategoryMasterInfo> masterInfo() const { return m_masterInfo; }

    void read();

private:
    std::shared_ptr<KXCategoryMasterInfo> m_masterInfo;
};
