/*
 * Builds the surroundings of the news tests and the XML they feed to the news manager. SetUp()
 * points process-wide state (environment variables, user defaults, proxy, clock) at a private
 * folder and a local feed server; TearDown() stops the manager and the server, then puts clock and
 * environment back. The static builders return bytes, which writeCache() places where the manager
 * reads its cache and serve() places in the server's folder.
 */
#include "Tests/News/NewsFixture.h"

#include "Define/KXDefine.h"
#include "Region/KXUserSettingManager.h"
#include "Rss/KXRSSDefine.h"
#include "Rss/KXRSSManager.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Platform/SystemRoot.h"
#include "Platform/URLDownload.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

void NewsFixture::SetUp()
{
    // A temporary folder of this test's own: feed lists have fixed names there.
    m_oldTemporary = qgetenv("TMPDIR");
    const QString temporary = m_root.home() + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    qputenv("TMPDIR", temporary.toUtf8());
    m_serverFolder = m_root.home() + QStringLiteral("/feed-server");
    QDir().mkpath(m_serverFolder);
    m_server.setRootFolder(m_serverFolder);
    qputenv("VANTO_REDIRECT_ORIGIN", m_server.baseURL().toUtf8());
    // Requests to the local server go out directly, even on a machine with a system proxy.
    platform::URLDownload::networkAccessManager()->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    KXUserSettingManager::saveResidenceID(QStringLiteral("US"));
    KXUserSettingManager::saveAreaID(QStringLiteral("EN"));
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(KXRSSEnableFXPPrefKey, true);
    defaults.setBool(KXRSSEnableETCPrefKey, true);
    defaults.setBool(KXUseNetworkService, true);
    defaults.setBool(KXIsRssPrinterPrefKey, true);
    defaults.setObject(KXPrinterDeviceIDPrefKey, QStringLiteral("P-1"));
    defaults.setObject(KXPrinterTypePrefKey, QStringLiteral("SFP"));
    // The expiry cases count from this moment: a period that ends on 19 June is over, one that
    // ends on 21 June is not.
    setNow(QDateTime(QDate(2025, 6, 20), QTime(12, 0), Qt::UTC));
}

void NewsFixture::TearDown()
{
    KXRSSManager::sharedManager()->cancelDownload();
    // Downloads still waiting on the server end, and what lets go of itself later does so.
    m_server.close();
    spinFor(200);
    // The clock function holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    KXRSSManager::setClock(nullptr);
    qunsetenv("VANTO_REDIRECT_ORIGIN");
    // Null means TMPDIR was not set at all; a variable that was set but empty is restored as
    // empty.
    if (m_oldTemporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTemporary);
    platform::URLDownload::networkAccessManager()->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

void NewsFixture::setNow(const QDateTime &now)
{
    m_now = now;
    KXRSSManager::setClock([this] { return m_now; });
}

QByteArray NewsFixture::item(const QByteArray &title, const QByteArray &pubDate, const QByteArray &extras)
{
    QByteArray xml = "<item>";
    // Null and empty differ: QByteArray() leaves the element out, an empty literal writes an empty
    // element. The validity cases use both.
    if (!title.isNull())
        xml += "<title>" + title + "</title>";
    if (!pubDate.isNull())
        xml += "<pubDate>" + pubDate + "</pubDate>";
    // The title goes into the link and the description too, without escaping, so it must be plain
    // text: title "a" gives a link that ends in "/a".
    return xml + "<link>https://example.org/" + title + "</link><description>About " + title + "</description>"
        + extras + "</item>";
}

QByteArray NewsFixture::feed(const QList<FeedItem> &items, const QByteArray &channelTitle)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<rss version=\"2.0\" xmlns:oblx=\"http://morva.example/oblx\"><channel><title>"
        + channelTitle + "</title><link>https://example.org/</link><description>Channel text</description>";
    for (const FeedItem &entry : items)
        xml += item(entry.title, entry.pubDate, entry.extras);
    return xml + "</channel></rss>";
}

QByteArray NewsFixture::feedList(const QByteArray &type, const QList<std::pair<QByteArray, QByteArray>> &sites)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss_inf><type>" + type
        + "</type><revision>3</revision><site_set>";
    for (const auto &[num, address] : sites) {
        const QByteArray dst = address.startsWith('/') ? "{{SERVER}}" + address : address;
        xml += "<site num=\"" + num + "\"><url_set><url><lang_set><lang>default</lang></lang_set><dst>" + dst
            + "</dst></url></url_set></site>";
    }
    return xml + "</site_set></rss_inf>";
}

QString NewsFixture::cacheFile(const QString &type, int site) const
{
    return QDir(platform::SystemRoot::resolve(KXUpdateRSSFeedFilePath))
        .filePath(KXRSSManager::fileNameWithProviderType(type, site));
}

QString NewsFixture::writeCache(const QString &type, int site, const QByteArray &xml) const
{
    const QString path = cacheFile(type, site);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure too. ADD_FAILURE() records it and goes on, because the
    // fatal ASSERT macros cannot stand in a function that returns a value.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

void NewsFixture::serve(const QString &path, const QByteArray &bytes) const
{
    // Joined without a separator, so the path must begin with a slash, as those from listPath()
    // do.
    const QString file = m_serverFolder + path;
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << file.toStdString();
}

QString NewsFixture::listPath(const QString &fileName)
{
    // Fixed text that has to match the residence and area SetUp() stores; change them together.
    return QStringLiteral("/rmds/rz/rzs/rss2/us/en/") + fileName;
}
