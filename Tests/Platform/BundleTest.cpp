/*
 * Builds a small bundle on disk and checks what Bundle reports about it: folders, identifier,
 * executable path and localized strings. Each test keeps its own QTemporaryDir alive while it
 * works, because the folder is deleted with that object.
 */
#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::Bundle;

namespace {

QString makeBundle(const QTemporaryDir &dir, const QVariantMap &info)
{
    const QString path = dir.filePath("Sample.app");
    QDir().mkpath(path + "/Contents/MacOS");
    QDir().mkpath(path + "/Contents/Resources/en.lproj");
    platform::PropertyList::writeFile(path + "/Contents/Info.plist", info);
    platform::PropertyList::writeFile(path + "/Contents/Resources/en.lproj/Localizable.strings",
                                      QVariantMap{{"LOCAL200_Com_OK", "OK"}});
    return path;
}

} // namespace

TEST(Bundle, FindsItsFoldersAndInfo)
{
    QTemporaryDir dir;
    const QString path = makeBundle(dir, {{"CFBundleExecutable", "Sample"}, {"CFBundleIdentifier", "ork.sample"}});
    const Bundle bundle(path);
    ASSERT_TRUE(bundle.isValid());
    EXPECT_EQ(bundle.bundleIdentifier(), "ork.sample");
    // No such file is created, so the path comes from CFBundleExecutable alone.
    EXPECT_EQ(bundle.executablePath(), path + "/Contents/MacOS/Sample");
    EXPECT_EQ(bundle.resourcePath(), path + "/Contents/Resources");
    EXPECT_EQ(Bundle::bundlePathForExecutable(path + "/Contents/MacOS/Sample"), path);
    // A program outside the bundle layout gives an empty path, not a guess.
    EXPECT_TRUE(Bundle::bundlePathForExecutable("/usr/bin/true").isEmpty());
    EXPECT_FALSE(Bundle(dir.filePath("missing.app")).isValid());
}

TEST(Bundle, MissingKeysShowTheKey)
{
    QTemporaryDir dir;
    const Bundle bundle(makeBundle(dir, {}));
    EXPECT_EQ(bundle.localizedString("LOCAL200_Com_OK"), "OK");
    // The one stored string is LOCAL200_Com_OK, so this key is absent and answers with itself
    // unless a fallback is passed.
    EXPECT_EQ(bundle.localizedString("LOCAL0096"), "LOCAL0096");
    EXPECT_EQ(bundle.localizedString("LOCAL0096", "fallback"), "fallback");
}
