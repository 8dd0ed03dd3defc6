// FeedServer: serves a folder of news feed lists and feeds on 127.0.0.1 for the demo.
// Usage: FeedServer ROOT_FOLDER PORT_FILE [WATCH_PID]. The port is written to PORT_FILE once it
// listens; the server runs until it is stopped or, when given, the process WATCH_PID is gone.
#include "Outside/FeedServer/FeedServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: FeedServer ROOT_FOLDER PORT_FILE [WATCH_PID]\n");
        return 2;
    }
    FeedServer server(arguments.at(1));
    if (!server.isListening()) {
        std::fprintf(stderr, "FeedServer: cannot listen on 127.0.0.1\n");
        return 1;
    }
    QSaveFile portFile(arguments.at(2));
    if (!portFile.open(QIODevice::WriteOnly) || portFile.write(QByteArray::number(server.port()) + '\n') < 0
        || !portFile.commit()) {
        std::fprintf(stderr, "FeedServer: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    if (arguments.size() == 4) {
        const pid_t watched = pid_t(arguments.at(3).toLongLong());
        auto *watch = new QTimer(&app);
        QObject::connect(watch, &QTimer::timeout, &app, [watched] {
            if (watched <= 0 || (::kill(watched, 0) != 0 && errno == ESRCH))
                QCoreApplication::quit();
        });
        watch->start(1000);
    }
    return app.exec();
}
