/*
 * Tests the order in which the slide show steps through pictures, sources and works, and the data
 * manager that loads the lists behind it. The play-order tests need no files: they move a position
 * over a shape, which holds just the picture count and the source count of the works. The data
 * tests write real lists to disk, load them with a counting delegate, and swap them in with the
 * update calls before asking about positions. The swap has to follow the delegate's reports,
 * because until then the new lists are not complete.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "Others/KXExhiboDefine.h"
#include "Others/KXSystemUtility.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXCacheManager.h"
#include "Viewer/KXLoadImageManager.h"
#include "Viewer/KXPlayOrder.h"
#include "Viewer/KXViewerDataManager.h"

#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>

using namespace exhibo;

namespace {

using P = KXPlayPosition;

TEST(LumoraPlayOrder, Steps)
{
    struct Case
    {
        const char *name;
        KXPlayShape shape;
        bool forward;
        P from;
        P to;
    };
    // Five pictures and three works, which have two, one and three sources.
    const KXPlayShape threeWorks{5, {2, 1, 3}};
    // The numbers after the mode are work index, source index, slide index and succession count.
    // In the first row the count goes from 4 to 5, so the pictures give way to a work: the work
    // index wraps from 2 to 0, while slide index 3 is kept. Once a work has been shown, the next
    // picture follows and the count restarts, as in the step from {1, 0, 4, 5} to {1, 0, 0, 0},
    // where the slide index wraps too.
    const QList<Case> cases{
        {"the fifth picture leaves the pictures", threeWorks, true, {P::PictureMode, 2, 0, 3, 4}, {P::SourceMode, 0, 0, 3, 5}},
        {"a picture", threeWorks, true, {P::PictureMode, 0, 0, 4, 1}, {P::PictureMode, 0, 0, 0, 2}},
        {"a work without sources shows itself", {5, {0}}, true, {P::SourceMode, 0, 0, 1, 5}, {P::WorkMode, 0, 0, 1, 5}},
        {"the next source", threeWorks, true, {P::SourceMode, 2, 1, 1, 5}, {P::SourceMode, 2, 2, 1, 5}},
        {"after the work the next picture", threeWorks, true, {P::WorkMode, 1, 0, 4, 5}, {P::PictureMode, 1, 0, 0, 0}},
        {"works only: the next work", {0, {2, 1}}, true, {P::WorkMode, 1, 0, 0, 0}, {P::SourceMode, 0, 0, 0, 0}},
        {"pictures only: the count stays at 5", {3, {}}, true, {P::PictureMode, 0, 0, 2, 5}, {P::PictureMode, 0, 0, 0, 5}},
        {"back before the pictures: the work before", threeWorks, false, {P::PictureMode, 1, 0, 0, 0}, {P::WorkMode, 1, 0, 4, 5}},
        {"back from the work to its last source", threeWorks, false, {P::WorkMode, 2, 2, 1, 5}, {P::SourceMode, 2, 2, 1, 5}},
        {"back from the first source to the pictures", threeWorks, false, {P::SourceMode, 0, 0, 3, 5}, {P::PictureMode, 2, 0, 3, 4}},
        {"works only: back to the work before", {0, {2, 3}}, false, {P::SourceMode, 0, 0, 0, 0}, {P::WorkMode, 1, 2, 0, 0}},
        {"pictures only: back", {3, {}}, false, {P::PictureMode, 0, 0, 0, 0}, {P::PictureMode, 0, 0, 2, 0}},
        {"another mode stays", threeWorks, true, {7, 1, 1, 1, 1}, {7, 1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        // The step changes the position in place, so the table's entry is copied first.
        P position = c.from;
        if (c.forward)
            KXPlayOrder::increment(&position, c.shape);
        else
            KXPlayOrder::decrement(&position, c.shape);
        EXPECT_EQ(position, c.to) << c.name;
    }
}

// What a position shows, or empty when it shows nothing.
QString shown(const P &p, const KXPlayShape &shape)
{
    // Indexes are checked against the shape, so a position outside it gives an empty text, as does
    // an unknown mode. Examples of results are p2, s2.0 (work 2, source 0) and w1.
    switch (p.playMode) {
    case P::PictureMode:
        return p.slideIndex >= 0 && p.slideIndex < shape.imageCount ? QStringLiteral("p%1").arg(p.slideIndex) : QString();
    case P::SourceMode:
        return p.sourceIndex >= 0 && p.sourceIndex < shape.sourceCount(p.workIndex)
            ? QStringLiteral("s%1.%2").arg(p.workIndex).arg(p.sourceIndex) : QString();
    case P::WorkMode:
        return p.workIndex >= 0 && p.workIndex < shape.workCount() ? QStringLiteral("w%1").arg(p.workIndex) : QString();
    }
    return QString();
}

TEST(LumoraPlayOrder, ForwardThenBackShowsTheSameItem)
{
    // The shapes cover works without sources, no pictures, no works, a single picture, and more
    // pictures than the five that run in succession.
    const QList<KXPlayShape> shapes{{3, {2, 0, 1}}, {0, {1, 2}}, {4, {}}, {1, {3}}, {7, {1, 1, 1, 1}}, {2, {0}}};
    for (const KXPlayShape &shape : shapes) {
        P position;
        QStringList seen;
        for (int step = 0; step < 60; ++step) {
            P there = position;
            KXPlayOrder::increment(&there, shape);
            P back = there;
            KXPlayOrder::decrement(&back, shape);
            // Only the item shown has to survive the round trip, so labels are compared and not
            // whole positions. A position that shows nothing, such as source 0 of a work without
            // sources, is exempt.
            if (!shown(position, shape).isEmpty())
                EXPECT_EQ(shown(back, shape), shown(position, shape)) << shape.imageCount << " step " << step;
            seen.append(shown(position, shape));
            position = there;
        }
        // With no work to go to, the count climbs to 5 and stays there while the pictures go
        // round.
        if (shape.imageCount > 0 && shape.workCount() == 0)
            EXPECT_EQ(position.successionCount, 5);
        // The loop binds references to the list's own elements, so comparing addresses picks out
        // the first shape.
        if (&shape == &shapes.first()) {
            // Five pictures run, then the work index moves from 0 to 1. Work 1 has no sources, so
            // its source position shows nothing and the next step shows the work itself. Five more
            // pictures follow, going on from p2, and then work 2 with its one source.
            EXPECT_EQ(seen.mid(0, 15), (QStringList{"p0", "p1", "p2", "p0", "p1", "", "w1", "p2", "p0", "p1", "p2", "p0",
                                                    "s2.0", "w2", "p1"}));
        }
    }
}

class LumoraViewerData : public LumoraFixture
{
protected:
    void SetUp() override
    {
        LumoraFixture::SetUp();
        writePresentation("~/Pictures", "~/Works");
        // With this preference off the samples would be used in place of the lists written here.
        setPreference(KXAcceptUseUserImagePrefKey, true);
    }
    // Failures are counted like successes, so a load that fails ends the wait at once and the test
    // goes on to its own checks.
    struct Waiter : KXImageListManagerDelegate, KXWorkListManagerDelegate
    {
        void didFinishImageLoading(KXImageListManager *) override { ++images; }
        void didFailImageLoading(KXImageListManager *) override { ++images; }
        void didFinishWorkLoading(KXWorkListManager *) override { ++works; }
        void didFailWorkLoading(KXWorkListManager *) override { ++works; }
        int images = 0;
        int works = 0;
    };
    void loadAndSwap()
    {
        auto waiter = std::make_shared<Waiter>();
        KXViewerDataManager *data = KXViewerDataManager::shareManager();
        data->loadImageListWithDelegate(waiter);
        data->loadWorkListWithDelegate(waiter);
        // Both reports have to be in before the swap. A failed ASSERT leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(spinUntil([&] { return waiter->images == 1 && waiter->works == 1; }));
        data->updateImageList();
        data->updateWorkList();
    }
};

TEST_F(LumoraViewerData, ListsSwapInAndTheLoadWindowKeepsThreeImages)
{
    QStringList infos;
    for (int i = 0; i < 6; ++i)
        infos.append(infoXml(i, "image", writeJpeg(QStringLiteral("~/Pictures/%1.jpg").arg(i), 800, 600)));
    m_root.write("~/Pictures/PictureList.xml", imageListXml(infos).toUtf8());
    const QString work = m_root.write("~/Works/Files/w.dat", "w");
    m_root.write("~/Works/WorkList001.xml",
                 workListXml(work, writePng("~/Works/Files/t.png", 8, 8),
                             {writePng("~/Works/Files/s1.png", 8, 8), writePng("~/Works/Files/s2.png", 8, 8)}, 0, now(), now())
                     .toUtf8());
    // The organiser rebuilt the image list since the cache was made: the old cache goes.
    const QString stale = m_root.write("~/Library/Caches/Morva/ork.morva.Exhibo/caches/99.jpg", "old");
    setPreference(KXIsCreatedImageListPrefKey, true);

    loadAndSwap();
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    EXPECT_FALSE(QFile::exists(stale));
    // The mark is cleared once the old cache has been dropped, so one rebuild is acted on once.
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().boolForKey(KXIsCreatedImageListPrefKey));
    // Six pictures, plus the one work counted as three: its two sources and the work itself.
    EXPECT_EQ(data->allImageCount(), 6 + 3);
    EXPECT_TRUE(data->isExistEnableImage());
    EXPECT_TRUE(data->isExistEnableWorkImage());
    EXPECT_EQ(data->imageListManager()->loadNotificationType(), KXListManager::UpdateNotification);
    EXPECT_TRUE(data->imageListManager()->loadImageManager()->isUseCache());

    // Slide 2 with a succession count of 4 is the last picture before a work, so the window
    // reaches across both lists: pictures 1 and 2, and the first source of work 0.
    const P position{P::PictureMode, 0, 0, 2, 4};
    KXFileInfoList images;
    KXFileInfoList works;
    data->fileInfosAtPosition(position, &images, &works);
    EXPECT_EQ(images.size(), 2); // the current and the previous picture
    ASSERT_EQ(works.size(), 1);  // the next: the work's first source
    EXPECT_EQ(works.first(), data->workListManager()->workFileInfoAtIndex(0)->srcImageInfoAtIndex(0));

    data->updateLoadWithPosition(position);
    // The images are loaded by worker threads, so they have to finish before the records are
    // counted.
    KXWorkerThreads::joinAll();
    int loaded = 0;
    for (const KXFileInfoPtr &picture : data->imageListManager()->fileInfos())
        loaded += picture->imageData().isNull() ? 0 : 1;
    EXPECT_EQ(loaded, 2) << "only the window's pictures keep an image";
    EXPECT_FALSE(works.first()->imageData().isNull());

    data->deleteWorkList();
    EXPECT_EQ(data->workListManager(), nullptr);
    EXPECT_EQ(data->allImageCount(), 6);
    EXPECT_FALSE(data->isExistEnableWorkImage());
    // A count of 4 would lead on to a work if there were one. With the work list deleted, the step
    // has to stay among the pictures.
    KXPlayPosition p{P::PictureMode, 0, 0, 0, 4};
    data->incrementIndex(&p);
    EXPECT_EQ(p.playMode, P::PictureMode) << "no works: pictures only";
}

TEST_F(LumoraViewerData, NothingToShow)
{
    setPreference(KXAcceptUseUserImagePrefKey, false); // the samples, which the organiser does not name
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    auto waiter = std::make_shared<Waiter>();
    data->loadImageListWithDelegate(waiter);
    data->loadWorkListWithDelegate(waiter);
    EXPECT_EQ(data->newWorkListManager(), nullptr) << "nothing to read";
    // Swapping with nothing loaded has to be harmless and leave the count at zero.
    data->updateImageList();
    data->updateWorkList();
    // Leaves time for a late report to arrive. Without it, the zero below would only show that
    // none had come yet.
    spinFor(50);
    EXPECT_EQ(waiter->images + waiter->works, 0);
    EXPECT_EQ(data->allImageCount(), 0);
    EXPECT_FALSE(data->isExistEnableImage());
    // An index past the end and a negative one both have to give null.
    EXPECT_EQ(data->fileInfoAtPosition({P::WorkMode, 5, 0, 0, 0}), nullptr);
    EXPECT_EQ(data->fileInfoAtPosition({P::PictureMode, 0, 0, -1, 0}), nullptr);
}

} // namespace
