/*
 * Finds the registration record of a device and decides from rule files in the main bundle whether
 * it may serve a function. newestRecord() hands the records to a predicate from modelInfo(), which
 * checks the device and then, where needed, the rules. isValidateCategory() picks the rule file
 * and field numbers for the function type, matchingRuleLine() goes through that file, and
 * isequalToLine() tests one field. The list and the rule files are read anew for each query, so no
 * state is kept between calls.
 */
#include "Setting/KXUserRegInfoManager.h"

#include "Define/KXDefine.h"
#include "Setting/KXPlistValues.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QString kUserRegInfoPath = QStringLiteral("/Library/Preferences/orj.morva.PWT.UserRegInfo.plist");
const QString kModelInfoKey = QStringLiteral("ModelInfo");
const QString kLoginGroupNumberKey = QStringLiteral("KuBLoginGroupNumber");
const QString kLoginAutoFlagKey = QStringLiteral("KuBLoginAutoFlag");

// Types 2, 6 and 7 each have a rule file, while type 5 is decided by a path in the record.
constexpr int kLoginFuncType = 2;
constexpr int kUserRegisterFuncType = 5;
constexpr int kUsefulInfoFuncType = 6;
constexpr int kFoldexFuncType = 7;

// "ModelInfo" of the registered-models file; empty when the file or the list is missing.
QVariantList modelInfoList()
{
    const QVariantMap file = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(kUserRegInfoPath));
    const QVariant list = file.value(kModelInfoKey);
    return list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList();
}

bool hasValue(const QVariantMap &record, const QString &key)
{
    return !KXPlistValues::stringForKey(record, key).isEmpty();
}

bool isCompleteRecordOf(const QVariantMap &record, const QString &devName)
{
    // Six non-empty strings make a record complete; a value of another type counts as missing,
    // because stringForKey() then answers null.
    for (const QString &key : {KXUserRegInfoKeyDevName, KXUserRegInfoKeyDev, KXUserRegInfoKeyRes,
                               KXUserRegInfoKeyCategory, KXUserRegInfoKeyCDN, KXUserRegInfoKeyArea}) {
        if (!hasValue(record, key))
            return false;
    }
    return KXPlistValues::stringForKey(record, KXUserRegInfoKeyDevName) == devName;
}

// Walks the records newest first and answers the first that accept() takes.
template<typename Accept>
std::optional<QVariantMap> newestRecord(Accept accept)
{
    const QVariantList list = modelInfoList();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (it->typeId() != QMetaType::QVariantMap)
            continue;
        // A copy that accept() may change: the login values added by isValidateCategory() reach
        // the caller through it, while the list stays as it was.
        QVariantMap record = it->toMap();
        if (accept(record))
            return record;
    }
    return std::nullopt;
}

} // namespace

std::optional<QVariantMap> KXUserRegInfoManager::modelInfo(const QString &devName, int funcType) const
{
    if (funcType == kUserRegisterFuncType) {
        // The rule files and the other fields of a complete record play no part here. A record
        // whose path does not exist is passed over, so an older record of the same device can
        // still be answered.
        return newestRecord([&](const QVariantMap &record) {
            const QString path = KXPlistValues::stringForKey(record, KXUserRegInfoKeyUserRegPath);
            if (!hasValue(record, KXUserRegInfoKeyDevName) || path.isEmpty()
                || KXPlistValues::stringForKey(record, KXUserRegInfoKeyDevName) != devName)
                return false;
            return QFileInfo::exists(platform::SystemRoot::resolve(path));
        });
    }
    return newestRecord([&](QVariantMap &record) {
        // The completeness test stays on the left, so the rule files are not read for records of
        // other devices.
        return isCompleteRecordOf(record, devName) && isValidateCategory(&record, funcType);
    });
}

std::optional<QVariantMap> KXUserRegInfoManager::modelInfo(const QString &devName) const
{
    return newestRecord([&](const QVariantMap &record) { return isCompleteRecordOf(record, devName); });
}

std::optional<QVariantMap> KXUserRegInfoManager::lastModelInfo() const
{
    const QVariantList list = modelInfoList();
    // Only the last element counts: when it is not a dictionary, no earlier record is tried. Its
    // fields are not checked.
    if (list.isEmpty() || list.last().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return list.last().toMap();
}

bool KXUserRegInfoManager::isValidateCategory(QVariantMap *record, int funcType) const
{
    if (!record)
        return false;
    const auto value = [record](const QString &key) { return KXPlistValues::stringForKey(*record, key); };
    switch (funcType) {
    case kFoldexFuncType:
        // A minimum of 0 sets no length rule; the line only has to be long enough for the fields
        // tested.
        return !matchingRuleLine(QStringLiteral("FoldexCategory"),
                                 {{0, value(KXUserRegInfoKeyRes)}, {1, value(KXUserRegInfoKeyArea)},
                                  {2, value(KXUserRegInfoKeyCategory)}}, 0).isNull();
    case kUsefulInfoFuncType:
        return !matchingRuleLine(QStringLiteral("UsefulInfoCategory"),
                                 {{0, value(KXUserRegInfoKeyRes)}, {1, value(KXUserRegInfoKeyCategory)}}, 0).isNull();
    case kLoginFuncType: {
        // Six fields are required because fields 4 and 5 are read below. A line that matches but
        // has only four fields is skipped, and the search goes on with the next line.
        const QString line = matchingRuleLine(QStringLiteral("LoginCategory"),
                                              {{0, value(KXUserRegInfoKeyRes)}, {2, value(KXUserRegInfoKeyCDN)},
                                               {3, value(KXUserRegInfoKeyCategory)}, {1, value(KXUserRegInfoKeyArea)}},
                                              6);
        if (line.isNull())
            return false;
        const QStringList fields = line.split(QLatin1Char(':'));
        record->insert(kLoginGroupNumberKey, fields.at(4));
        record->insert(kLoginAutoFlagKey, fields.at(5));
        return true;
    }
    default:
        return true;
    }
}

QString KXUserRegInfoManager::matchingRuleLine(const QString &resource, const QList<std::pair<int, QString>> &fields,
                                               int minimumFieldCount) const
{
    const QString text = fileString(platform::Bundle::mainBundle().resourcePath() + QLatin1Char('/') + resource);
    if (text.isNull())
        return {};
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Rule files written on other systems end their lines in "\r\n".
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        bool matches = true;
        for (const auto &[index, value] : fields) {
            if (!isequalToLine(line, index, value)) {
                matches = false;
                break;
            }
        }
        // A line with five colons has 5 + 1 = 6 fields, just enough for the login rules.
        if (matches && line.count(QLatin1Char(':')) + 1 >= minimumFieldCount)
            return line;
    }
    return {};
}

QString KXUserRegInfoManager::fileString(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object that converts when it becomes a QString, so hasError() tells
    // something only after this assignment.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    // Null means failure to the caller, so the text of an empty file is made non-null.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

bool KXUserRegInfoManager::isequalToLine(const QString &line, int index, const QString &valueStr) const
{
    if (line.isEmpty() || index < 0)
        return false;
    const QStringList fields = line.split(QLatin1Char(':'));
    if (index >= fields.size())
        return false;
    const QString &field = fields.at(index);
    if (field.isEmpty())
        return false;
    if (field == QLatin1String("*"))
        return true;
    // Placed after the "*" test, so the wildcard also accepts a missing value, while a missing
    // value cannot satisfy an exclusion such as "~a".
    if (valueStr.isEmpty())
        return false;
    // With "~a,b" the value "c" passes and "a" fails. Whole items are compared, including case and
    // blanks, so "a, b" does not contain "b".
    if (field.startsWith(QLatin1Char('~')))
        return !field.mid(1).split(QLatin1Char(',')).contains(valueStr);
    return field.split(QLatin1Char(',')).contains(valueStr);
}
