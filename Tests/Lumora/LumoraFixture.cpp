/*
 * Puts the application's shared state back to a known start around each test and builds the input
 * files the tests read. SetUp selects the preference domain, resets the managers, fixes the clock
 * and then initialises the application; TearDown resets again before it gives the clock back. The
 * write helpers store pictures and property lists under the private root, while the XML helpers
 * only return text, which a test writes itself. workListXml is built on infoXml, and writeJpeg on
 * jpegWithOrientation.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXAppDelegator.h"
#include "Others/KXClock.h"
#include "Others/KXExhiboDefine.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXSystemUtility.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXViewerDataManager.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Platform/UserDefaults.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXShareDefine.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

// Runs both before and after a test, so that a test that stopped halfway leaves nothing for the
// next one. Workers are joined first, because one still running could use a manager while it is
// being reset.
void resetLumora()
{
    exhibo::KXWorkerThreads::joinAll();
    exhibo::KXMainAppConnectionManager::shareManager()->reset();
    exhibo::KXMainAppConnectionManager::shareManager()->setLaunchFunction({});
    exhibo::KXMainAppConnectionManager::shareManager()->setRunningFunction({});
    exhibo::KXViewerDataManager::shareManager()->reset();
    exhibo::KXViewerCtrl::setShareController(nullptr);
    exhibo::KXListViewerCtrl::setOpenWindowHooks({}, {});
    exhibo::KXSystemUtility::resetOptionFileCounter();
    // Deliveries still queued for the main thread go now, to the objects they keep alive.
    QCoreApplication::processEvents();
    // The deliveries just processed may have started workers of their own, so join once more.
    exhibo::KXWorkerThreads::joinAll();
}

} // namespace

void LumoraFixture::SetUp()
{
    // Comes first, so that whatever reads the standard defaults during the reset and the
    // initialisation uses this domain.
    platform::UserDefaults::setStandardDomain(exhibo::KXExhiboPreferenceDomain);
    resetLumora();
    setNow(QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC));
    exhibo::KXAppDelegator::initialize();
}

void LumoraFixture::TearDown()
{
    // The clock is still fixed here: deliveries that run during the reset see the test's time and
    // not the real one.
    resetLumora();
    exhibo::KXClock::setNowFunction({});
}

void LumoraFixture::setNow(const QDateTime &now)
{
    m_now = now;
    // The lambda holds its own copy of the time and not the fixture, so it stays valid whatever
    // happens to m_now.
    exhibo::KXClock::setNowFunction([now] { return now; });
}

// Encodes the picture and, unless the orientation is 0, splices an Exif segment in behind the
// start marker. The stored pixels are not turned; only the tag says how they should be shown.
QByteArray LumoraFixture::jpegWithOrientation(const QImage &image, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    if (orientation == 0)
        return jpeg;
    // APP1 "Exif": a big-endian TIFF header and one IFD with the orientation (tag 0x0112, SHORT).
    QByteArray tiff = QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8);
    // One directory entry follows. The byte arrays are given explicit lengths because they contain
    // zero bytes, at which a plain C string would end.
    tiff += QByteArray("\x00\x01", 2);
    // Tag, type 3 (SHORT) and a count of 1; the value comes next.
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);
    tiff += char(0);
    tiff += char(orientation);
    // A SHORT fills only the first two bytes of the four-byte value field, so two bytes of padding
    // complete the 12-byte entry. The four zeros after it say that no further directory follows.
    tiff += QByteArray(2, '\0');
    tiff += QByteArray(4, '\0');
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker. Here the TIFF part has 26
    // bytes and the payload 32, so the length is 34, written as 00 22.
    const int length = int(payload.size()) + 2;
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    app1 += payload;
    // The first two bytes are the start-of-image marker, which has to stay in front of any
    // segment.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

QString LumoraFixture::writeJpeg(const QString &path, int width, int height, int orientation) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is encoded.
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
        // The right and lower parts take the remainder, so odd sizes leave no gap: a width of 641
        // splits into 320 and 321. The bottom-right quadrant keeps the white of the fill.
        painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
        painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    }
    return m_root.write(path, jpegWithOrientation(image, orientation));
}

QString LumoraFixture::writePng(const QString &path, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return m_root.write(path, bytes);
}

void LumoraFixture::writePresentation(const QString &pictureFolder, const QString &workFolder,
                                      const QString &sampleWorkFolder) const
{
    m_root.write(KXMainAppUserPreferencePath, platform::PropertyList::toXml(QVariantMap{
        {KXMainAppPresentationKey, QVariantMap{
            {KXMainAppFolderPathPictureListKey, pictureFolder},
            {KXMainAppFolderPathWorkListKey, workFolder},
            {KXMainAppFileNamePictureListKey, QStringLiteral("PictureList")},
            {KXMainAppFileNameWorkListKey, QStringLiteral("WorkList")},
        }}}));
    QVariantMap sample{
        {KXMainAppFileNamePictureListKey, QStringLiteral("SamplePicture")},
        {KXMainAppFileNameWorkListKey, QStringLiteral("SampleWor")},
    };
    // Tests for null and not for empty: leaving the argument out omits the key altogether, while
    // an empty but non-null string would be written as a value.
    if (!sampleWorkFolder.isNull())
        sample.insert(KXMainAppFolderPathWorkListKey, sampleWorkFolder);
    m_root.write(KXMainAppPreferenePath, platform::PropertyList::toXml(QVariantMap{
        {KXMainAppSamplePresentationKey, sample},
        {KXMainAppLaunchOptionsKey, QVariantMap{
            {KXMainAppPresentationOptionKey, QStringLiteral(R"(-f="PR" -m="create")")},
            {KXMainAppDeletePROptionKey, QStringLiteral(R"(-f="PR" -m="delete" -c="%FilePathCommandList%")")},
        }}}));
}

// Only the path is escaped. The inner text goes in as it is, because it holds ready-made child
// elements.
QString LumoraFixture::infoXml(int order, const QString &type, const QString &path, const QString &inner)
{
    // The last three values go in with a single arg call, so a "%1" inside a path is not taken for
    // a placeholder. "%OptionFilePath%" survives because no digit follows its percent signs.
    return QStringLiteral("<info displayOrder=\"%1\" type=\"%2\"><originalPath>%3</originalPath>"
                          "<launchMainAppInfo>-f=\"PV\" -o=\"%OptionFilePath%\"</launchMainAppInfo>%4</info>")
        .arg(order)
        .arg(type, path.toHtmlEscaped(), inner);
}

QString LumoraFixture::imageListXml(const QStringList &infos, bool sample)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><imageList><createTime>2026-06-01T10:00:00+0000"
                          "</createTime><formRevision>1</formRevision>%1%2</imageList>")
        .arg(sample ? QStringLiteral("<sample/>") : QString(), infos.join(QString()));
}

// Converts to UTC before formatting; without that the fixed "+0000" would be wrong for a local
// time.
QString LumoraFixture::dateText(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+0000");
}

QString LumoraFixture::workListXml(const QString &workPath, const QString &thumbnailPath, const QStringList &sourcePaths,
                                   int priority, const QDateTime &created, const QDateTime &month, bool sample)
{
    QString sources;
    // Sources are numbered from 1 in the order of the given paths.
    for (int i = 0; i < sourcePaths.size(); ++i)
        sources += infoXml(i + 1, QStringLiteral("srcimage"), sourcePaths.at(i));
    // The empty personName is deliberate input: readers are expected to skip it. An invalid month
    // leaves workMonth empty, whereas an invalid creation time below drops its element entirely.
    const QString inner = QStringLiteral("<eventName>Event</eventName><personName>Ann</personName><personName/>"
                                         "<workMonth>%1</workMonth><thumbnailPath>%2</thumbnailPath><src>%3</src>")
                              .arg(month.isValid() ? dateText(month) : QString(), thumbnailPath.toHtmlEscaped(), sources);
    QString info = infoXml(1, QStringLiteral("work"), workPath, inner);
    // Adds an attribute to the finished element by replacing its first five characters. The number
    // is filled in before the rest is appended, so percent signs in the paths are not touched.
    info = QStringLiteral("<info scenarioPriority=\"%1\"").arg(priority) + info.mid(5); // after "<info"
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workList>%1<formRevision>1</formRevision>%2%3</workList>")
        .arg(created.isValid() ? QStringLiteral("<createTime>%1</createTime>").arg(dateText(created)) : QString(),
             sample ? QStringLiteral("<sample/>") : QString(), info);
}

void LumoraFixture::setPreference(const QString &key, const QVariant &value) const
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(key, value);
    defaults.synchronize();
}
