/*
 * Makes the organiser the shared application's delegate before running it, so that it handles
 * launches and reopens.
 */
#include "Outside/Fernly/FernlyOrganiser.h"

#include "Platform/Application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FernlyOrganiser organiser;
    platform::Application::sharedApplication()->setDelegate(&organiser);
    return platform::Application::sharedApplication()->run();
}
