#include "Region/KXRegionListFile.h"

#include <gtest/gtest.h>

// Only a plain language tag may be formatted into an XPath query.
TEST(LanguageTag, PlainTagsPassAndAnythingThatCouldChangeAQueryIsRefused)
{
    for (const char *good : {"en", "EN", "zh_CN", "zh-Hant", "pt_BR", "abcdefgh", "sr-Latn-RS", "es-419"})
        EXPECT_TRUE(KXRegionListFile::isLanguageTag(good)) << good;
    for (const char *bad : {"", "e'n", "en']", "en-", "-en", "1en", "abcdefghi", "en_123456789", "en__US", "en US",
                            "en\"", "ja/..", "é"})
        EXPECT_FALSE(KXRegionListFile::isLanguageTag(QString::fromUtf8(bad))) << bad;
}
