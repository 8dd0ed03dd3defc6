/*
 * Checks that placeholders in a command text are replaced in a single pass, then that the device
 * replacements are built from the stored selection. The first test uses an invented table; the
 * second feeds deviceReplacements into fill.
 */
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Define/KXDefine.h"
#include "Catalogue/KXPlaceholderFiller.h"

TEST(KXPlaceholderFiller, FillTable)
{
    // The table holds awkward entries: a value that is another target, a null value that must
    // become empty text, an empty target that must never match, and a value equal to its own
    // target, which must not loop.
    const QList<KXPlaceholderFiller::Replacement> values = {
        {"%a%", "A"}, {"%b%", "%a%"}, {"%ab%", "long"}, {"%null%", QString()}, {"", "never"}, {"%same%", "%same%"},
    };
    struct Case {
        const char *text;
        const char *filled;
    };
    // In "%%a%%" the inner %a% becomes A and the outer signs stay, giving "%A%". In "%b%%a%" the
    // text produced for %b% is left alone while the original %a% is replaced, giving "%a%A".
    const Case cases[] = {
        {"x %a% y %a%", "x A y A"},
        {"%a%%a%", "AA"},
        {"%A%", "%A%"},
        {"%b%", "%a%"},
        {"%b%%a%", "%a%A"},
        {"%ab%", "long"},
        {"[%null%]", "[]"},
        {"%same% %same%", "%same% %same%"},
        {"%a", "%a"},
        {"%%a%%", "%A%"},
        {"none", "none"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXPlaceholderFiller::fill(c.text, values), c.filled) << c.text;
    EXPECT_TRUE(KXPlaceholderFiller::fill(QString(), values).isNull());
    EXPECT_EQ(KXPlaceholderFiller::fill("", values), "");
}

class PlaceholderDefaults : public CatalogueFixture
{
};

TEST_F(PlaceholderDefaults, DeviceReplacementsFollowTheSelection)
{
    setDefault(KXPrinterQueueNamePrefKey, "Queue_1");
    setDefault(KXScannerSettingPrefKey, "RZ-MX520 series");
    setDefault(KXPrinterDeviceIDPrefKey, "RZ-MX520");
    setDefault(KXScannerDeviceIDPrefKey, "RZ-MX520S");
    // The scanner setting fills both the scanner name and the scanner driver name. No printer name
    // is stored, so its placeholder vanishes and leaves the trailing space.
    const QString filled = KXPlaceholderFiller::fill(
        "-q %printQueueName% -s %scannerName% -d %scannerDriverName% -p %printerDeviceID% -c %scannerDeviceID% -n %printerName%",
        KXPlaceholderFiller::deviceReplacements());
    EXPECT_EQ(filled, "-q Queue_1 -s RZ-MX520 series -d RZ-MX520 series -p RZ-MX520 -c RZ-MX520S -n ");

    const auto replacements = KXPlaceholderFiller::deviceReplacements();
    QStringList order;
    for (const auto &replacement : replacements)
        order.append(replacement.first);
    EXPECT_EQ(order, QStringList({KXPrinterNameRplTgtLbl, KXScannerNameRplTgtLbl, KXPrinterDriverNameRplTgtLbl,
                                  KXScannerDriverNameRplTgtLbl, KXPrinterDeviceIDRplTgtLbl, KXScannerDeviceIDRplTgtLbl,
                                  KXPrinterQueueNameRplTgtLbl}));
}
