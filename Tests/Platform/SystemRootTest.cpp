/*
 * Checks how SystemRoot::resolve maps paths: absolute ones go under the root, "~" goes to the home
 * folder, and relative ones stay as they are.
 */
#include "Platform/SystemRoot.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

using platform::SystemRoot;

TEST(SystemRoot, ResolvesSuitePathsUnderTheRootAndHome)
{
    TestRoot root;
    EXPECT_EQ(SystemRoot::resolve("/Library/Preferences/Morva/Vanto Menu/Setting.plist"),
              root.root() + "/Library/Preferences/Morva/Vanto Menu/Setting.plist");
    EXPECT_EQ(SystemRoot::resolve("~/Library/Caches/x"), root.home() + "/Library/Caches/x");
    EXPECT_EQ(SystemRoot::resolve("~"), root.home());
    EXPECT_EQ(SystemRoot::resolve("relative/path"), "relative/path");
}

TEST(SystemRoot, SlashRootLeavesPathsAlone)
{
    TestRoot root;
    // Replaces the root after TestRoot is made; resolve must follow the new value at once.
    qputenv("VANTO_SYSTEM_ROOT", "/");
    EXPECT_EQ(SystemRoot::resolve("/Applications/X.app"), "/Applications/X.app");
    // The trailing slash must not be doubled in the result.
    qputenv("VANTO_SYSTEM_ROOT", "/tmp/r/");
    EXPECT_EQ(SystemRoot::resolve("/Applications"), "/tmp/r/Applications");
}
