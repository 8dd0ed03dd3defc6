#pragma once

#include "Outside/FeedServer/FeedServer.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One news item of a feed fixture; the extras are raw XML inside <item>.
struct FeedItem
{
    FeedItem(const QByteArray &title, const QByteArray &pubDate, const QByteArray &extras = {})
        : title(title), pubDate(pubDate), extras(extras)
    {
    }

    QByteArray title;
    QByteArray pubDate;
    QByteArray extras;
};

// A private root and home, the user's region and devices, a feed server on 127.0.0.1 that the
// news manager is pointed at, and a fixed clock.
class NewsFixture : public ::testing::Test
{
public:
    static QByteArray feed(const QList<FeedItem> &items, const QByteArray &channelTitle = "Channel");
    static QByteArray item(const QByteArray &title, const QByteArray &pubDate, const QByteArray &extras = {});
    // A feed list of a kind whose sites are "num -> feed address" (addresses on the server when
    // they start with "/").
    static QByteArray feedList(const QByteArray &type, const QList<std::pair<QByteArray, QByteArray>> &sites);

protected:
    void SetUp() override;
    void TearDown() override;

    // The cached feed of a site, as a finished run leaves it.
    QString writeCache(const QString &type, int site, const QByteArray &xml) const;
    QString cacheFile(const QString &type, int site) const;
    // A file the server serves at a path.
    void serve(const QString &path, const QByteArray &bytes) const;
    // The list paths of the fixture's region ("us", "en").
    static QString listPath(const QString &fileName);

    void setNow(const QDateTime &now);
    QDateTime now() const { return m_now; }

    TestRoot m_root;
    QString m_serverFolder;
    FeedServer m_server;
    QDateTime m_now;
    QByteArray m_oldTemporary;
};
