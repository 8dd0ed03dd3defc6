#pragma once

// The catalogue: the residence information, the local data and the shortcuts.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorCatalogueServices
{
public:
    virtual ~KXAppDelegatorCatalogueServices() = default;

    virtual void readResidenceInfo();
    virtual void updateLocalData();
    virtual void maintenanceShortCutPref();
    virtual void addDefaultShortCut();
};
