#pragma once

#include "MRZMVURLDownload/MVURLDownload.h"
#include "MRZMVURLDownload/MVURLDownloadRequest.h"
#include "Tests/Download/RecordingDelegate.h"
#include "Tests/Download/TestHttpServer.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <ostream>

// Readable failure messages for string lists.
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

// A private system root (with a system version, so that partial files can be removed), a local
// server, a destination folder and a recording delegate.
class DownloadFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QByteArray systemVersionPlist(const QByteArray &version);
    static QByteArray bodyOf(int size, char seed = 'a');
    static QByteArray readFile(const QString &path);

    QString destinationPath(const QString &name) const { return m_destination.path() + QLatin1Char('/') + name; }
    std::shared_ptr<MVURLDownloadRequest> request(const QString &path, const QString &filename) const;
    // A queue over the paths, each saved under its own last component.
    std::shared_ptr<MVURLDownload> queueFor(const QStringList &paths, QObject *delegate);
    // Starts the queue, drops the test's reference and waits for the end of the batch.
    void runToEnd(std::shared_ptr<MVURLDownload> queue);

    TestRoot m_root;
    TestHttpServer m_server;
    QTemporaryDir m_destination;
    RecordingDelegate m_delegate;
};
