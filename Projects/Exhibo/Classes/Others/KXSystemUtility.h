#pragma once

#include <QRectF>
#include <QString>

class QScreen;

namespace platform {
class UserDefaults;
}

namespace exhibo {

// Lumora's toolbox of class methods (another class than VantoMenu's of the same name): starting the
// photo organiser for one picture or work through an option file, the day and week rules of list
// creation and reminder, the launch option of the current event, and window frames kept on a
// screen. The Updater uses it as well. Dates come from KXClock; preferences are the program's own
// (platform::UserDefaults::standardUserDefaults(), Lumora's domain in Lumora).
class KXSystemUtility
{
public:
    KXSystemUtility() = delete;

    // Writes the item path into the next option file and answers the option with "%OptionFilePath%"
    // replaced by that file's path, then "%printQueueName%" and "%scannerName%" by VantoMenu's
    // stored print queue and scanner (empty when it stored none). Pasted values are escaped for
    // the option's double quotes (KXMainAppOptionText). A failed write is ignored.
    static QString replaceLaunchOption(const QString &option, const QString &filePath);
    // Opens the application, activating it, with the option as launch option text in its launch
    // event; a failure is ignored.
    static void launchApplication(const QString &path, const QString &option);

    // A list creation by the organiser is due: the user accepted the use of their pictures,
    // "CreateWorkList" is YES and no "CreateWorkListDate" is stored or one day has passed since it.
    static bool createWorkList();
    // The reminder applies: "LaunchExhiboAtStartup" NO and "CreateWorkList" YES.
    static bool remindSetting();
    // The weekly reminder is due now; when it is, the current date starts a new week.
    static bool remind();

    static QRectF fitFrameIntoScreen(const QRectF &frame, QScreen *windowScreen);

    // The text of the 'prdt' parameter of the event being handled; null without an event, a
    // parameter or text (the last byte, the sender's NUL, is not part of the text).
    static QString currentLaunchOption();

    // The cache folder (KXLoadImageCacheFolderPath) on the file system, ending in '/'.
    static QString cacheFolderPath();
    // The option file the next replaceLaunchOption() writes: "vm_launchopt1.txt" to
    // "vm_launchopt9.txt" in turn, from 1 at every start of the program.
    static QString nextOptionFilePath();
    static void resetOptionFileCounter();

    static constexpr qint64 CreateWorkListIntervalSeconds = 86400;
    static constexpr qint64 RemindIntervalSeconds = 604800;

private:
    static platform::UserDefaults &defaults();
};

} // namespace exhibo
