/*
 * Runs whole batches against the local test server and compares the messages, the requests and the
 * files left behind with what is expected. A batch makes two passes: it first asks for the length
 * of every file and reports a total, then downloads the files one after another, so a path
 * normally appears twice in the server's list. The cancel tests also watch the queue's lifetime
 * through a weak pointer, because a started queue stays alive without its caller and has to be
 * released once it is done. Messages arrive only while the event loop is turned.
 */
#include "Tests/Download/DownloadFixture.h"

#include "MRZMVURLDownload/MVURLDownloadResponse.h"

#include "Platform/Error.h"
#include "Platform/URLError.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

using Route = TestHttpServer::Route;

namespace {

// With the defaults a 1000-byte body goes out as ten chunks, 20 ms apart, which leaves time to act
// in mid-transfer. A chunkSize of 0 sends the whole body at once.
Route slowRoute(const QByteArray &body, int chunkSize = 100, int delayMs = 20)
{
    Route route;
    route.body = body;
    route.chunkSize = chunkSize;
    route.chunkDelayMs = delayMs;
    return route;
}

} // namespace

using MVURLDownloadTest = DownloadFixture;

TEST_F(MVURLDownloadTest, OneFileWithItsLength)
{
    const QByteArray body = bodyOf(1000);
    m_server.route(QStringLiteral("/a.bin"), slowRoute(body, 250, 10));
    std::shared_ptr<MVURLDownload> queue = queueFor({QStringLiteral("/a.bin")}, &m_delegate);
    ASSERT_TRUE(queue);
    // Taken before the queue is moved away. The queue fills in this same object as it runs, so the
    // length can be read from it afterwards.
    const std::shared_ptr<MVURLDownloadResponse> response = queue->responses().value(0);
    runToEnd(std::move(queue));

    // The body arrives in several chunks, but the delegate merges neighbouring entries of one
    // index into a single "data 0".
    EXPECT_EQ(m_delegate.events, QStringList({"total 1000", "data 0", "finish", "all"}));
    EXPECT_EQ(m_delegate.dataSums[0], 1000u);
    EXPECT_EQ(m_delegate.finishedPaths, QStringList({destinationPath("a.bin")}));
    EXPECT_EQ(readFile(destinationPath("a.bin")), body);
    EXPECT_EQ(response->dataLength(), 1000);
    EXPECT_EQ(response->url(), m_server.url(QStringLiteral("/a.bin")));
    EXPECT_EQ(m_server.requests(), QStringList({"/a.bin", "/a.bin"}));
}

TEST_F(MVURLDownloadTest, MissingLengthGivesUnknownTotalAndAllFilesInOrder)
{
    for (int i = 1; i <= 3; ++i) {
        Route route;
        // The fill letter differs per file ('b', 'c', 'd'), so content saved under the wrong name
        // would be noticed.
        route.body = bodyOf(100 * i, char('a' + i));
        // One file without a length is enough to make the total -1. The other two still report
        // their own 100 and 300.
        route.sendLength = i != 2;
        m_server.route(QStringLiteral("/%1").arg(i), route);
    }
    std::shared_ptr<MVURLDownload> queue = queueFor({"/1", "/2", "/3"}, &m_delegate);
    const auto responses = queue->responses();
    runToEnd(std::move(queue));

    EXPECT_EQ(m_delegate.events,
              QStringList({"total -1", "data 0", "finish", "data 1", "finish", "data 2", "finish", "all"}));
    EXPECT_EQ(m_server.requests(), QStringList({"/1", "/2", "/3", "/1", "/2", "/3"}));
    EXPECT_EQ(responses[0]->dataLength(), 100);
    EXPECT_EQ(responses[1]->dataLength(), -1);
    EXPECT_EQ(responses[2]->dataLength(), 300);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(readFile(destinationPath(QString::number(i))), bodyOf(100 * i, char('a' + i)));
}

TEST_F(MVURLDownloadTest, FailureEndsTheBatchAndRemovesThePartialFile)
{
    m_server.route("/1", slowRoute(bodyOf(1000), 1000, 0));
    Route dropped = slowRoute(bodyOf(1000), 300, 0);
    // The header still promises 1000 bytes, so the length pass counts the file in full and the
    // total is 3000. The connection closes after 300 bytes, which the download pass sees as a lost
    // connection, -1005.
    dropped.dropAfter = 300;
    m_server.route("/2", dropped);
    m_server.route("/3", slowRoute(bodyOf(1000), 1000, 0));
    runToEnd(queueFor({"/1", "/2", "/3"}, &m_delegate));

    EXPECT_EQ(m_delegate.events, QStringList({"total 3000", "data 0", "finish", "data 1", "fail -1005"}));
    EXPECT_EQ(m_delegate.error.domain(), platform::URLErrorDomain);
    EXPECT_EQ(m_delegate.dataSums[1], 300u);
    EXPECT_EQ(m_delegate.dataSums[2], 0u);
    // "/3" appears once, from the length pass, because the failure of "/2" ends the batch before
    // its download.
    EXPECT_EQ(m_server.requests(), QStringList({"/1", "/2", "/3", "/1", "/2"}));
    EXPECT_EQ(readFile(destinationPath("1")), bodyOf(1000));
    EXPECT_FALSE(QFileInfo::exists(destinationPath("2")));
    EXPECT_FALSE(QFileInfo::exists(destinationPath("3")));
}

TEST_F(MVURLDownloadTest, CancelInAChunkStopsEverythingAndFreesTheQueueAfterTheLoopTurns)
{
    m_server.route("/a", slowRoute(bodyOf(1000)));
    std::shared_ptr<MVURLDownload> queue = queueFor({"/a"}, &m_delegate);
    std::weak_ptr<MVURLDownload> weak = queue;
    bool aliveInCallback = false;
    m_delegate.onData = [&](MVURLDownload *running, int) {
        running->cancel();
        // Drops the test's own reference while the queue is still calling. The weak pointer shows
        // that something else keeps the queue alive until the callback has returned.
        queue.reset();
        aliveInCallback = !weak.expired();
    };
    queue->start();
    ASSERT_TRUE(waitFor([&] { return weak.expired(); }));
    // The condition never holds, so this just turns the loop for 200 ms and gives any late message
    // the chance to show up.
    waitFor([] { return false; }, 200);

    EXPECT_TRUE(aliveInCallback);
    EXPECT_EQ(m_delegate.events, QStringList({"total 1000", "data 0"}));
    EXPECT_FALSE(QFileInfo::exists(destinationPath("a")));
    EXPECT_EQ(m_server.count("/a"), 2);
}

TEST_F(MVURLDownloadTest, CancelInTheLengthPassEndsWhenTheRunningHeadArrives)
{
    m_server.route("/1", slowRoute(bodyOf(100)));
    m_server.route("/2", slowRoute(bodyOf(100)));
    std::shared_ptr<MVURLDownload> queue = queueFor({"/1", "/2"}, &m_delegate);
    const std::weak_ptr<MVURLDownload> weak = queue;
    queue->start();
    // No event has been handled since start, so the cancel comes before the first answer. The
    // queue outlives the reset below, lets that request end, and never asks for "/2".
    queue->cancel();
    queue.reset();
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(waitFor([&] { return weak.expired(); }));
    waitFor([] { return false; }, 200);

    EXPECT_TRUE(m_delegate.events.isEmpty());
    EXPECT_EQ(m_server.requests(), QStringList({"/1"}));
    EXPECT_FALSE(QFileInfo::exists(destinationPath("1")));
}

TEST_F(MVURLDownloadTest, CancelBeforeStartAndEmptyBatchSendNothing)
{
    m_server.route("/1", slowRoute(bodyOf(100)));
    std::shared_ptr<MVURLDownload> cancelled = queueFor({"/1"}, &m_delegate);
    std::shared_ptr<MVURLDownload> empty = MVURLDownload::initWithRequests({}, &m_delegate);
    ASSERT_TRUE(empty);
    // An empty batch has a known total of 0, unlike a batch not yet asked about, which has -1.
    EXPECT_EQ(empty->totalDataLength(), 0);
    cancelled->cancel();
    const std::weak_ptr<MVURLDownload> weakCancelled = cancelled;
    const std::weak_ptr<MVURLDownload> weakEmpty = empty;
    // Goes through pointers because copies in the list would hold references of their own, and
    // reset would not release the queues.
    for (std::shared_ptr<MVURLDownload> *queue : {&cancelled, &empty}) {
        (*queue)->start();
        queue->reset();
    }
    // Still held until the event loop turns.
    EXPECT_FALSE(weakCancelled.expired());
    EXPECT_FALSE(weakEmpty.expired());
    spinEventLoop();
    EXPECT_TRUE(weakCancelled.expired());
    EXPECT_TRUE(weakEmpty.expired());
    waitFor([] { return false; }, 100);
    EXPECT_TRUE(m_delegate.events.isEmpty());
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(MVURLDownloadTest, SuggestedNameStaysInsideTheFolderAndReplacesAFile)
{
    Route route = slowRoute("new content", 0, 0);
    route.contentDisposition = "attachment; filename=\"../x\"";
    m_server.route("/dl", route);
    QFile old(destinationPath("x"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Its 26 bytes are more than the 11 that replace them, so a file that was overwritten but not
    // cut to length would keep an old tail.
    old.write("old content that is longer");
    old.close();

    // The null file name makes the queue use the one the server suggests, which is reduced from
    // "../x" to "x".
    runToEnd(MVURLDownload::initWithRequests({request("/dl", QString())}, &m_delegate));

    EXPECT_EQ(m_delegate.finishedPaths, QStringList({destinationPath("x")}));
    EXPECT_EQ(readFile(destinationPath("x")), "new content");
    EXPECT_FALSE(QFileInfo::exists(m_destination.path() + "/../x"));
}

TEST_F(MVURLDownloadTest, RedirectsAreFollowed)
{
    Route moved;
    moved.status = 302;
    moved.body = "moved";
    moved.location = "/new";
    m_server.route("/old", moved);
    m_server.route("/new", slowRoute(bodyOf(400), 0, 0));
    runToEnd(queueFor({"/old"}, &m_delegate));
    // The total is the 400 bytes of the final response, not the 5 of the redirect's own body. Both
    // passes follow the redirect, and the file keeps the name asked for, "old".
    EXPECT_EQ(m_delegate.events, QStringList({"total 400", "data 0", "finish", "all"}));
    EXPECT_EQ(readFile(destinationPath("old")), bodyOf(400));
    EXPECT_EQ(m_server.requests(), QStringList({"/old", "/new", "/old", "/new"}));
}

TEST_F(MVURLDownloadTest, DestroyedDelegateHearsNothingAndTheBatchRunsOn)
{
    m_server.route("/a", slowRoute(bodyOf(500)));
    auto *delegate = new RecordingDelegate;
    // deleteLater and not delete, because this function is stored in the delegate and still
    // running. The object goes when the loop next handles deferred deletions, between the total
    // and the end of the batch.
    delegate->onTotal = [delegate](MVURLDownload *) { delegate->deleteLater(); };
    std::shared_ptr<MVURLDownload> queue = queueFor({"/a"}, delegate);
    runToEnd(std::move(queue));
    EXPECT_EQ(readFile(destinationPath("a")), bodyOf(500));
}

TEST_F(MVURLDownloadTest, DelegateWithoutMessagesRunsSilentlyAndRefusesChallenges)
{
    // A plain QObject that implements none of the delegate's messages.
    QObject silent;
    m_server.route("/a", slowRoute(bodyOf(200)));
    Route guarded = slowRoute(bodyOf(200));
    guarded.basicAuth = "user:secret";
    m_server.route("/guarded", guarded);
    runToEnd(queueFor({"/a"}, &silent));
    runToEnd(queueFor({"/guarded"}, &silent));
    EXPECT_EQ(readFile(destinationPath("a")), bodyOf(200));
    EXPECT_FALSE(QFileInfo::exists(destinationPath("guarded")));
    // A single 401 means that the refused challenge was not tried again and that the download pass
    // never began.
    EXPECT_EQ(m_server.challenges(), 1);
}

TEST_F(MVURLDownloadTest, RequestsAndQueuesThatCannotBeMade)
{
    EXPECT_FALSE(MVURLDownloadRequest::initWithURL(QUrl(), m_destination.path()));
    EXPECT_FALSE(MVURLDownloadRequest::initWithURL(m_server.url("/a"), QString()));
    const auto request = MVURLDownloadRequest::initWithURL(m_server.url("/a"), "/tmp/folder");
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->filename().isNull());
    EXPECT_EQ(request->destination(), "/tmp/folder");
    // One null request makes the whole queue null; it is not skipped.
    EXPECT_FALSE(MVURLDownload::initWithRequests({request, nullptr}, &m_delegate));

    const auto queue = MVURLDownload::initWithRequests({request}, &m_delegate);
    ASSERT_TRUE(queue);
    // Before the queue starts, -2 stands for a length not asked for yet, as opposed to -1 for one
    // the server did not give.
    EXPECT_EQ(queue->responses().value(0)->dataLength(), -2);
    EXPECT_TRUE(queue->responses().value(0)->destinationPath().isNull());
    EXPECT_EQ(queue->totalDataLength(), -1);
}

// A redirect status without a Location is the final response: its body is the file.
TEST_F(MVURLDownloadTest, ARedirectWithoutALocationIsTheFinalResponse)
{
    Route found;
    // With location left empty the server sends no Location header. The 19 below is the length of
    // this body.
    found.status = 302;
    found.body = "the body of the 302";
    m_server.route("/moved", found);
    runToEnd(queueFor({"/moved"}, &m_delegate));
    EXPECT_EQ(m_delegate.events, QStringList({"total 19", "data 0", "finish", "all"}));
    EXPECT_EQ(readFile(destinationPath("moved")), "the body of the 302");
}

// A suggested name longer than a file name may be is shortened, and the queue goes on.
TEST_F(MVURLDownloadTest, ATooLongSuggestedNameDownloadsUnderAShortenedName)
{
    Route route = slowRoute("first", 0, 0);
    // The name has 148 characters of 2 bytes and "x.xml", 301 bytes in all, while common file
    // systems allow 255. Keeping ".xml" leaves 251 bytes, room for 125 whole characters, so the
    // result is 254 bytes long.
    route.contentDisposition = "attachment; filename*=UTF-8''" + QByteArray("%C3%A9").repeated(148) + "x.xml";
    m_server.route("/long", route);
    m_server.route("/next", slowRoute("second", 0, 0));
    runToEnd(MVURLDownload::initWithRequests({request("/long", QString()), request("/next", "next")}, &m_delegate));

    ASSERT_EQ(m_delegate.finishedPaths.size(), 2) << m_delegate.events.join(", ").toStdString();
    const QString name = QFileInfo(m_delegate.finishedPaths.first()).fileName();
    EXPECT_EQ(name, QString(125, QChar(0xE9)) + ".xml");
    EXPECT_EQ(readFile(m_delegate.finishedPaths.first()), "first");
    EXPECT_EQ(readFile(destinationPath("next")), "second");
}

TEST_F(MVURLDownloadTest, ACancelInTheFirstFilesFinishStopsTheBatch)
{
    m_server.route("/1", slowRoute(bodyOf(100), 0, 0));
    m_server.route("/2", slowRoute(bodyOf(100), 0, 0));
    // The cancel comes between two files, when no transfer is running that it could stop, so the
    // queue has to check for it before it goes on to the next one.
    m_delegate.onFinish = [](MVURLDownload *queue) { queue->cancel(); };
    std::shared_ptr<MVURLDownload> queue = queueFor({"/1", "/2"}, &m_delegate);
    std::weak_ptr<MVURLDownload> weak = queue;
    queue->start();
    queue.reset();
    ASSERT_TRUE(waitFor([&] { return weak.expired(); }));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(m_delegate.events, QStringList({"total 200", "data 0", "finish"}));
    EXPECT_EQ(m_server.count("/2"), 1) << "the second file is never requested in the download pass";
}
