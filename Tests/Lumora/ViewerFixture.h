/*
 * Builds the state a slide-show test starts from and then drives the viewer without real waiting.
 * A test calls writeLists() to put files on disk, showLists() to load them and create the viewer,
 * and usually open() to show the first picture. A Timeline made on that viewer then watches its
 * timers and fires them by hand as virtual time moves on. The order is fixed, since the viewer
 * exists only after showLists() and the clock keeps a plain pointer to it.
 */
#pragma once

// The slide-show tests' fixture: lists on show with their images loaded, a fresh viewer, and a fake
// clock over its timers.

#include "Tests/Lumora/LumoraFixture.h"

#include "Others/KXExhiboDefine.h"
#include "Others/KXWorkerThreads.h"
#include "SlideShow/KXViewerAlertWinCtrl.h"
#include "SlideShow/KXViewerImageLayer.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXViewerDataManager.h"
#include "Viewer/KXWorkFileInfo.h"

#include "Classes/OBLXV2/UI/KXNormalButton.h"
#include "Platform/PropertyList.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QPointer>

#include <limits>

namespace exhibo::viewertest {

using P = KXPlayPosition;

// A fake clock over the viewer's one-shot timers: each is due at the virtual time it was
// scheduled plus its interval, and advance() fires those that fall due, in order.
class Timeline
{
public:
    // Timers that already run are taken in at virtual time zero. The viewer is not owned and has
    // to outlive the clock.
    explicit Timeline(KXViewerCtrl *viewer) : m_viewer(viewer) { note(); }

    double now() const { return m_now; }
    // Brings the list in line with the viewer's timers. A new timer's due time counts from the
    // moment it is noticed, so the clock must not move between scheduling and this call: a
    // 19.5-second timer noticed at 19.5 is due at 39.
    void note()
    {
        // A deleted timer turns its QPointer null, which has to be tested before isValid() is
        // called.
        m_due.erase(std::remove_if(m_due.begin(), m_due.end(),
                                   [](const Entry &e) { return !e.timer || !e.timer->isValid(); }),
                    m_due.end());
        for (platform::Timer *timer : {m_viewer->slideTimer(), m_viewer->prevIndexTimer()}) {
            // A timer already listed keeps its first due time. Without this check, repeated calls
            // would add it again and it would fire more than once.
            if (timer && std::none_of(m_due.begin(), m_due.end(), [timer](const Entry &e) { return e.timer == timer; }))
                m_due.append({timer, m_now + timer->timeInterval()});
        }
    }
    void advance(double seconds)
    {
        const double end = m_now + seconds;
        // Firing a timer may schedule another inside the same span, so the list is refreshed on
        // each round. A 19.5-second timer that is renewed whenever it fires goes off at 19.5, 39
        // and 58.5 during advance(60).
        for (;;) {
            note();
            const Entry *next = nullptr;
            for (const Entry &e : m_due) {
                // The small tolerance absorbs rounding when steps such as 19.4 and 0.1 are added
                // up to 19.5. On a tie, the timer listed first goes first.
                if (e.due <= end + 1e-6 && (!next || e.due < next->due))
                    next = &e;
            }
            if (!next)
                break;
            // Time moves to the due moment before the timer fires, so whatever the firing
            // schedules is counted from there and not from the end of the span.
            m_now = next->due;
            // The pointer next refers into m_due, so the timer is copied out before its entry is
            // removed.
            QPointer<platform::Timer> timer = next->timer;
            m_due.removeAt(next - m_due.constData());
            timer->fire();
        }
        m_now = end;
        note();
    }
    // The virtual time the slide timer fires at, or infinity.
    double slideDue()
    {
        note();
        for (const Entry &e : m_due) {
            // When the viewer has no slide timer nothing matches, because note() has just removed
            // the entries whose pointer is null.
            if (e.timer == m_viewer->slideTimer())
                return e.due;
        }
        return std::numeric_limits<double>::infinity();
    }

private:
    struct Entry
    {
        QPointer<platform::Timer> timer;
        // Virtual time in seconds since the clock was made, not an interval.
        double due;
    };
    KXViewerCtrl *m_viewer;
    double m_now = 0;
    QList<Entry> m_due;
};

class Viewer : public LumoraFixture
{
protected:
    void SetUp() override
    {
        LumoraFixture::SetUp();
        writePresentation("~/Pictures", "~/Works");
        setPreference(KXAcceptUseUserImagePrefKey, true);
    }
    void TearDown() override
    {
        // A test that stops before showLists() has no viewer. An open window is closed while its
        // controller still exists, and both references to the controller go before the base
        // fixture is taken down.
        if (m_viewer && m_viewer->window()->isVisible())
            m_viewer->window()->close();
        m_viewer.reset();
        KXViewerCtrl::setShareController(nullptr);
        LumoraFixture::TearDown();
    }

    // Pictures p0 ... (one per name; a "missing" one is removed once the lists are on show), and works of
    // sources.
    void writeLists(const QStringList &pictures, int works = 0, int sourcesPerWork = 1)
    {
        QStringList infos;
        for (int i = 0; i < pictures.size(); ++i) {
            const QString path = QStringLiteral("~/Pictures/%1.jpg").arg(i);
            infos.append(infoXml(i, "image", writeJpeg(path, 64, 48)));
        }
        m_root.write("~/Pictures/PictureList.xml", imageListXml(infos).toUtf8());
        m_missing.clear();
        for (int i = 0; i < pictures.size(); ++i) {
            // A missing picture still gets its file above, so that it enters the list like the
            // others. Here only its path is noted for showLists() to remove.
            if (pictures.at(i) == "missing")
                m_missing.append(m_root.path(QStringLiteral("~/Pictures/%1.jpg").arg(i)));
        }
        for (int w = 0; w < works; ++w) {
            QStringList sources;
            for (int s = 0; s < sourcesPerWork; ++s)
                sources.append(writePng(QStringLiteral("~/Works/Files/s%1-%2.png").arg(w).arg(s), 16, 16));
            const QString file = m_root.write(QStringLiteral("~/Works/Files/w%1.dat").arg(w), "w");
            // The number is padded to three digits, so work 0 goes into WorkList000.xml.
            m_root.write(QStringLiteral("~/Works/WorkList%1.xml").arg(w, 3, 10, QLatin1Char('0')),
                         workListXml(file, writePng(QStringLiteral("~/Works/Files/t%1.png").arg(w), 16, 16), sources, 0,
                                     now(), now())
                             .toUtf8());
        }
    }
    struct Waiter : KXImageListManagerDelegate, KXWorkListManagerDelegate
    {
        void didFinishImageLoading(KXImageListManager *) override { ++images; }
        void didFailImageLoading(KXImageListManager *) override { ++images; }
        void didFinishWorkLoading(KXWorkListManager *) override { ++works; }
        void didFailWorkLoading(KXWorkListManager *) override { ++works; }
        int images = 0;
        int works = 0;
    };
    // Reads the lists, puts them on show with every record's image loaded, and makes a viewer.
    void showLists(bool withWorks = false)
    {
        auto waiter = std::make_shared<Waiter>();
        KXViewerDataManager *data = KXViewerDataManager::shareManager();
        data->loadImageListWithDelegate(waiter);
        if (withWorks)
            data->loadWorkListWithDelegate(waiter);
        ASSERT_TRUE(spinUntil([&] { return waiter->images == 1 && (!withWorks || waiter->works == 1); }));
        data->updateImageList();
        if (withWorks)
            data->updateWorkList();
        // The files are removed only after the swap, which leaves records in the list whose files
        // no longer exist.
        for (const QString &path : std::as_const(m_missing))
            QFile::remove(path);
        m_viewer = std::make_shared<KXViewerCtrl>();
        KXViewerCtrl::setShareController(m_viewer);
    }
    // Loads the records around the position as the viewer will, and waits for them.
    static void loadAround(const P &position)
    {
        KXViewerDataManager *data = KXViewerDataManager::shareManager();
        data->updateLoadWithPosition(position);
        KXFileInfoList images;
        KXFileInfoList works;
        data->fileInfosAtPosition(position, &images, &works);
        ASSERT_TRUE(spinUntil([&] {
            for (const KXFileInfoPtr &record : images + works) {
                // A failed load counts as finished, otherwise one unreadable picture would hold up
                // the wait until it times out.
                if (record->imageLoadResult() != KXFileInfo::Loaded && record->imageLoadResult() != KXFileInfo::LoadFailed)
                    return false;
            }
            return true;
        }));
        KXWorkerThreads::joinAll();
    }
    static void loadImage(const KXFileInfoPtr &record)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (record->isExistFile())
            record->setImageData(image, KXFileInfo::Loaded);
    }
    // Opens the window on the first picture, paused.
    void open()
    {
        // Loading comes first, so that the picture is ready when the last call draws it without a
        // transition.
        loadAround(P{});
        m_viewer->openWindow();
        m_viewer->setPosition(P::PictureMode, P{});
        m_viewer->updateImageWithAnimation(false);
    }

    std::shared_ptr<KXViewerCtrl> m_viewer;
    QStringList m_missing;
};

} // namespace exhibo::viewertest
