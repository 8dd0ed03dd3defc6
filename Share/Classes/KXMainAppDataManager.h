#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// What the suite knows of the photo organiser: where it is installed, its preferences (launch
// options and the places of its picture and work lists), and a launch remembered while it was
// missing. VantoMenu's launching of it is KXMainAppDataManagerLaunchCategory.
class KXMainAppDataManager
{
public:
    // Values of option() other than a complete option text.
    static inline const QString LumoraOption = QStringLiteral("LumoraOption");
    static inline const QString FxpOption = QStringLiteral("FxpOption");
    static inline const QString RssFxpOption = QStringLiteral("RssFxpOption");

    // Created on first use; lives for the process.
    static KXMainAppDataManager *shareManager();

    // Lumora's flag while it waits for the organiser's lists.
    bool createList() const { return m_createList; }
    void setCreateList(bool createList) { m_createList = createList; }

    // The remembered launch and the news URL of RssFxpOption; null when none.
    QString option() const { return m_option; }
    QString rssFxpOptionUrl() const { return m_rssFxpOptionUrl; }

    // ---- The organiser's preferences ----

    // The value of the key in the system preferences; invalid when the file or key is missing.
    static QVariant mainAppInfoDic(const QString &key);
    // "LaunchOptions", "Presentation" and "SamplePresentation" of the system preferences.
    static std::optional<QVariantMap> launchOptionDic();
    static std::optional<QVariantMap> presentationDic();
    static std::optional<QVariantMap> samplePresentationDic();
    // "Presentation" of the user preferences.
    static std::optional<QVariantMap> userPresentationDic();
    // "Presentation", "DeletePR" and "FXP_TOP" of "LaunchOptions"; null when missing.
    static QString presentationLaunchOption();
    static QString deletePROption();
    static QString fxpTopLaunchOption();

    // The user's lists (folders with "~" expanded) and the samples (folders as stored).
    static QString imageListFolderPath();
    static QString workListFolderPath();
    static QString sampleImageListFolderPath();
    static QString sampleWorkListFolderPath();
    static QString imageListFileName();
    static QString workListFileName();
    static QString sampleImageListFileName();
    static QString sampleWorkListFileName();
    // Folder, file name and extension "xml"; null when either part is.
    static QString imageListFilePath();
    static QString sampleImageListFilePath();

    // ---- Installation ----

    // The organiser's path from the installed-applications list; null when the list or its entry
    // is missing.
    static QString appPath();
    static bool installed();
    // The Updater runs (its connection resolves).
    bool isLaunchUpdater() const;

    // ---- The remembered launch ----

    // Each remembers only while the Updater does not run, so a request made while it installs
    // the organiser does not replace the one that made the user install it.
    // A null option forgets the remembered launch.
    void registerLaunchOption(const QString &option);
    void registerExhiboOption();
    void registerFxpOption();
    void registerRssFxpOptionWithURL(const QString &url);
    // Forgets the remembered launch once it was carried out.
    void clearRegisteredOption();

private:
    KXMainAppDataManager() = default;

    bool m_createList = false;
    QString m_option;
    QString m_rssFxpOptionUrl;
};
