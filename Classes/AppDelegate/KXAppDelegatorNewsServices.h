#pragma once

// The news feeds and the photo service login.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorNewsServices
{
public:
    virtual ~KXAppDelegatorNewsServices() = default;

    virtual void clearNews();
    virtual bool isNewsNeedNotify();
    virtual bool isNewsAutoDownload();
    virtual void cancelNewsDownload();
    virtual void checkAccessLogin();
    virtual bool isAccessLogin();
    // Whether the stored login is a registered one.
    virtual bool isStoredLoginRegistered();
};
