/*
 * Fills the survey log's table of host hooks with a role and three lambdas that convert between
 * std::string and Qt strings. The lambdas capture nothing, so they depend on no object's lifetime.
 */
#include "Others/KXExhiboSurveyHost.h"

#include "Platform/Bundle.h"
#include "Platform/SystemRoot.h"

namespace exhibo {

void KXExhiboSurveyHost::install()
{
    ALMSetHostHooks(hostHooks());
}

SurveyHostHooks KXExhiboSurveyHost::hostHooks()
{
    SurveyHostHooks hooks;
    hooks.role = SurveyRole::Lumora;
    // The version is looked up when the hook is called, not when it is installed.
    hooks.bundleVersion = [] {
        return platform::Bundle::mainBundle()
            .objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion"))
            .toString()
            .toStdString();
    };
    hooks.resolvePath = [](const std::string &path) {
        return platform::SystemRoot::resolve(QString::fromStdString(path)).toStdString();
    };
    hooks.bundleExecutable = [](const std::string &path) {
        return platform::Bundle(QString::fromStdString(path)).executablePath().toStdString();
    };
    return hooks;
}

} // namespace exhibo
