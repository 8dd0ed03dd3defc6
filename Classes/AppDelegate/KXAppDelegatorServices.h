#pragma once

#include "AppDelegate/KXAppDelegatorCatalogueServices.h"
#include "AppDelegate/KXAppDelegatorCompanionServices.h"
#include "AppDelegate/KXAppDelegatorDeviceServices.h"
#include "AppDelegate/KXAppDelegatorNewsServices.h"
#include "AppDelegate/KXAppDelegatorRegionServices.h"
#include "AppDelegate/KXAppDelegatorSurveyServices.h"
#include "AppDelegate/KXAppDelegatorSystemServices.h"
#include "AppDelegate/KXAppDelegatorWindowServices.h"

// Every call the application delegate makes into the layers and features it starts, in one place,
// so that the order of start-up and shut-down can be followed (and tested) as a sequence of calls.
// Each role is a small interface of its own whose defaults carry the call to the class that owns
// it: a feature that replaces a pending owner changes its role's file only.
class KXAppDelegatorServices : public KXAppDelegatorSystemServices,
                               public KXAppDelegatorRegionServices,
                               public KXAppDelegatorDeviceServices,
                               public KXAppDelegatorWindowServices,
                               public KXAppDelegatorCatalogueServices,
                               public KXAppDelegatorNewsServices,
                               public KXAppDelegatorCompanionServices,
                               public KXAppDelegatorSurveyServices
{
};
