/*
 * Turns a reply's bytes into a WUDownloadInfo or rejects them whole. The size is checked before
 * parsing, then the document's type, each value's type and the form of the digest. The result is
 * filled in only after all of these pass, so a caller gets no half-read object.
 */
#include "Outside/UpdateFramework/WUDownloadInfo.h"

#include "Platform/PropertyList.h"

#include <QVariantMap>

#include <algorithm>
#include <cctype>

namespace {

// Compares the exact variant type, because toLongLong alone would accept a text such as "12" and
// give 0 for a missing key.
std::optional<qint64> integerValue(const QVariantMap &info, const QString &key)
{
    const QVariant value = info.value(key);
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value.toLongLong();
}

} // namespace

std::optional<WUDownloadInfo> WUDownloadInfo::infoWithData(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > MaximumSize)
        return std::nullopt;
    const QVariant document = platform::PropertyList::fromData(data);
    if (document.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap info = document.toMap();
    const std::optional<qint64> needCapacity = integerValue(info, QStringLiteral("needCapacity"));
    const std::optional<qint64> fileSize = integerValue(info, QStringLiteral("fileSize"));
    const QVariant url = info.value(QStringLiteral("downloadURL"));
    const QVariant digest = info.value(QStringLiteral("sha256"));
    if (!needCapacity || !fileSize || url.typeId() != QMetaType::QString || digest.typeId() != QMetaType::QString)
        return std::nullopt;
    const QByteArray hex = digest.toString().toLatin1();
    // Checked before decoding because fromHex skips characters that are not hexadecimal and would
    // return fewer than 32 bytes.
    if (hex.size() != 64 || !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)); }))
        return std::nullopt;

    WUDownloadInfo result;
    result.m_needCapacity = *needCapacity;
    result.m_fileSize = *fileSize;
    result.m_downloadURL = url.toString();
    result.m_sha256 = QByteArray::fromHex(hex);
    return result;
}
