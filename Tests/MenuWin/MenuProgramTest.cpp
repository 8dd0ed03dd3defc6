#include "MenuWin/KXMenuWinCtrl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// Where the icon of slot j of row r lies in a picture of the menu window (pixels, y downwards).
QRect iconRect(int row, int slot)
{
    return QRect(191 + 115 * slot, 50 + 90 * row, 40, 40);
}

// The demo icon drawn in the slot, or an empty name when none of them is.
QString iconIn(const QImage &picture, const QRect &rect, const QStringList &iconFiles)
{
    QString best;
    double bestDifference = 24;   // mean per channel over the icon's opaque pixels
    for (const QString &file : iconFiles) {
        const QImage icon = QImage(file).convertToFormat(QImage::Format_ARGB32).scaled(
            rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double sum = 0;
        int count = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QColor expected = icon.pixelColor(x, y);
                if (expected.alpha() < 255)
                    continue;
                const QColor seen = picture.pixelColor(rect.x() + x, rect.y() + y);
                sum += std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                       + std::abs(seen.blue() - expected.blue());
                ++count;
            }
        }
        if (count > 0 && sum / (3.0 * count) < bestDifference) {
            bestDifference = sum / (3.0 * count);
            best = QFileInfo(file).completeBaseName();
        }
    }
    return best;
}

} // namespace

// The real program on a copy of the demo root, offscreen, without a print server: the launcher
// opens the menu window, whose picture shows the demo catalogue's functions for no selected device.
TEST(MenuProgramTest, TheLauncherOpensTheMenuWindowWithTheDemoCataloguesButtons)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/root");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(VANTO_DEMO_ROOT), root}), 0);
    QDir().mkpath(dir.path() + QStringLiteral("/home"));
    QDir().mkpath(dir.path() + QStringLiteral("/run"));
    QFile::setPermissions(dir.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTO_SYSTEM_ROOT"), root);
    env.insert(QStringLiteral("HOME"), dir.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path() + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No print server answers: the catalogue is the default category file's.
    env.insert(QStringLiteral("CUPS_SERVER"), dir.path() + QStringLiteral("/no-cups.sock"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString shot = dir.path() + QStringLiteral("/menu.png");
    program.start(QStringLiteral(VANTO_MENU_EXECUTABLE),
                  {QStringLiteral("--screenshot"), shot, QStringLiteral("--show"), QStringLiteral("menu")});
    ASSERT_TRUE(program.waitForFinished(90000));
    ASSERT_EQ(program.exitCode(), 0);

    const QImage picture = QImage(shot).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(int(KXMenuWinCtrl::Width), int(KXMenuWinCtrl::Height)));
    const QString iconFolder = root + QStringLiteral("/Library/Application Support/Morva/Vanto Menu/AppInfo/Icon");
    QStringList iconFiles;
    for (const QFileInfo &file : QDir(iconFolder).entryInfoList({QStringLiteral("*.png")}, QDir::Files))
        iconFiles.append(file.filePath());
    ASSERT_FALSE(iconFiles.isEmpty());

    // The rows of the demo's category master as its catalogue shows them without a device (the
    // photo organiser is not installed there).
    const QList<QStringList> expected = {
        {"LAUNCHFRN_221_install", "EXHIBO_301", "", "", ""},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
        {"RZCLOUD_501", "RETAILPHOTO_131", "", "", ""},
        {"", "", "", "", ""},
    };
    for (int row = 0; row < expected.size(); ++row) {
        QStringList seen;
        for (int slot = 0; slot < 5; ++slot)
            seen.append(iconIn(picture, iconRect(row, slot), iconFiles));
        EXPECT_EQ(seen, expected.at(row)) << "row " << row;
    }
}
