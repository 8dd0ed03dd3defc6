/*
 * Checks how registration records are found and how colon-separated rule lines are matched against
 * them. The first test drives the field matcher alone; the later ones go through modelInfo,
 * lastModelInfo and isValidateCategory, which combine the records of a property list with rule
 * resources. The last test replaces or removes those files under one living manager, so the
 * manager must not depend on records loaded at construction.
 */
#include "Tests/Regions/RegionFixture.h"

#include "Setting/KXUserRegInfoManager.h"

#include "Platform/PropertyList.h"

#include <QFile>

using KXUserRegInfoManagerTest = RegionFixture;

namespace {

const QString kUserRegInfoPath = QStringLiteral("/Library/Preferences/orj.morva.PWT.UserRegInfo.plist");

QString dev(const std::optional<QVariantMap> &record)
{
    return record ? record->value("DEV").toString() : QStringLiteral("<none>");
}

} // namespace

TEST_F(KXUserRegInfoManagerTest, FieldMatcher)
{
    struct Case { const char *line; int index; const char *value; bool matches; };
    // The line is split at colons and index picks the field. Field 0 of "~a,b:x" is a negated
    // list: "c" passes, "a" and "b" fail, and so does the empty value although it is not listed.
    // Entries are compared whole and with case, so "a,b" is not an entry of itself. Indexes 2 and
    // -1 lie outside "a:b" and match nothing.
    const Case cases[] = {
        {"*:a", 0, "x", true},     {"*:a", 0, "", true},       // "*" before the value test
        {":a", 0, "", false},      {":a", 0, "x", false},      // an empty field matches nothing
        {"x::y", 1, "", false},
        {"~a,b:x", 0, "c", true},  {"~a,b:x", 0, "a", false},  {"~a,b:x", 0, "b", false},
        {"~a,b:x", 0, "", false},
        {"a,b", 0, "b", true},     {"a,b", 0, "c", false},     {"a,b", 0, "a,b", false},
        {"a,b", 0, "A", false},
        {"a:b", 1, "b", true},     {"a:b", 2, "b", false},     {"a:b", -1, "a", false},
        {"", 0, "x", false},
    };
    KXUserRegInfoManager manager;
    for (const Case &c : cases)
        EXPECT_EQ(manager.isequalToLine(c.line, c.index, c.value), c.matches) << c.line << " #" << c.index << " " << c.value;
    // The "" entries of the table become empty strings, not null ones, so null is checked
    // separately.
    EXPECT_FALSE(manager.isequalToLine(QString(), 0, "x"));
    EXPECT_FALSE(manager.isequalToLine("a", 0, QString()));
}

TEST_F(KXUserRegInfoManagerTest, NewestRegistrationWinsPerFunctionType)
{
    KXUserRegInfoManager manager;
    EXPECT_EQ(dev(manager.modelInfo("PX-101")), "PX101-NEW");
    EXPECT_EQ(dev(manager.modelInfo("PX-101", 3)), "PX101-NEW");    // no rule for this type
    EXPECT_EQ(dev(manager.modelInfo("PX-101", 5)), "PX101-OLD");    // the newer one's program is missing
    EXPECT_EQ(dev(manager.modelInfo("PX-101", 6)), "PX101-NEW");    // "asia:IJ\r\n"
    EXPECT_EQ(dev(manager.modelInfo("PX-101", 7)), "PX101-OLD");    // the newer one is refused: go on
    EXPECT_EQ(dev(manager.modelInfo("LP-20")), "<none>");           // incomplete record
    EXPECT_EQ(dev(manager.modelInfo("SC-5", 6)), "<none>");
    // Model names are compared with case.
    EXPECT_EQ(dev(manager.modelInfo("px-101")), "<none>");
    EXPECT_EQ(dev(manager.lastModelInfo()), "SC5");
}

TEST_F(KXUserRegInfoManagerTest, LoginRuleAddsItsLoginValues)
{
    KXUserRegInfoManager manager;
    const std::optional<QVariantMap> px = manager.modelInfo("PX-101", 2);
    // Stops here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(px);
    EXPECT_EQ(px->value("DEV"), "PX101-NEW");
    EXPECT_EQ(px->value("KuBLoginGroupNumber"), "7");
    EXPECT_EQ(px->value("KuBLoginAutoFlag"), "0"); // the line's "\r" is not part of the field

    // The first matching line has five fields only: the next one decides.
    const std::optional<QVariantMap> sc = manager.modelInfo("SC-5", 2);
    ASSERT_TRUE(sc);
    EXPECT_EQ(sc->value("KuBLoginGroupNumber"), "8");
    EXPECT_EQ(sc->value("KuBLoginAutoFlag"), "1");

    // "*:~JP:*:IJ,LP:12:1": any residence, every area but JP, any CDN, IJ or LP only.
    struct Case { const char *res; const char *area; const char *cdn; const char *cat; bool valid; };
    const Case cases[] = {
        {"zz", "DE", "Q", "LP", true}, {"zz", "JP", "Q", "LP", false}, {"zz", "DE", "Q", "SC", false},
        {"eu", "DE", "", "SC", false}, // "eu:DE::IJ:3:1" has an empty CDN field
    };
    for (const Case &c : cases) {
        // A new record for each case: a match writes the login values into it, and a reused one
        // would still hold them when the next case is refused.
        QVariantMap record{{"RES", c.res}, {"AREA", c.area}, {"CDN", c.cdn}, {"CAT", c.cat}};
        EXPECT_EQ(manager.isValidateCategory(&record, 2), c.valid) << c.res << "/" << c.area << "/" << c.cat;
        EXPECT_EQ(record.contains("KuBLoginGroupNumber"), c.valid);
    }
}

TEST_F(KXUserRegInfoManagerTest, MissingOrEmptyListsGiveNothing)
{
    KXUserRegInfoManager manager;
    // In turn: no file, an empty list, a string in place of the list, and a list whose entries are
    // not dictionaries.
    for (const QVariant &file : {QVariant(), QVariant(QVariantMap{{"ModelInfo", QVariantList()}}),
                                 QVariant(QVariantMap{{"ModelInfo", "PX-101"}}),
                                 QVariant(QVariantMap{{"ModelInfo", QVariantList{"PX-101", qlonglong(1)}}})}) {
        QFile::remove(m_root.path(kUserRegInfoPath));
        if (file.isValid())
            platform::PropertyList::writeFile(m_root.path(kUserRegInfoPath), file);
        EXPECT_FALSE(manager.modelInfo("PX-101"));
        EXPECT_FALSE(manager.modelInfo("PX-101", 5));
        EXPECT_FALSE(manager.lastModelInfo());
    }
    // The resource is written only to get its path and removed at once, so the rule list is
    // missing.
    QFile::remove(writeResource("UsefulInfoCategory", {}));
    QVariantMap record{{"RES", "asia"}, {"CAT", "IJ"}};
    EXPECT_FALSE(manager.isValidateCategory(&record, 6));
    EXPECT_TRUE(manager.fileString(bundlePath() + "/Contents/Resources/UsefulInfoCategory").isNull());
    // The byte E9 opens a UTF-8 sequence that is never completed; the whole text is refused, not
    // just that character.
    EXPECT_TRUE(manager.fileString(writeResource("Latin1", "caf\xe9")).isNull());
    EXPECT_EQ(manager.fileString(writeResource("Empty", "")), "");
}
