#pragma once

#include "Tests/TestSupport/EventLoopWait.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// A private system root and home with Lumora's preference domain as the standard one, a fixed
// clock, and Lumora's shared managers back at their start state before and after each test
// (workers joined).
class LumoraFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The fixed now of the clock (2026-06-15 12:00:00 UTC unless set).
    void setNow(const QDateTime &now);
    QDateTime now() const { return m_now; }

    // A JPEG of the image's pixels with an EXIF orientation (none when 0).
    static QByteArray jpegWithOrientation(const QImage &image, int orientation);
    // A JPEG of a w × h picture (a colour per quadrant) at the path, with an orientation.
    QString writeJpeg(const QString &path, int width, int height, int orientation = 0) const;
    QString writePng(const QString &path, int width, int height) const;

    // The organiser's user "Presentation" (picture list "PictureList" in pictureFolder, work lists
    // "WorkList…" in workFolder) and its samples (file names "SamplePicture", "SampleWork").
    void writePresentation(const QString &pictureFolder, const QString &workFolder,
                           const QString &sampleWorkFolder = QString()) const;
    // An "info" element.
    static QString infoXml(int order, const QString &type, const QString &path, const QString &inner = QString());
    static QString imageListXml(const QStringList &infos, bool sample = false);
    // A work list file's XML: the work's file, its thumbnail, sources, priority, created and month.
    static QString workListXml(const QString &workPath, const QString &thumbnailPath, const QStringList &sourcePaths,
                               int priority = 0, const QDateTime &created = QDateTime(),
                               const QDateTime &month = QDateTime(), bool sample = false);
    // "2026-06-15T12:00:00+0000".
    static QString dateText(const QDateTime &date);

    // Lumora's preference values (standard domain), set and synchronised.
    void setPreference(const QString &key, const QVariant &value) const;

    TestRoot m_root;

private:
    QDateTime m_now;
};
