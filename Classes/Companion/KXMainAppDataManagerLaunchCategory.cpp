/*
 * Builds the option texts for the photo organiser and starts it, or turns to the Updater when it
 * has to be installed. A launch with a news URL goes through a text file: the URL is written there
 * and the option carries the file's path. After an installation, the launch remembered by
 * KXMainAppDataManager is carried out by the branch that fits its option and is then cleared.
 */
#include "Companion/KXMainAppDataManagerLaunchCategory.h"

#include "Define/KXDefine.h"
#include "Companion/KXExhiboManager.h"
#include "MenuBar/KXUpdateInfoWinCtrl.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXMainAppOptionText.h"
#include "Rss/KXRSSManager.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "Updater/KXUpdaterManager.h"

#include "Platform/UserDefaults.h"

#include <QDir>
#include <QSaveFile>


namespace {

// The number of the next news option file: 1 to 9 in turn, for the life of the process.
int takeRssOptionFileNumber()
{
    static int next = 1;
    const int number = next;
    // With a count of 9, number 8 is followed by 8 % 9 + 1 = 9, and 9 by 9 % 9 + 1 = 1, so 0 never
    // occurs.
    next = number % KXMainAppRssOptionFileCount + 1;
    return number;
}

bool writeText(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a reader finds the
    // old text or the whole new one. A failed write shows up in the result of commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace

void KXMainAppDataManagerLaunchCategory::install()
{
    if (KXMainAppDataManager::shareManager()->isLaunchUpdater()) {
        KXUpdaterManager::launch();
        return;
    }
    KXUpdateInfoWinCtrl::shareController()->openWindow();
}

bool KXMainAppDataManagerLaunchCategory::launchMainApp()
{
    const QString path = KXMainAppDataManager::appPath();
    // Tested before the option is built, as there is nothing to start without a path.
    if (path.isEmpty())
        return false;
    KXSystemUtility::launchApplication(path, launchOption());
    return true;
}

QString KXMainAppDataManagerLaunchCategory::launchOption()
{
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    return KXMainAppOptionText::optionWithDeviceNames(KXMainAppDefaultLaunchOption,
                                                      defaults.stringForKey(KXPrinterQueueNamePrefKey),
                                                      defaults.stringForKey(KXScannerSettingPrefKey));
}

QString KXMainAppDataManagerLaunchCategory::fxpRssLaunchOptionWithUrl(const QString &url)
{
    const std::optional<QVariantMap> options = KXMainAppDataManager::launchOptionDic();
    if (!options)
        return {};
    const QVariant fxpRss = options->value(KXMainAppFxpRssOptionKey);
    const QString folder = KXRSSManager::sharedManager()->rssOptionSaveFolderPath();
    // Taken before the folder is checked, so a call that fails from here on uses up a number too.
    const int number = takeRssOptionFileNumber();
    if (folder.isNull())
        return {};
    const QString path = QDir(folder).filePath(KXMainAppRssOptionFileName.arg(number));
    if (!writeText(path, url.isNull() ? QString(QLatin1String("")) : url))
        return {};
    // The file has been written by now: a missing or non-text option gives null but still leaves a
    // new option file behind.
    if (fxpRss.typeId() != QMetaType::QString)
        return {};
    return KXSystemUtility::replaceString(fxpRss.toString(), KXMainAppFXPURLFilePathRplTgtLbl, path);
}

bool KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption()
{
    KXMainAppDataManager *manager = KXMainAppDataManager::shareManager();
    const bool mounted = platform::UserDefaults(KXUpdaterPreferenceDomain).boolForKey(QStringLiteral("MountFRN"));
    const QString path = KXMainAppDataManager::appPath();
    const QString option = manager->option();
    // Leaving here keeps the remembered option, so a later update event can still carry it out.
    if (!mounted || path.isEmpty() || option.isNull())
        return false;

    if (option == KXMainAppDataManager::LumoraOption) {
        KXExhiboManager::launchAtInstallFRN();
    } else if (option == KXMainAppDataManager::FxpOption) {
        const QString top = KXMainAppDataManager::fxpTopLaunchOption();
        if (!top.isNull())
            KXSystemUtility::launchApplication(path, top);
    } else if (option == KXMainAppDataManager::RssFxpOption) {
        const QString url = manager->rssFxpOptionUrl();
        // A null text stands for "do not launch", whether the URL is missing or its option could
        // not be built.
        const QString text = url.isNull() ? QString() : fxpRssLaunchOptionWithUrl(url);
        if (!text.isNull())
            KXSystemUtility::launchApplication(path, text);
    } else {
        // An option that matches none of the markers is itself the text to launch with.
        KXSystemUtility::launchApplication(path, option);
    }
    // Each branch comes through here, so the option is forgotten and true is returned even when no
    // option text was available and nothing was started.
    manager->clearRegisteredOption();
    return true;
}
