/*
 * Sets up and clears away what the download tests share, and builds the requests and queues they
 * run against the local server. Files land in a temporary folder, and runToEnd() recognises the
 * end of a batch by the queue being destroyed.
 */
#include "Tests/Download/DownloadFixture.h"

#include "Platform/URLDownload.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

void DownloadFixture::SetUp()
{
    ASSERT_TRUE(m_destination.isValid());
    ASSERT_NE(m_server.port(), 0);
    m_root.write(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist"), systemVersionPlist("10.6.8"));
}

void DownloadFixture::TearDown()
{
    // The access manager outlives the fixture, so a proxy set by one test would otherwise also
    // serve the next.
    platform::URLDownload::networkAccessManager()->setProxy(QNetworkProxy::NoProxy);
    // Pending events are handled here, while the server and the delegate still exist.
    spinEventLoop();
}

QByteArray DownloadFixture::systemVersionPlist(const QByteArray &version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>ProductVersion</key><string>" + version + "</string></dict></plist>\n";
}

QByteArray DownloadFixture::bodyOf(int size, char seed)
{
    QByteArray body(size, Qt::Uninitialized);
    // The bytes repeat every 23 positions: with seed 'a' they run from 'a' to 'w' and start again.
    for (int i = 0; i < size; ++i)
        body[i] = char(seed + i % 23);
    return body;
}

QByteArray DownloadFixture::readFile(const QString &path)
{
    QFile file(path);
    // A file that is missing or cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::shared_ptr<MVURLDownloadRequest> DownloadFixture::request(const QString &path, const QString &filename) const
{
    return MVURLDownloadRequest::initWithURL(m_server.url(path), m_destination.path(), filename);
}

std::shared_ptr<MVURLDownload> DownloadFixture::queueFor(const QStringList &paths, QObject *delegate)
{
    MVURLDownload::Requests requests;
    // Cuts off the leading slash, so "/file" is saved as "file".
    for (const QString &path : paths)
        requests.append(request(path, path.mid(1)));
    return MVURLDownload::initWithRequests(requests, delegate);
}

void DownloadFixture::runToEnd(std::shared_ptr<MVURLDownload> queue)
{
    // The weak pointer expires only when nobody holds the queue, so a caller must not keep a
    // reference of its own or the wait fails.
    const std::weak_ptr<MVURLDownload> weak = queue;
    queue->start();
    queue.reset();
    EXPECT_TRUE(waitFor([&] { return weak.expired(); }))
        << "the batch did not end: " << m_delegate.events.join(", ").toStdString() << " / "
        << m_server.requests().join(", ").toStdString();
}
