/*
 * A command-line tool that paints one of two sets of skin images into a folder and reports through
 * its exit status: 0 when every image was written, 1 when one could not be, 2 for arguments it
 * cannot use.
 */
#include "Platform/CommandLine.h"
#include "Resources/SkinPainter/SkinPainter.h"

#include <QGuiApplication>

#include <cstdio>

// Writes the skin images into the folder given as the last argument; with --lumora first, Lumora's.
int main(int argc, char **argv)
{
    const platform::CommandLine commandLine{
        .program = "VantoSkinPainter",
        .summary = "Paints VantoMenu's skin images (with --lumora, Lumora's) into a resource folder.",
        .operands = "FOLDER",
        .options = {{"--lumora", "", "Paint Lumora's skin images."}}};
    if (const std::optional<int> status = commandLine.answer(argc, argv))
        return *status;
    const bool lumora = argc == 3 && QByteArray(argv[1]) == "--lumora";
    if (argc != 2 && !lumora) {
        std::fprintf(stderr, "usage: %s [--lumora] <resource folder>\n", argv[0]);
        return 2;
    }
    // Must come before QGuiApplication is constructed, since that is when Qt picks its platform
    // plugin; "offscreen" lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    return (lumora ? SkinPainter::writeAll(folder, SkinPainter::lumoraSkins()) : SkinPainter::writeAll(folder)) ? 0 : 1;
}
