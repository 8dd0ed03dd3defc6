// The stand-in installer package of the photo organiser, inside the organiser's disk image. Opened
// by the Updater, it copies the organiser it carries (Contents/Resources/Fernly.app) to
// "/Applications/Morva/Fernly.app" under the system root, enters it in the installed-applications
// list and tells a running VantoMenu that the installation has ended (the update event).

#include "Share/Classes/KXShareDefine.h"

#include "Platform/AppleEvent.h"
#include "Platform/Bundle.h"
#include "Platform/EventSocket.h"
#include "Platform/FourCharCode.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString kInstalledPath = QStringLiteral("/Applications/Morva/Fernly.app");

bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const bool copied = info.isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        if (!copied)
            return false;
    }
    return true;
}

// The new copy is made beside the old one and takes its place once whole.
bool installOrganiser(const QString &payload)
{
    const QString target = platform::SystemRoot::resolve(kInstalledPath);
    const QString staging = target + QStringLiteral(".installing");
    QDir(staging).removeRecursively();
    if (!QFileInfo(payload).isDir() || !QDir().mkpath(QFileInfo(target).absolutePath()) || !copyTree(payload, staging)) {
        QDir(staging).removeRecursively();
        return false;
    }
    QDir(target).removeRecursively();
    return QDir().rename(staging, target);
}

bool registerOrganiser()
{
    const QString listPath = platform::SystemRoot::resolve(KXAppInfoFilePath);
    QVariantMap list = platform::PropertyList::readDictionary(listPath);
    QVariantMap applications = list.value(QStringLiteral("Applications")).toMap();
    applications.insert(KXFernlyKey, QVariantMap{{QStringLiteral("AppName"), QStringLiteral("Morva Fernly")},
                                                 {QStringLiteral("AppPath"), kInstalledPath},
                                                 {QStringLiteral("judgeAppPath"), QString()}});
    list.insert(QStringLiteral("Applications"), applications);
    return QDir().mkpath(QFileInfo(listPath).absolutePath()) && platform::PropertyList::writeFile(listPath, list);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    if (!bundle.isValid()) {
        std::fprintf(stderr, "FernlyInstaller must run from its package\n");
        return 1;
    }
    if (!installOrganiser(bundle.resourcePath() + QStringLiteral("/Fernly.app")) || !registerOrganiser()) {
        std::fprintf(stderr, "FernlyInstaller: the organiser could not be installed\n");
        return 1;
    }
    // Nobody to tell when VantoMenu does not run.
    platform::EventSocket::send(KXVantoMenuPreferenceDomain,
                                platform::AppleEvent(platform::fourCharCode("obEv"), platform::fourCharCode("upDt")));
    return 0;
}
