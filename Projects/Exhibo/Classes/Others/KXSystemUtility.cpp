/*
 * Prepares and reads launch options and decides when list creation and the reminder are due. For a
 * launch, the item's path goes into a numbered file and the option text is filled with that file's
 * path and VantoMenu's device names; launchApplication() then sends the text as an event
 * parameter, the same one currentLaunchOption() reads on the receiving side. The due rules compare
 * stored dates with KXClock. The shared state is the file counter and the preferences, and of the
 * due rules only remind() writes to them.
 */
#include "Others/KXSystemUtility.h"

#include "Others/KXClock.h"
#include "Others/KXExhiboDefine.h"

#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXMainAppOptionText.h"
#include "Share/Classes/KXScreenFit.h"

#include "Platform/EventManager.h"
#include "Platform/LaunchServices.h"
#include "Platform/SystemRoot.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QSaveFile>

#include <atomic>

namespace exhibo {

namespace {

// The number the next option file gets. It is atomic, so callers on different threads draw
// different numbers.
std::atomic<int> optionFileNumber{1};

// Whether at least seconds have passed from the stored date to now; false without a date.
bool intervalPassed(const QVariant &stored, qint64 seconds)
{
    if (stored.typeId() != QMetaType::QDateTime)
        return false;
    const QDateTime since = stored.toDateTime();
    return since.isValid() && since.msecsTo(KXClock::now()) >= seconds * 1000;
}

// Reads another program's preferences, so a missing domain and a value that is no text both become
// an empty string.
QString vantoMenuStoredString(const QString &key)
{
    const std::optional<QVariantMap> domain = platform::UserDefaults::persistentDomainForName(KXVantoMenuPreferenceDomain);
    if (!domain)
        return QString();
    const QVariant value = domain->value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

platform::UserDefaults &KXSystemUtility::defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString KXSystemUtility::cacheFolderPath()
{
    QString path = platform::SystemRoot::resolve(KXLoadImageCacheFolderPath);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString KXSystemUtility::nextOptionFilePath()
{
    int number = optionFileNumber.load();
    // A failed exchange loads the current value into number and tries again. The number drawn is
    // the old one: at the highest number this call still uses it and the counter goes back to 1.
    while (!optionFileNumber.compare_exchange_weak(number, number >= KXLaunchOptionFileCount ? 1 : number + 1)) {
    }
    return cacheFolderPath() + KXLaunchOptionFileName.arg(number);
}

void KXSystemUtility::resetOptionFileCounter()
{
    optionFileNumber = 1;
}

QString KXSystemUtility::replaceLaunchOption(const QString &option, const QString &filePath)
{
    const QString optionFilePath = nextOptionFilePath();
    QDir().mkpath(cacheFolderPath());
    // QSaveFile puts the text in place in one step at commit(), so the organiser cannot read half
    // a path.
    QSaveFile file(optionFilePath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(filePath.toUtf8());
        file.commit(); // a failed write is ignored: the organiser then finds no item
    }

    QString text = option;
    text.replace(KXMainAppOptionFilePathRplTgtLbl, KXMainAppOptionText::quotedValue(optionFilePath));
    return KXMainAppOptionText::optionWithDeviceNames(text, vantoMenuStoredString(KXPrinterQueueNamePrefKey),
                                                      vantoMenuStoredString(KXScannerTWAINDSNamePrefKey));
}

void KXSystemUtility::launchApplication(const QString &path, const QString &option)
{
    platform::LaunchServices::Parameters parameters;
    parameters.flags = platform::LaunchServices::LaunchDefaults | platform::LaunchServices::LaunchAsync;
    const platform::AppleEvent::Parameters keyed{{platform::keyAEPropData, platform::EventDescriptor::fromText(option)}};
    platform::LaunchServices::openApplication(path, keyed, parameters);
}

bool KXSystemUtility::createWorkList()
{
    platform::UserDefaults &prefs = defaults();
    if (!prefs.boolForKey(KXAcceptUseUserImagePrefKey) || !prefs.boolForKey(KXCreateWorkListPrefKey))
        return false;
    const QVariant last = prefs.objectForKey(KXCreateWorkListDatePrefKey);
    // With a date stored at 10:00 yesterday, creation is due from 10:00 today. Nothing is stored
    // here, so asking again gives the same answer until the date changes.
    return !last.isValid() || intervalPassed(last, CreateWorkListIntervalSeconds);
}

bool KXSystemUtility::remindSetting()
{
    platform::UserDefaults &prefs = defaults();
    return !prefs.boolForKey(KXLaunchExhiboAtStartupPrefKey) && prefs.boolForKey(KXCreateWorkListPrefKey);
}

// Asking has an effect: a true answer uses up the week's reminder, and a second call right after
// it gives false. Call it only when the reminder will really be shown.
bool KXSystemUtility::remind()
{
    platform::UserDefaults &prefs = defaults();
    if (!prefs.boolForKey(KXAcceptUseUserImagePrefKey) || !remindSetting())
        return false;
    if (!intervalPassed(prefs.objectForKey(KXExhiboRemindDatePrefKey), RemindIntervalSeconds))
        return false;
    prefs.setObject(KXExhiboRemindDatePrefKey, KXClock::now());
    prefs.synchronize();
    return true;
}

QRectF KXSystemUtility::fitFrameIntoScreen(const QRectF &frame, QScreen *windowScreen)
{
    return KXScreenFit::fitFrameIntoScreen(frame, windowScreen);
}

QString KXSystemUtility::currentLaunchOption()
{
    const platform::AppleEvent *event = platform::EventManager::sharedManager().currentAppleEvent();
    if (!event || !event->hasParam(platform::keyAEPropData))
        return QString();
    const QByteArray data = event->paramDescriptor(platform::keyAEPropData).data();
    if (data.isEmpty())
        return QString();
    // Drops the closing NUL; data of a single byte therefore gives an empty text.
    const QByteArray bytes = data.first(data.size() - 1);
    QString text = QString::fromUtf8(bytes);
    // fromUtf8() puts replacement characters in place of invalid bytes, so encoding the text again
    // gives different bytes: FF would come back as EF BF BD.
    if (text.toUtf8() != bytes)
        return QString(); // not UTF-8
    return text;
}

} // namespace exhibo
