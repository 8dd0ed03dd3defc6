/*
 * Supplies the survey log with its view of the host application through a set of callbacks.
 * install registers them with the VantoMenu role, while hostHooks builds the same set for
 * whichever role is given.
 */
#include "SurveyHost/KXSurveyHost.h"

#include "Platform/Bundle.h"
#include "Platform/SystemRoot.h"

void KXSurveyHost::install()
{
    ALMSetHostHooks(hostHooks(SurveyRole::VantoMenu));
}

SurveyHostHooks KXSurveyHost::hostHooks(SurveyRole role)
{
    SurveyHostHooks hooks;
    hooks.role = role;
    // The callbacks capture nothing, so they stay valid after hostHooks returns, and each looks up
    // its answer when it is called.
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
