/*
 * Tests how picture lists and work lists are read from XML, filtered, ordered and paged. A test
 * writes list files under the private root, lets a manager read them and waits for the delegate's
 * first event; after that the manager's results can be queried. Entries whose files are missing or
 * whose paths are not allowed drop out, and a read that leaves nothing counts as a failure. The
 * sort and age rules are tested directly on works built in memory, without reading a list.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "Others/KXExhiboDefine.h"
#include "Viewer/KXCacheManager.h"
#include "Viewer/KXImageListManager.h"
#include "Viewer/KXListSort.h"
#include "Viewer/KXLoadImageManager.h"
#include "Viewer/KXWorkListManager.h"

#include <QDir>

using namespace exhibo;

namespace {

// Records the notifications, and on which thread they came.
struct ListDelegate : KXImageListManagerDelegate, KXWorkListManagerDelegate
{
    void didFinishImageLoading(KXImageListManager *) override { note("image"); }
    void didFailImageLoading(KXImageListManager *) override { note("image failed"); }
    void didFinishWorkLoading(KXWorkListManager *) override { note("work"); }
    void didFailWorkLoading(KXWorkListManager *) override { note("work failed"); }
    void note(const QString &what)
    {
        events.append(what);
        // Stays false once a single notification has come from another thread.
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    QStringList events;
    bool onMainThread = true;
};

class LumoraLists : public LumoraFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first: its reset would otherwise come after the presentation
        // written here.
        LumoraFixture::SetUp();
        m_delegate = std::make_shared<ListDelegate>();
        m_pictures = m_root.path("~/Pictures");
        m_works = m_root.path("~/Works");
        // The work folder must exist even for the test that leaves it empty. The picture folder is
        // only named here.
        QDir().mkpath(m_works);
        writePresentation(m_pictures, m_works);
    }

    // A work list file in the work folder naming existing files; answers the work file's path.
    QString writeWork(const QString &fileName, int priority = 0, const QDateTime &created = QDateTime(),
                      const QDateTime &month = QDateTime(), int sources = 1)
    {
        // The files of a work go into a subfolder, so that the work folder itself holds list files
        // only. Their names start with the list's base name, which keeps works apart.
        const QString base = QStringLiteral("~/Works/Files/") + QFileInfo(fileName).completeBaseName();
        // The content does not matter: a work's own file is only expected to exist.
        const QString work = m_root.write(base + "_work.png", "w");
        const QString thumbnail = writePng(base + "_thumb.png", 8, 8);
        QStringList sourcePaths;
        for (int i = 0; i < sources; ++i)
            sourcePaths.append(writePng(base + QStringLiteral("_src%1.png").arg(i), 8, 8));
        m_root.write("~/Works/" + fileName, workListXml(work, thumbnail, sourcePaths, priority, created, month).toUtf8());
        return work;
    }

    // Returns after the first event, whether success or failure, so the caller has to check which
    // one came. The event list must be empty beforehand, or the wait ends at once.
    std::shared_ptr<KXWorkListManager> readWorks()
    {
        auto manager = KXWorkListManager::create();
        manager->setDelegate(m_delegate);
        manager->read(m_works);
        // An ASSERT would not compile here, as it returns without a value; a timeout is noted and
        // the test goes on.
        EXPECT_TRUE(spinUntil([&] { return !m_delegate->events.isEmpty(); }));
        return manager;
    }

    std::shared_ptr<ListDelegate> m_delegate;
    QString m_pictures;
    QString m_works;
};

TEST_F(LumoraLists, ImageListKeepsExistingPicturesInDisplayOrder)
{
    const QString a = writePng("~/Pictures/a.png", 8, 8);
    const QString b = writePng("~/Pictures/b.png", 8, 8);
    // Only a and b should remain. The others name a missing file, a folder, a relative path and
    // nothing at all. The folder has order 0, so it would come first if it were let through.
    const QString list = m_root.write("~/Pictures/PictureList.xml", imageListXml({
        infoXml(3, "image", a), infoXml(1, "image", b), infoXml(2, "image", m_pictures + "/missing.png"),
        infoXml(0, "image", m_pictures), infoXml(4, "image", "relative.png"), infoXml(5, "image", ""),
    }).toUtf8());

    auto manager = KXImageListManager::create();
    manager->setDelegate(m_delegate);
    manager->read(list);
    ASSERT_TRUE(spinUntil([&] { return !m_delegate->events.isEmpty(); }));
    EXPECT_EQ(m_delegate->events, QStringList{"image"});
    EXPECT_TRUE(m_delegate->onMainThread);
    ASSERT_EQ(manager->imageCount(), 2);
    EXPECT_EQ(manager->fileInfoAtIndex(0)->filePath(), b);
    EXPECT_EQ(manager->fileInfoAtIndex(1)->filePath(), a);
    EXPECT_EQ(manager->fileInfoAtIndex(0)->launchOption(), "-f=\"PV\" -o=\"%OptionFilePath%\"");
    // An index past the end or below zero gives null and not a wrapped entry, although the show
    // itself is cyclic.
    EXPECT_EQ(manager->fileInfoAtIndex(2), nullptr);
    EXPECT_EQ(manager->fileInfoAtIndex(-1), nullptr);
    // The creation time that imageListXml writes into each list.
    EXPECT_EQ(manager->formInfo().createTime(), QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    EXPECT_FALSE(manager->isSample());
    // Both ends of the cyclic show were loaded for the first notification.
    EXPECT_EQ(manager->fileInfoAtIndex(0)->imageLoadResult(), KXFileInfo::Loaded);
    EXPECT_EQ(manager->fileInfoAtIndex(1)->imageLoadResult(), KXFileInfo::Loaded);
}

TEST_F(LumoraLists, ImageListFailures)
{
    const QList<std::pair<QString, QByteArray>> cases{
        {"missing", QByteArray()},
        {"not XML", "not xml <"},
        {"other root", "<workList/>"},
        {"not UTF-8", "<imageList><info type=\"image\"><originalPath>\xFF</originalPath></info></imageList>"},
        {"no picture exists", imageListXml({infoXml(1, "image", "/nowhere.png")}).toUtf8()},
    };
    for (const auto &[name, bytes] : cases) {
        // The delegate is shared by all cases; without clearing, the wait below would end on the
        // previous event.
        m_delegate->events.clear();
        // A null byte array means that no file is written, so the path leads nowhere.
        const QString path = bytes.isNull() ? m_pictures + "/none.xml" : m_root.write("~/Pictures/" + name + ".xml", bytes);
        auto manager = KXImageListManager::create();
        manager->setDelegate(m_delegate);
        manager->read(path);
        ASSERT_TRUE(spinUntil([&] { return !m_delegate->events.isEmpty(); })) << qPrintable(name);
        EXPECT_EQ(m_delegate->events, QStringList{"image failed"}) << qPrintable(name);
    }
}

TEST_F(LumoraLists, ListPathsLumoraMayUse)
{
    struct Case
    {
        const char *path;
        bool sample;
        const char *folder;
        QString expected;
    };
    // An ordinary list needs absolute paths, which come back cleaned. A sample list needs relative
    // ones, which are joined to the sample folder and must stay inside it. "a/../../S2/b.jpg" in
    // "/S" cleans to "/S2/b.jpg": it begins with the same characters but is another folder, so
    // comparing the bare prefix is not enough.
    const QList<Case> cases{
        {"/Users/a/b/../c.jpg", false, nullptr, "/Users/a/c.jpg"},
        {"relative.jpg", false, nullptr, QString()},
        {":elative.jpg", false, nullptr, QString()}, // a Qt resource path, once taken as absolute
        {":/image.png", false, nullptr, QString()},
        {"", false, nullptr, QString()},
        {"a/b.jpg", true, "/S", "/S/a/b.jpg"},
        {"../b.jpg", true, "/S", QString()},
        {"a/../../S2/b.jpg", true, "/S", QString()},
        {"/abs.jpg", true, "/S", QString()},
        {":x.jpg", true, "/S", QString()},
        {"a.jpg", true, "", QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KXFileInfo::resolvePath(c.path, c.sample, c.folder ? QString(c.folder) : QString()), c.expected) << c.path;
    }
    // The fuzzer's input that found the resource path.
    QFile crash(QStringLiteral(VANTO_SOURCE_DIR "/Tests/Fuzz/LumoraImageList/crashes/resource-path.xml"));
    ASSERT_TRUE(crash.open(QIODevice::ReadOnly));
    KXListFormInfo form;
    bool sample = false;
    KXFileInfoList records;
    // Parsing succeeds although the paths are refused: a bad path costs the record its path and
    // does not make the list invalid.
    ASSERT_TRUE(KXImageListManager::parse(crash.readAll(), &form, &sample, &records));
    for (const KXFileInfoPtr &record : records)
        EXPECT_TRUE(record->filePath().isNull()) << qPrintable(record->filePath());
}

TEST_F(LumoraLists, WorkListFileNamesThatCount)
{
    struct Case
    {
        const char *name;
        bool counts;
    };
    // A name counts with exactly 15 characters, the given prefix and a lower-case ".xml". The
    // characters in between need not be digits, as the last case shows.
    for (const Case &c : {Case{"WorkList001.xml", true}, Case{"WorkList01.xml", false}, Case{"WorkList0001.xml", false},
                          Case{"WorkList001.XML", false}, Case{"WorkLisx001.xml", false}, Case{"WorkListABC.xml", true}}) {
        EXPECT_EQ(KXWorkListManager::isWorkListFileName(c.name, "WorkList"), c.counts) << c.name;
    }
}

TEST_F(LumoraLists, WorkFolderKeepsExistingWorksOfCountingFiles)
{
    const QString kept = writeWork("WorkList001.xml");
    writeWork("WorkList01.xml");  // 14 characters
    writeWork("WorkList0001.xml"); // 16 characters
    writeWork("WorkList002.XML");
    // Has the right length of 15 characters, so only its prefix rules it out.
    writeWork("Other_List3.xml");
    QDir().mkpath(m_works + "/WorkList004.xml"); // a folder
    writeWork("WorkList005.xml");
    // One missing source drops the whole work, not just that source.
    QFile::remove(m_root.path("~/Works/Files/WorkList005_src0.png")); // a missing source
    // Broken XML is skipped like any other unusable file and does not make the folder fail.
    m_root.write("~/Works/WorkList006.xml", "<workList><broken>");

    const auto manager = readWorks();
    EXPECT_EQ(m_delegate->events, QStringList{"work"});
    ASSERT_EQ(manager->workFileInfoCount(), 1);
    const KXWorkFileInfoPtr work = manager->workFileInfoAtIndex(0);
    EXPECT_EQ(work->originalPath(), kept);
    EXPECT_EQ(work->workFileInfo()->filePath(), m_root.path("~/Works/Files/WorkList001_thumb.png"));
    EXPECT_EQ(work->listFilePath(), m_works + "/WorkList001.xml");
    // Sources carry the base name of their list file as parent, which the cache uses in its file
    // names.
    EXPECT_EQ(work->srcImageInfoAtIndex(0)->parentInfo(), "WorkList001");
    EXPECT_EQ(work->personNameList(), QStringList{"Ann"}) << "empty names are skipped";
    EXPECT_EQ(manager->sourceFileInfoCount(0), 1);
    EXPECT_EQ(manager->sourceFileInfoCount(1), 0);
    EXPECT_EQ(manager->workFileIndexWithFileInfo(work->workFileInfo()), 0);
    // The lookup goes by the work's own record; one of its sources is not found, even though it
    // belongs to the work.
    EXPECT_EQ(manager->workFileIndexWithFileInfo(work->srcImageInfoAtIndex(0)), KXWorkListManager::NotFound);
}

TEST_F(LumoraLists, AtMostFourHundredWorksWithTheGreatestNames)
{
    for (int n = 0; n < 450; ++n)
        writeWork(QStringLiteral("WorkList%1.xml").arg(n, 3, 10, QLatin1Char('0')), n, now(), now(), 0);
    const auto manager = readWorks();
    const KXWorkFileInfoList all = manager->originalWorkFileInfoList();
    ASSERT_EQ(all.size(), 400);
    // The greatest name comes first. Of 000 to 449 the upper 400 remain, which ends at 050.
    EXPECT_EQ(QFileInfo(all.first()->listFilePath()).fileName(), "WorkList449.xml");
    EXPECT_EQ(QFileInfo(all.last()->listFilePath()).fileName(), "WorkList050.xml");
    EXPECT_EQ(manager->workFileInfoCount(), 120) << "the slide show keeps 20 recent and 100 by priority";
}

TEST_F(LumoraLists, EmptyWorkFolderFails)
{
    // The folder exists but holds no list, and this is reported as a failure, not as an empty
    // success.
    readWorks();
    EXPECT_EQ(m_delegate->events, QStringList{"work failed"});
}

TEST_F(LumoraLists, SampleWorksJoinTheirPathsToTheSampleFolder)
{
    const QString samples = m_root.path("/Library/Fernly/Samples");
    writePresentation(m_pictures, m_works, "/Library/Fernly/Samples");
    writePng("/Library/Fernly/Samples/thumb.png", 8, 8);
    writePng("/Library/Fernly/Samples/src.png", 8, 8);
    m_root.write("/Library/Fernly/Samples/work.png", "w");
    m_root.write("/Library/Fernly/x.png", "w");
    // The prefix has nine characters here, so two more are enough to reach the length of 15.
    m_root.write("/Library/Fernly/Samples/SampleWor01.xml",
                 workListXml("work.png", "thumb.png", {"src.png"}, 0, {}, {}, true).toUtf8());
    // The file outside the folder does exist, so the work can only drop out because of its path.
    m_root.write("/Library/Fernly/Samples/SampleWor02.xml",
                 workListXml("../x.png", "thumb.png", {}, 0, {}, {}, true).toUtf8());

    auto manager = KXWorkListManager::create();
    // Set before reading, since it decides how the paths in the lists are resolved.
    manager->setIsSample(true);
    manager->setDelegate(m_delegate);
    manager->read(samples);
    ASSERT_TRUE(spinUntil([&] { return !m_delegate->events.isEmpty(); }));
    ASSERT_EQ(manager->workFileInfoCount(), 1) << "a path leading out of the sample folder is dropped";
    EXPECT_EQ(manager->workFileInfoAtIndex(0)->originalPath(), samples + "/work.png");
    EXPECT_EQ(manager->workFileInfoAtIndex(0)->srcImageInfoAtIndex(0)->filePath(), samples + "/src.png");

    writePresentation(m_pictures, m_works); // no sample folder: every work is dropped
    m_delegate->events.clear();
    manager = KXWorkListManager::create();
    manager->setIsSample(true);
    manager->setDelegate(m_delegate);
    manager->read(samples);
    ASSERT_TRUE(spinUntil([&] { return !m_delegate->events.isEmpty(); }));
    EXPECT_EQ(m_delegate->events, QStringList{"work failed"});
}

// Makes a work that exists only in memory. The display order serves as its identity, so that ids()
// can show a resulting order as plain numbers.
KXWorkFileInfoPtr work(int id, int priority, const QDateTime &created)
{
    auto own = std::make_shared<KXFileInfo>();
    own->setOrder(id);
    KXWorkFileInfoPtr w = KXWorkFileInfo::make(own, {}, "/w");
    w->setPriority(priority);
    KXListFormInfo form;
    form.setCreateTime(created);
    w->setFormInfo(form);
    return w;
}

QList<int> ids(const KXWorkFileInfoList &works)
{
    QList<int> list;
    for (const KXWorkFileInfoPtr &w : works)
        list.append(w->workFileInfo()->order());
    return list;
}

TEST_F(LumoraLists, SlideShowOrderOfTheWorks)
{
    // 25 recent works (ids 0-24, newer with lower id) and 150 older ones; priorities descend with id.
    KXWorkFileInfoList works;
    for (int id = 0; id < 175; ++id) {
        // The recent works lie one minute apart, id 0 being one minute old and id 24 twenty-five.
        // The older ones start at 55 days.
        const QDateTime created = id < 25 ? now().addSecs(-60 * (id + 1)) : now().addDays(-30 - id);
        works.append(work(id, 1000 - id, created));
    }
    // The input is turned round so that the expected order cannot come from simply leaving it as
    // it was.
    std::reverse(works.begin(), works.end());
    const KXWorkFileInfoList order = KXWorkListManager::slideShowOrder(works, false, now());
    ASSERT_EQ(order.size(), 120);
    QList<int> expected;
    // The 20 newest come first whatever their priority.
    for (int id = 0; id < 20; ++id)
        expected.append(id);
    // The smallest priority number goes first: id 174 has 826. The 100 places end with id 75 at
    // 925, so ids 20 to 24, with 976 to 980, no longer fit in.
    for (int id = 174; id > 74; --id) // the other 5 recent ones and the 150 older ones, by priority
        expected.append(id);
    EXPECT_EQ(ids(order), expected);

    struct Case
    {
        const char *name;
        KXWorkFileInfoList works;
        bool sample;
        QList<int> expected;
    };
    // The limit is 20 × 86400 = 1728000 seconds. In the first case work 2 is recent and leads;
    // works 1 and 3 are past the limit and follow by priority, 0 before 5. In the last case works
    // 1 and 3 share priority 2 and keep their input order.
    const QList<Case> cases{
        {"20 days and 1 s ago is not recent, nor what follows it",
         {work(1, 5, now().addSecs(-1728001)), work(2, 1, now().addSecs(-100)), work(3, 0, now().addSecs(-1728002))},
         false, {2, 3, 1}},
        {"exactly 20 days ago is recent", {work(1, 9, now().addSecs(-1728000)), work(2, 1, now().addDays(-40))}, false, {1, 2}},
        {"no creation time comes last and counts as recent", {work(1, 9, QDateTime()), work(2, 1, now().addDays(-1))}, false, {2, 1}},
        {"a sample by priority, stable", {work(1, 2, now()), work(2, 1, now()), work(3, 2, now().addDays(-1))}, true, {2, 1, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(KXWorkListManager::slideShowOrder(c.works, c.sample, now())), c.expected) << c.name;
}

TEST_F(LumoraLists, YearsAndPagesOfTheListViewer)
{
    for (int n = 0; n < 10; ++n)
        writeWork(QStringLiteral("WorkList%1.xml").arg(n, 3, 10, QLatin1Char('0')), 0, now(),
                  QDateTime(QDate(n < 9 ? 2024 : 2022, 1 + n, 1), QTime(12, 0), Qt::UTC));
    const auto manager = readWorks();
    // Switches the manager from the slide show's selection to the list viewer's before the years
    // are asked for.
    manager->changeWorkFileInfoListForListView();
    EXPECT_EQ(manager->workFileInfoYears(), (QList<int>{2022, 2024}));
    const KXWorkFileInfoList of2024 = manager->workFilesWithYearNumber(2024);
    ASSERT_EQ(of2024.size(), 9);
    EXPECT_EQ(of2024.first()->monthString(), "2024/01");
    // The second argument is the index of the first work and not a page number. With nine works
    // and eight to a page, index 0 gives eight, index 8 the last one and index 9 none.
    EXPECT_EQ(manager->workFilesWithYearNumber(2024, 0).size(), 8);
    EXPECT_EQ(manager->workFilesWithYearNumber(2024, 8).size(), 1);
    EXPECT_TRUE(manager->workFilesWithYearNumber(2024, 9).isEmpty());
    EXPECT_TRUE(manager->workFilesWithYearNumber(2023, 0).isEmpty());
}

TEST_F(LumoraLists, SurveyAgeBands)
{
    // The steps of whole months are taken in local time and not in the clock's UTC.
    const QDateTime local = now().toLocalTime();
    // The number is the expected band. A limit belongs to the younger side: exactly one month is
    // still band 0 and a second more is band 1, and likewise exactly 60 months is band 4 and a
    // second more is band 5.
    const QList<std::pair<QDateTime, int>> cases{
        {local, 0}, {local.addMonths(-1), 0}, {local.addMonths(-1).addSecs(-1), 1}, {local.addMonths(-6), 1},
        {local.addMonths(-12), 2}, {local.addMonths(-36), 3}, {local.addMonths(-48), 4}, {local.addMonths(-60), 4},
        {local.addMonths(-60).addSecs(-1), 5},
    };
    KXWorkFileInfoList works;
    std::array<int, 6> expected{};
    for (const auto &[month, index] : cases) {
        const QString base = QStringLiteral("~/W/%1").arg(works.size());
        auto own = std::make_shared<KXFileInfo>();
        own->setFilePath(writePng(base + "_t.png", 2, 2));
        KXWorkFileInfoPtr w = KXWorkFileInfo::make(own, {}, m_root.write(base + "_w", "w"));
        w->setMonth(month);
        works.append(w);
        // Adds up to 2, 2, 1, 1, 2 and 1 works for the six bands.
        ++expected[size_t(index)];
    }
    EXPECT_EQ(KXWorkListManager::surveyAgeCounts(works, now()), expected);
}

// Needs no files, clock or managers, so it runs without the fixture.
TEST(LumoraSort, ComparatorsPutMissingValuesLast)
{
    // Words sort in descending order. Equal values must give false in both directions, as
    // std::sort requires of its comparator, and so must two missing ones.
    EXPECT_TRUE(KXListSort::sortForWord("b", "a"));
    EXPECT_FALSE(KXListSort::sortForWord("a", "a"));
    EXPECT_TRUE(KXListSort::sortForWord("a", QString()));
    EXPECT_FALSE(KXListSort::sortForWord(QString(), "a"));
    EXPECT_FALSE(KXListSort::sortForWord(QString(), QString()));
    const auto dated = [](const QDateTime &t) { return work(0, 0, t); };
    const QDateTime t = QDateTime::currentDateTimeUtc();
    // The newer of two works comes first, and one without a creation time goes behind any dated
    // one.
    EXPECT_TRUE(KXListSort::sortForCreateTime(dated(t), dated(t.addSecs(-1))));
    EXPECT_TRUE(KXListSort::sortForCreateTime(dated(t), dated(QDateTime())));
    EXPECT_FALSE(KXListSort::sortForCreateTime(dated(QDateTime()), dated(t)));
    EXPECT_FALSE(KXListSort::sortForCreateTime(dated(QDateTime()), dated(QDateTime())));
}

} // namespace
