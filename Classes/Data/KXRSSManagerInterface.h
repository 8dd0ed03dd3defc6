#pragma once

#include <QString>

// What the data manager and the photo organiser's news option ask of the news manager
// (KXRSSManager). Until the news manager offers the whole of it, arming the automatic download
// does nothing and the option folder is made here. Tests stand in through setCurrent().
class KXRSSManagerInterface
{
public:
    virtual ~KXRSSManagerInterface() = default;

    static KXRSSManagerInterface &current();
    // nullptr restores the news manager; the caller keeps ownership.
    static void setCurrent(KXRSSManagerInterface *manager);

    // Arms the automatic news download (the news service is on and a news kind is offered).
    virtual void autoDownloadAtStartup();
    // Stops the timer and any download run.
    virtual void cancelDownload();
    // "~/Library/Caches/ork.morva.RZ.VantoMenu/RSSOption/", made with its parents; null when it
    // cannot be made.
    virtual QString rssOptionSaveFolderPath() const;
};
