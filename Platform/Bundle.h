#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform {

// A bundle folder: "<Name>.app/Contents/{Info.plist, MacOS, Resources, PlugIns, Frameworks}" for
// programs, "<Name>.plugin/Contents/{Info.plist, MacOS/<Name>.so}" for plug-ins.
class Bundle
{
public:
    Bundle() = default;
    // Null when the folder is not a bundle (no Contents folder).
    explicit Bundle(const QString &path);

    // The bundle of the running program, found from its own executable (".../Contents/MacOS/x").
    static const Bundle &mainBundle();
    // For hosts that run the suite's code outside its bundle, such as the tests.
    static void setMainBundlePath(const QString &path);
    // The bundle folder an executable lives in, or an empty string.
    static QString bundlePathForExecutable(const QString &executable);

    bool isValid() const { return !m_path.isEmpty(); }
    QString bundlePath() const { return m_path; }
    QString contentsPath() const { return m_path + QStringLiteral("/Contents"); }
    QString resourcePath() const { return contentsPath() + QStringLiteral("/Resources"); }
    QString builtInPlugInsPath() const { return contentsPath() + QStringLiteral("/PlugIns"); }
    QString privateFrameworksPath() const { return contentsPath() + QStringLiteral("/Frameworks"); }
    // The one confinement of bundle executables, for launches and every loaded module: the file
    // named by CFBundleExecutable in Contents/MacOS, links resolved, so that the path checked is the
    // path run. Empty when the key is missing, the name holds "/" or is "." or "..", or the file
    // resolves outside the bundle.
    QString executablePath() const;

    QVariantMap infoDictionary() const { return m_info; }
    QVariant objectForInfoDictionaryKey(const QString &key) const { return m_info.value(key); }
    QString bundleIdentifier() const { return m_info.value(QStringLiteral("CFBundleIdentifier")).toString(); }

    // Language folders ("en", "ja", ...) of the resources, best match for the interface first.
    QStringList localizations() const;
    QStringList preferredLocalizations() const;
    // The text for key in Resources/<lang>.lproj/<table>.strings (default table "Localizable");
    // a key no table holds answers value when it is non-empty, else the key itself.
    QString localizedString(const QString &key, const QString &value = QString(),
                            const QString &table = QString()) const;

private:
    QString m_path;
    QVariantMap m_info;
    // The resources cannot change while the program runs: the language order is found once.
    mutable std::optional<QStringList> m_preferredLocalizations;
};

} // namespace platform
