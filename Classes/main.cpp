#include "Bundle.h"
#include "KXDefine.h"
#include "UserDefaults.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.registerDefaults(KXRegisteredDefaults());
    defaults.synchronize();
    if (!platform::Bundle::mainBundle().isValid()) {
        qCritical("VantoMenu must run from its bundle (VantoMenu.app/Contents/MacOS/VantoMenu)");
        return 1;
    }
    return app.exec();
}
