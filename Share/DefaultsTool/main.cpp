// defaults write <domain> <value>: replaces the property list of an absolute-path domain
// ("<domain>.plist") by the dictionary given in XML form. The only form the suite's privileged
// writes use; anything else is refused.

#include "Share/DefaultsTool/PlistFragment.h"

#include "Platform/PropertyList.h"

#include <QString>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "defaults: %s\n", message.toLocal8Bit().constData());
    return 1;
}

QString plistPathOfDomain(const QString &domain)
{
    return domain.endsWith(QLatin1String(".plist")) ? domain : domain + QStringLiteral(".plist");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || QString::fromLocal8Bit(argv[1]) != QLatin1String("write"))
        return fail(QStringLiteral("usage: defaults write <absolute domain path> <dictionary>"));
    const QString domain = QString::fromLocal8Bit(argv[2]);
    if (!domain.startsWith(QLatin1Char('/')))
        return fail(QStringLiteral("only absolute domain paths are supported: %1").arg(domain));

    QString error;
    const QVariant value = PlistFragment::parse(QString::fromUtf8(argv[3]), &error);
    if (!value.isValid())
        return fail(QStringLiteral("could not parse the value: %1").arg(error));
    if (value.typeId() != QMetaType::QVariantMap)
        return fail(QStringLiteral("a domain is replaced only by a dictionary"));

    const QString path = plistPathOfDomain(domain);
    if (!platform::PropertyList::writeFile(path, value))
        return fail(QStringLiteral("could not write %1").arg(path));
    return 0;
}
