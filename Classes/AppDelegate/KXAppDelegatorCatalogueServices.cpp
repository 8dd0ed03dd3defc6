/*
 * Hands each catalogue step straight to the shared data manager and keeps no state of its own, so
 * a subclass can replace any single step by overriding it.
 */
#include "AppDelegate/KXAppDelegatorCatalogueServices.h"

#include "Data/KXDataManager.h"

void KXAppDelegatorCatalogueServices::readResidenceInfo() { KXDataManager::sharedManager()->readResidenceInfo(); }
void KXAppDelegatorCatalogueServices::updateLocalData() { KXDataManager::sharedManager()->updateLocalData(); }
void KXAppDelegatorCatalogueServices::maintenanceShortCutPref() { KXDataManager::sharedManager()->maintenanceShortCutPref(); }
void KXAppDelegatorCatalogueServices::addDefaultShortCut() { KXDataManager::sharedManager()->addDefaultShortCut(); }
