#include "Platform/UserDefaults.h"

#include <QCoreApplication>

// Saves COUNT keys "<prefix><n>" into DOMAIN, one synchronize each, as a second program would.
// Usage: PreferenceWriter DOMAIN PREFIX COUNT
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    platform::UserDefaults defaults(QString::fromUtf8(argv[1]));
    const QString prefix = QString::fromUtf8(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    for (int i = 0; i < count; ++i) {
        defaults.setInteger(prefix + QString::number(i), i);
        if (!defaults.synchronize())
            return 1;
    }
    return 0;
}
