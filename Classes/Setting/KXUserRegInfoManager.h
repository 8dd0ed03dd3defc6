#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The setup tool's list of registered models ("ModelInfo", oldest first) and the rule files among
// the bundle resources that decide which registered model may serve which function.
class KXUserRegInfoManager
{
public:
    // The registered-model record of the device for the function type, newest registration first.
    // Type 5 (user registration) needs an existing "UserRegPath"; other types need a complete
    // record that the rule files accept (type 2 comes back with its login values added).
    std::optional<QVariantMap> modelInfo(const QString &devName, int funcType) const;
    // The newest complete record of the device.
    std::optional<QVariantMap> modelInfo(const QString &devName) const;
    // The last record of "ModelInfo".
    std::optional<QVariantMap> lastModelInfo() const;

    // The rule test of a complete record; for type 2 a match stores "KuBLoginGroupNumber" and
    // "KuBLoginAutoFlag" in the record.
    bool isValidateCategory(QVariantMap *record, int funcType) const;
    // The file's bytes as UTF-8 text, or a null string when it cannot be read or is not UTF-8.
    QString fileString(const QString &path) const;
    // Field index of a ':'-separated rule line against a value: "*" any, "~a,b" none of, "a,b" one of;
    // an empty field matches nothing.
    bool isequalToLine(const QString &line, int index, const QString &valueStr) const;

private:
    // The first line of the bundle resource whose fields match the values (field index, value), or
    // a null string.
    QString matchingRuleLine(const QString &resource, const QList<std::pair<int, QString>> &fields,
                             int minimumFieldCount) const;
};
