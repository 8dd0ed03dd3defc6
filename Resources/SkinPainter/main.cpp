#include "Resources/SkinPainter/SkinPainter.h"

#include <QGuiApplication>

#include <cstdio>

// Writes the skin images into the folder given as the only argument.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return SkinPainter::writeAll(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
