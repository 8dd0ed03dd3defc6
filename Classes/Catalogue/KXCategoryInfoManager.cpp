/*
 * Merges category files into lists of devices and views, and separately searches the bundle's
 * model files for a driver or device ID. For the merge, readFromPath takes one file and one
 * device-type bit at a time; a device is matched by its ID and a view by its number, and a repeat
 * extends the existing record. The static lookups leave these lists alone and use modelFiles, an
 * index parsed once per folder and kept until the program ends. The devices they return are built
 * from the stored root nodes.
 */
#include "Catalogue/KXCategoryInfoManager.h"

#include "Catalogue/KXCategoryFunctionInfo.h"
#include "Catalogue/KXCategoryViewInfo.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/Bundle.h"
#include "Platform/IntegerReader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

platform::XmlNode categoryRoot(const QString &path)
{
    const platform::XmlDocument document = platform::XmlDocument::fromFile(path, platform::XmlDocument::Mode::Catalogue);
    return NodeValues::nodeForXPath(document.documentNode(), QStringLiteral("/vm_device_inf"));
}

// One model file of the bundle, parsed once: the bundle does not change while the program runs.
struct ModelFile
{
    QString name;
    platform::XmlNode root;
    std::shared_ptr<KXDeviceInfo> printer; // the device as read for bit 1
    std::shared_ptr<KXDeviceInfo> scanner; // and for bit 2

    const KXDeviceInfo *device(int deviceType) const
    {
        // Only the exact values 1 and 2 select a device. Bit 4 or a combination such as 3 gives
        // null, which the lookups below treat as no match.
        return deviceType == 1 ? printer.get() : deviceType == 2 ? scanner.get() : nullptr;
    }
};

bool isModelFileName(const QString &name)
{
    return name.startsWith(QLatin1String("CategoryInfo_")) && name.endsWith(KXXMLFileExtension);
}

// The model files of a category folder in name order, so that answers do not depend on the
// order the file system lists them in.
const QList<ModelFile> &modelFiles(const QString &folder)
{
    // A folder that is missing or has no model files is stored too, as an empty list, and is not
    // listed again.
    static std::map<QString, QList<ModelFile>> index;
    const auto it = index.find(folder);
    if (it != index.end())
        return it->second;
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.removeIf([](const QString &name) { return !isModelFileName(name); });
    std::sort(names.begin(), names.end());
    QList<ModelFile> files;
    for (const QString &name : std::as_const(names)) {
        ModelFile file;
        file.name = name;
        file.root = categoryRoot(QDir(folder).filePath(name));
        file.printer = KXDeviceInfo::initWithNode(file.root, 1);
        file.scanner = KXDeviceInfo::initWithNode(file.root, 2);
        files.append(file);
    }
    // Callers keep references and ModelFile pointers into this map. That works because a std::map
    // does not move its entries when another folder is added, and a stored list is not changed
    // afterwards.
    return index.emplace(folder, std::move(files)).first->second;
}

const ModelFile *modelFileForDriver(const QString &driverName, int deviceType, int driverType)
{
    if (driverName.isEmpty())
        return nullptr;
    // The first match in name order wins when several files list the same driver.
    for (const ModelFile &file : modelFiles(KXCategoryInfoManager::categoryFolderPath())) {
        const KXDeviceInfo *device = file.device(deviceType);
        if (device && device->isDeviceInfoWithDriverName(driverName, deviceType, driverType))
            return &file;
    }
    return nullptr;
}

} // namespace

QString KXCategoryInfoManager::categoryFolderPath()
{
    return platform::Bundle::mainBundle().resourcePath() + KXCategoryInfoPath;
}

void KXCategoryInfoManager::readFromPath(const QString &path, int type)
{
    const platform::XmlNode root = categoryRoot(path);
    int index = -1;
    // The index is written only when the device is found. A file whose device ID is empty never
    // matches, so reading it twice adds two entries.
    if (isExistDevice(root, &index))
        m_categoryDeviceInfoList.at(index)->mergeDeviceType(type);
    else
        m_categoryDeviceInfoList.append(KXDeviceInfo::initWithNode(root, type));

    const QString side = KXDeviceInfo::sideName(type);
    // The device is already recorded at this point; without a root or a side name there are just
    // no views to select.
    if (!root || side.isNull())
        return;
    const QString query = QStringLiteral("/vm_device_inf/device_func_set/device_func[@device_type='%1']/view_set/view").arg(side);
    for (const platform::XmlNode &element : root.nodesForXPath(query)) {
        const int viewID = platform::readInt(NodeValues::valueForXPath(element, QStringLiteral("./@id")));
        // View elements with the same ID share one record, whether they come from this file or an
        // earlier one. A function read for type 1 and then for type 2 ends with device bits 3.
        if (const auto view = categoryViewInfoAtId(viewID))
            view->marge(element, type);
        else
            m_categoryViewInfos.append(KXCategoryViewInfo::initWithNode(element, type));
    }
}

QList<std::shared_ptr<KXDeviceInfo>> KXCategoryInfoManager::categoryDeviceInfosWithDeviceTypes(int deviceTypes) const
{
    QList<std::shared_ptr<KXDeviceInfo>> devices;
    for (const auto &device : m_categoryDeviceInfoList) {
        // One common bit is enough: a mask of 3 returns devices of type 1, 2 or 3, and a mask of 0
        // returns none.
        if (device->deviceType() & deviceTypes)
            devices.append(device);
    }
    return devices;
}

std::shared_ptr<KXDeviceInfo> KXCategoryInfoManager::categoryDeviceInfo(const QString &deviceID) const
{
    // QString compares null and empty as equal, so without the null checks here and in the loop a
    // missing ID would find a device that has none.
    if (deviceID.isNull())
        return nullptr;
    for (const auto &device : m_categoryDeviceInfoList) {
        if (!device->deviceID().isNull() && device->deviceID() == deviceID)
            return device;
    }
    return nullptr;
}

std::shared_ptr<KXCategoryViewInfo> KXCategoryInfoManager::categoryViewInfoAtId(int viewID) const
{
    for (const auto &view : m_categoryViewInfos) {
        if (view->idNum() == viewID)
            return view;
    }
    return nullptr;
}

std::shared_ptr<KXCategoryFunctionInfo> KXCategoryInfoManager::functionInfoWithID(const QString &funcID,
                                                                                  const QString &appID,
                                                                                  int viewID) const
{
    const auto view = categoryViewInfoAtId(viewID);
    return view ? view->funcInfo(appID, funcID) : nullptr;
}

std::shared_ptr<KXCategoryFunctionInfo> KXCategoryInfoManager::functionInfoWithID(const QString &funcID,
                                                                                  const QString &appID) const
{
    if (auto info = functionInfoWithID(funcID, appID, 0))
        return info;
    return functionInfoWithID(funcID, appID, 1);
}

bool KXCategoryInfoManager::isExistDevice(const platform::XmlNode &root, int *index) const
{
    const QString deviceID = NodeValues::valueForXPath(root, QStringLiteral("device/@id"));
    // Two files without a device ID would otherwise compare equal and be merged into one device.
    if (deviceID.isEmpty())
        return false;
    for (qsizetype i = 0; i < m_categoryDeviceInfoList.size(); ++i) {
        if (m_categoryDeviceInfoList.at(i)->deviceID() == deviceID) {
            if (index)
                *index = int(i);
            return true;
        }
    }
    return false;
}

QString KXCategoryInfoManager::categoryFileName(const QString &driverName, int deviceType, int driverType)
{
    const ModelFile *file = modelFileForDriver(driverName, deviceType, driverType);
    return file ? file->name : QString();
}

std::shared_ptr<KXDeviceInfo> KXCategoryInfoManager::deviceInfoWithDriverName(const QString &driverName,
                                                                              int deviceType, int driverType)
{
    const ModelFile *file = modelFileForDriver(driverName, deviceType, driverType);
    // The index can be older than the folder, so the file must still be on disk, although its
    // content is taken from the parsed copy.
    if (!file || !QFileInfo(QDir(categoryFolderPath()).filePath(file->name)).isFile())
        return nullptr;
    // mergeDeviceType changes a device in place, so the caller gets one built from the node and
    // not the index's own entry.
    return KXDeviceInfo::initWithNode(file->root, deviceType);
}

std::shared_ptr<KXDeviceInfo> KXCategoryInfoManager::deviceInfoWithDriverNames(const QStringList &driverNames,
                                                                               int deviceType, int driverType)
{
    // The order of the names counts before the order of the files: with names A and B, a file
    // matching A wins even if an earlier file matches B.
    for (const QString &name : driverNames) {
        if (auto device = deviceInfoWithDriverName(name, deviceType, driverType))
            return device;
    }
    return nullptr;
}

std::shared_ptr<KXCategoryDriverInfo> KXCategoryInfoManager::installCategoryDriverInfo(const QString &deviceID,
                                                                                      int deviceType)
{
    for (const ModelFile &file : modelFiles(categoryFolderPath())) {
        const KXDeviceInfo *device = file.device(deviceType);
        // The search ends at the first file with this ID. Its driver entry is the answer whatever
        // it is, and later files with the same ID are not consulted.
        if (device && !device->deviceID().isNull() && device->deviceID() == deviceID)
            return KXDeviceInfo::initWithNode(file.root, deviceType)->categoryDriverInfo(deviceType);
    }
    return nullptr;
}
