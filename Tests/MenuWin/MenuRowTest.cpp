/*
 * Tests one menu row by itself, with no menu window opened. models() makes numbered functions,
 * setButtonModels() puts them on the row's buttons, and shown() reads back what is visible, so
 * each page can be compared with a plain list of IDs. The tests cover the paging limits, what a
 * filled and an emptied button hold, and the news mark, which has to move with its function and
 * not stay on a slot.
 */
#include "Tests/MenuWin/MenuWinFixture.h"

#include "Define/KXDefine.h"
#include "MenuWin/KXMenuButton.h"
#include "MenuWin/KXMenuListViewCtrl.h"
#include "OBLXV2/UI/KXNormalButton.h"

#include <gtest/gtest.h>

using MenuRowTest = MenuWinFixture;

namespace {

// Gives the strings that shown() returns for functions made by models(): ids({1, 2}) is "APP/m1",
// "APP/m2".
QStringList ids(std::initializer_list<int> indexes)
{
    QStringList list;
    for (int i : indexes)
        list.append(QStringLiteral("APP/m%1").arg(i));
    return list;
}

} // namespace

TEST_F(MenuRowTest, PagingMovesOneFunctionAtATimeAndHidesTheEndsTable)
{
    // Start calls nothing on the row; it checks the state that setButtonModels() leaves.
    enum Step { Start, Next, Previous };
    struct Case
    {
        int models;
        Step step;
        QStringList shown;
        bool previousShown;
        bool nextShown;
    };
    // Each table runs its steps in order on one row.
    const QList<QList<Case>> tables = {
        {{7, Start, ids({0, 1, 2, 3, 4}), false, true},
         {7, Previous, ids({0, 1, 2, 3, 4}), false, true},
         {7, Next, ids({1, 2, 3, 4, 5}), true, true},
         {7, Next, ids({2, 3, 4, 5, 6}), true, false},
         {7, Next, ids({2, 3, 4, 5, 6}), true, false},
         {7, Previous, ids({1, 2, 3, 4, 5}), true, true}},
        {{5, Start, ids({0, 1, 2, 3, 4}), false, false}, {5, Next, ids({0, 1, 2, 3, 4}), false, false}},
        {{3, Start, ids({0, 1, 2}), false, false}, {3, Next, ids({0, 1, 2}), false, false}},
        {{0, Start, {}, false, false}, {0, Next, {}, false, false}},
    };
    // Seven models on five slots allow the start indexes 0 to 2. The second Next therefore reaches
    // m2 to m6 and hides the next button, and a third changes nothing. With five models or fewer
    // there is nowhere to page, so both paging buttons stay hidden.
    for (const QList<Case> &table : tables) {
        KXMenuListViewCtrl row;
        // The row is filled once, from the first case; the later cases repeat the count for the
        // trace message.
        row.setButtonModels(models(table.first().models));
        for (int i = 0; i < table.size(); ++i) {
            const Case &c = table.at(i);
            if (c.step == Next)
                row.next();
            else if (c.step == Previous)
                row.previous();
            SCOPED_TRACE(testing::Message() << c.models << " models, step " << i);
            EXPECT_EQ(shown(&row), c.shown);
            EXPECT_EQ(!row.prevButton()->isHidden(), c.previousShown);
            EXPECT_EQ(!row.nextButton()->isHidden(), c.nextShown);
        }
    }
}

TEST_F(MenuRowTest, AFilledButtonCarriesItsModelAndAnEmptyOneNothing)
{
    writeIcon("m0.png");
    QList<KXMenuButtonMdl> list = models(2);
    list[0].iconPath = m_root.path(KXIconPath + QStringLiteral("m0.png"));
    list[0].toolTip = QStringLiteral("Prints a photo");
    // A missing icon file shows the button without an icon.
    list[1].iconPath = m_root.path(KXIconPath + QStringLiteral("gone.png"));
    KXMenuListViewCtrl row;
    QObject target;
    row.setButtonTarget(&target);
    row.setButtonModels(list);

    const KXMenuButton *first = row.buttons().at(0);
    EXPECT_EQ(first->text(), QStringLiteral("Function 0"));
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_EQ(first->buttonToolTip(), QStringLiteral("Prints a photo"));
    EXPECT_EQ(first->toolTip(), QStringLiteral("Prints a photo"));
    EXPECT_EQ(first->action(), QByteArrayLiteral("launch"));
    EXPECT_EQ(first->delegate(), &target);
    // Stops the test on a null menu, because the next line dereferences it.
    ASSERT_TRUE(first->menu());
    EXPECT_EQ(first->menu()->actions().size(), 2);

    const KXMenuButton *second = row.buttons().at(1);
    EXPECT_FALSE(second->isHidden());
    EXPECT_TRUE(second->icon().isNull());
    EXPECT_TRUE(second->toolTip().isEmpty());

    // Paging or a clear empties what a slot showed.
    row.clear();
    // Goes over all slots, including those that two models never filled.
    for (const KXMenuButton *button : row.buttons()) {
        EXPECT_TRUE(button->isHidden());
        EXPECT_TRUE(button->appID().isEmpty());
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_TRUE(button->icon().isNull());
        EXPECT_FALSE(button->menu());
        EXPECT_FALSE(button->delegate());
    }
    EXPECT_EQ(row.startIndex(), 0);
}

TEST_F(MenuRowTest, TheNewsMarkFollowsTheNewsButtonWhenPaging)
{
    m_rss.unread = true;
    KXMenuListViewCtrl row;
    // The news function is at index 5, just behind the first page of 0 to 4, so nothing is marked
    // yet. Start index 1 puts it in slot 4 and start index 2 in slot 3.
    row.setButtonModels(models(7, 5));
    // Collects slot positions, not model indexes.
    const auto marked = [&row] {
        QList<int> marks;
        for (int i = 0; i < row.buttons().size(); ++i) {
            if (row.buttons().at(i)->isNotify())
                marks.append(i);
        }
        return marks;
    };
    EXPECT_TRUE(marked().isEmpty());
    row.next();
    EXPECT_EQ(marked(), QList<int>{4});
    row.next();
    EXPECT_EQ(marked(), QList<int>{3});
    // Takes the mark off the button already on show, without a page change.
    row.notifyRSS(false);
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_TRUE(row.buttons().at(3)->notifyImage().isNull());

    // Without unread news no refill marks it.
    m_rss.unread = false;
    // Going back to start index 1 puts the news function in slot 4 again.
    row.previous();
    EXPECT_TRUE(marked().isEmpty());
}
