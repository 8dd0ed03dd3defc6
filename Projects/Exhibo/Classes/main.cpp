#include "Others/KXAppDelegator.h"
#include "Others/KXExhiboDefine.h"

#include "Platform/Application.h"
#include "Platform/UserDefaults.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::UserDefaults::setStandardDomain(exhibo::KXExhiboPreferenceDomain);
    exhibo::KXAppDelegator::initialize();
    exhibo::KXAppDelegator delegator;
    platform::Application::sharedApplication()->setDelegate(&delegator);
    return platform::Application::sharedApplication()->run();
}
