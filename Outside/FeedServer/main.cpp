// FeedServer: serves a folder of news feed lists and feeds on 127.0.0.1 for the demo.
// Usage: FeedServer ROOT_FOLDER PORT_FILE. The port is written to PORT_FILE once it listens; the
// server runs until it is stopped.
#include "Outside/FeedServer/FeedServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: FeedServer ROOT_FOLDER PORT_FILE\n");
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
    return app.exec();
}
