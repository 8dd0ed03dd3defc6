/*
 * Checks how the category master file CIM.xml becomes a tree of views, categories and functions.
 * KXCategoryMasterInfoManager offers the tree through masterInfo(), which is null when the file is
 * missing, broken or has another root element. Categories and functions are sorted by their order
 * numbers, and labels are picked for the stored language with English as fallback. The language
 * and the file must therefore be set before a manager reads them.
 */
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Catalogue/KXCategoryMasterCategoryInfo.h"
#include "Catalogue/KXCategoryMasterFuncInfo.h"
#include "Catalogue/KXCategoryMasterInfo.h"
#include "Catalogue/KXCategoryMasterInfoManager.h"
#include "Catalogue/KXCategoryMasterOrder.h"
#include "Catalogue/KXCategoryMasterViewInfo.h"

namespace {

// Each test supplies just the view elements; the fixed frame around them is added by the helper.
class CategoryMaster : public CatalogueFixture
{
protected:
    // Replaces CIM.xml and reads it with a temporary manager. The returned shared_ptr outlives
    // that manager and is null if the file was not accepted.
    std::shared_ptr<KXCategoryMasterInfo> readMaster(const QByteArray &views)
    {
        writeCategoryFile("CIM.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vm_category_inf><revision>3</revision><view_set>"
                                         + views + "</view_set></vm_category_inf>");
        return KXCategoryMasterInfoManager().masterInfo();
    }
};

// Prints a view as name(order=appID/funcID ...) in list order, so one text comparison covers
// sorting, default orders and untrimmed IDs. The view must not be null.
QString orders(const std::shared_ptr<KXCategoryMasterViewInfo> &view)
{
    QStringList list;
    for (const auto &category : view->categoryInfos()) {
        QStringList funcs;
        for (const auto &func : category->funcInfos())
            funcs.append(QString::number(func->order()) + QLatin1Char('=') + func->appID() + QLatin1Char('/') + func->funcID());
        list.append(category->name() + QLatin1Char('(') + funcs.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

TEST_F(CategoryMaster, CategoriesAndFunctionsComeInOrder)
{
    // Categories and functions are written out of order, and one of each has no order attribute.
    const auto master = readMaster(
        "<view id=\"0\"><category_set>"
        "<category order=\"3\"><name>third</name></category>"
        "<category order=\"1\"><name>first</name><func_set>"
        "<func order=\"2\" app=\"B\">20</func><func order=\"1\" app=\"A\"> 10 </func><func app=\"Z\">0</func>"
        "</func_set></category>"
        "<category order=\"2\"><name>second</name></category>"
        "<category><name>unordered</name></category>"
        "</category_set></view>");
    ASSERT_TRUE(master);
    EXPECT_EQ(master->revision(), "3");
    ASSERT_EQ(master->viewInfos().size(), 1);
    // A missing order counts as 0, which puts "unordered" and Z/0 first. The spaces around 10
    // belong to the function ID and are kept.
    EXPECT_EQ(orders(master->viewInfoAtId(0)), "unordered() first(0=Z/0 1=A/ 10  2=B/20) second() third()");
}

TEST_F(CategoryMaster, LabelLanguageFallback)
{
    // Has to come before readMaster(), since the labels are chosen for the language stored at that
    // time.
    setLanguageCode("JP");
    const auto master = readMaster(
        "<view id=\"0\"><category_set>"
        "<category order=\"1\"><name>both</name><string_set>"
        "<string lang=\"EN\"><label>Photo</label></string><string lang=\"JP\"><label>Shashin</label></string>"
        "</string_set></category>"
        "<category order=\"2\"><name>english</name><string_set><string lang=\"EN\"><label>Scan</label></string></string_set></category>"
        "<category order=\"3\"><name>neither</name><string_set><string lang=\"FR\"><label>Imprimer</label></string></string_set></category>"
        "<category order=\"4\"><name>nolabel</name><string_set><string lang=\"JP\"></string><string lang=\"EN\"><label>Skipped</label></string></string_set></category>"
        "</category_set></view>");
    ASSERT_TRUE(master);
    const auto categories = master->viewInfoAtId(0)->categoryInfos();
    ASSERT_EQ(categories.size(), 4);
    // The English string stands first in the file, so this shows that the language decides and not
    // the position.
    EXPECT_EQ(categories[0]->label(), "Shashin");
    EXPECT_EQ(categories[1]->label(), "Scan");
    // Only a French string exists; neither JP nor the EN fallback applies, and no other language
    // is used instead.
    EXPECT_TRUE(categories[2]->label().isNull());
    EXPECT_TRUE(categories[3]->label().isNull()) << "the language's string is found, its label is missing";
    EXPECT_TRUE(categories[0]->caption().isNull());
}

TEST_F(CategoryMaster, ViewsAndMissingFiles)
{
    // Two views share ID 1. Both are kept, which makes three in all, but a lookup by ID returns
    // the first, the one with category "a".
    const auto master = readMaster("<view id=\"1\"><category_set><category order=\"1\"><name>a</name></category></category_set></view>"
                                   "<view id=\"0\"/>"
                                   "<view id=\"1\"><category_set><category order=\"1\"><name>b</name></category></category_set></view>");
    ASSERT_TRUE(master);
    EXPECT_EQ(master->viewInfos().size(), 3);
    EXPECT_EQ(master->viewInfoAtId(1)->categoryInfos().first()->name(), "a");
    EXPECT_TRUE(master->viewInfoAtId(0)->categoryInfos().isEmpty());
    EXPECT_FALSE(master->viewInfoAtId(2));

    // Well-formed XML with another root element is refused just like the truncated file that
    // follows.
    writeCategoryFile("CIM.xml", "<vm_category_other/>");
    EXPECT_FALSE(KXCategoryMasterInfoManager().masterInfo());
    writeCategoryFile("CIM.xml", "<vm_category_inf><view_set>");
    EXPECT_FALSE(KXCategoryMasterInfoManager().masterInfo());
    QFile::remove(categoryFolder() + "CIM.xml");
    // This manager starts without a file and has to pick up the new one when read() is called
    // again.
    KXCategoryMasterInfoManager manager;
    EXPECT_FALSE(manager.masterInfo());
    // Called only to write CIM.xml; its result comes from another manager and is dropped.
    readMaster({});
    manager.read();
    EXPECT_TRUE(manager.masterInfo());
}

TEST_F(CategoryMaster, ComparatorsAnswerByOrder)
{
    // Orders 2, 10 and 2 give a pair that sorts differently as text, where "10" comes before "2",
    // and a pair of equals.
    const platform::XmlDocument doc = platform::XmlDocument::fromData(
        "<c><func order=\"2\"/><func order=\"10\"/><func order=\"2\"/></c>", platform::XmlDocument::Mode::Plain);
    const auto funcs = doc.rootElement().nodesForXPath("func");
    const auto two = KXCategoryMasterFuncInfo::initWithNode(funcs[0]);
    const auto ten = KXCategoryMasterFuncInfo::initWithNode(funcs[1]);
    const auto twoAgain = KXCategoryMasterFuncInfo::initWithNode(funcs[2]);
    EXPECT_EQ(sortForOrder(two, ten, nullptr), -1) << "numbers, not texts";
    EXPECT_EQ(sortForOrder(ten, two, nullptr), 1);
    EXPECT_EQ(sortForOrder(two, twoAgain, nullptr), 0);
}

TEST_F(CategoryMaster, ALanguageCodeNeverChangesTheQuery)
{
    // Put unchanged between the quotes of a query on lang, this text would read as lang 'x' or
    // lang 'FR' and pick the French string. Taken as a plain value it matches no string, so the
    // English fallback answers.
    setLanguageCode("x' or @lang='FR");
    const auto master = readMaster("<view id=\"0\"><category_set><category order=\"1\"><name>n</name><string_set>"
                                   "<string lang=\"FR\"><label>Imprimer</label></string>"
                                   "<string lang=\"EN\"><label>Print</label></string></string_set></category></category_set></view>");
    ASSERT_TRUE(master);
    EXPECT_EQ(master->viewInfoAtId(0)->categoryInfos().first()->label(), "Print");
}
