#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Application and system: the OS check, activation, alerts, timers, update events, wake and folders.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorSystemServices
{
public:
    virtual ~KXAppDelegatorSystemServices() = default;

    virtual bool checkOSVersion();
    virtual bool defaultCategoryFileExists();
    virtual void activateIgnoringOtherApps();
    virtual void terminate();
    virtual bool hasModalWindow();
    // The alert of the lifecycle: "LOCAL200_Com_Name2", the informative text of the key (its
    // "%@" filled with the arguments in order) and "LOCAL200_Com_OK".
    virtual void showAlert(const QString &informativeKey, const QStringList &arguments = {});
    virtual QString languageCode();
    virtual void scheduleTimer(double seconds, std::function<void()> callback);
    virtual void installUpdateEventHandler(std::function<void()> handler);
    virtual void removeUpdateEventHandler();
    virtual void observeWake(std::function<void()> handler);
    virtual void removeFolder(const QString &suitePath);
    virtual void loadDownloaderPlugin();
};
