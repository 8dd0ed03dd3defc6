// The demo's update service: serves the organiser's disk image and its download information on
// 127.0.0.1 until it is stopped.
// Usage: UpdateServer IMAGE [PORT_FILE]: the chosen port is written to PORT_FILE (or printed).

#include "Outside/UpdateServer/UpdateServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: UpdateServer IMAGE [PORT_FILE]\n");
        return 2;
    }
    QFile image(arguments.at(1));
    if (!image.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "UpdateServer: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    UpdateServer server;
    if (!server.isListening()) {
        std::fprintf(stderr, "UpdateServer: cannot listen on 127.0.0.1\n");
        return 1;
    }
    server.setImage(image.readAll());
    const QByteArray port = QByteArray::number(server.port());
    if (arguments.size() > 2) {
        QSaveFile file(arguments.at(2));
        if (!file.open(QIODevice::WriteOnly) || file.write(port + '\n') < 0 || !file.commit())
            return 1;
    } else {
        std::printf("%s\n", port.constData());
        std::fflush(stdout);
    }
    return QCoreApplication::exec();
}
