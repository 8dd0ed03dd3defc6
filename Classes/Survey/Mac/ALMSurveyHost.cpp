/*
 * Keeps one set of host hooks for the whole process, replaced as a unit.
 */
#include "Classes/Survey/Mac/ALMSurveyHost.h"

namespace {

SurveyHostHooks &hostHooks()
{
    static SurveyHostHooks hooks;
    return hooks;
}

} // namespace

void ALMSetHostHooks(SurveyHostHooks hooks)
{
    hostHooks() = std::move(hooks);
}

const SurveyHostHooks &ALMGetHostHooks()
{
    return hostHooks();
}
