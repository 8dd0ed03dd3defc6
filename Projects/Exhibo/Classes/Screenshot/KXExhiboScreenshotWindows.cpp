/*
 * Opens one of the program's windows by name, waits until it is worth a picture and writes that as
 * a PNG. Each table entry pairs an open function, run once in the event loop, with a picture
 * function that is polled and answers a null image until the window is ready. The two share their
 * progress through shared pointers, which live on in the copied functions. run() owns the event
 * loop and turns the outcome into the program's exit code.
 */
#include "Screenshot/KXExhiboScreenshotWindows.h"

#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXViewerDataManager.h"

#include "Platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace exhibo {

namespace {

// The list viewer on the organiser's works: the lists are read (and asked of the organiser), and
// the window opens once they are on show, or after ten seconds without them.
KXExhiboScreenshotWindow listViewer()
{
    auto started = std::make_shared<QElapsedTimer>();
    auto opened = std::make_shared<bool>(false);
    auto open = [started, opened] {
        started->start();
        KXViewerCtrl::shareController()->loadCache();
        KXMainAppConnectionManager::shareManager()->launchMainAppWithCreateList();
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, started, opened] {
            const std::shared_ptr<KXWorkListManager> works = KXViewerDataManager::shareManager()->workListManager();
            // The time limit lets the window open, and a picture be taken, even when the organiser
            // delivers no works.
            if ((works && works->workFileInfoCount() > 0) || started->elapsed() > 10000) {
                KXListViewerCtrl::shareController()->openWindow();
                *opened = true;
                // The timer is inside its own timeout signal here, so it is deleted later by the
                // event loop.
                poll->deleteLater();
            }
        });
        poll->start(100);
    };
    auto picture = [opened]() -> QImage {
        const std::shared_ptr<KXListViewerCtrl> viewer = KXListViewerCtrl::existingController();
        // existingController() is asked only for a viewer already there, and opened tells that the
        // window was really requested.
        if (!*opened || !viewer)
            return QImage();
        // One visible button still waiting for its picture puts the whole frame off to the next
        // poll; hidden buttons do not count.
        for (KXListViewerImageListCtrl *row : viewer->rows())
            for (KXListViewerImageButton *button : row->buttons())
                if (!button->isHidden() && button->waitingFileInfo())
                    return QImage();
        return viewer->window()->renderContent();
    };
    return {QStringLiteral("listviewer"), open, picture};
}

// The slide show on the organiser's pictures, caught in the middle of a timed cross-fade: once the
// first picture is on show, the slide timer is fired and the frame is taken halfway through.
KXExhiboScreenshotWindow slideShow()
{
    // Serves as a flag too: it is invalid until started, which marks that the slide timer has not
    // been fired yet.
    auto advanced = std::make_shared<QElapsedTimer>();
    auto open = [] {
        KXViewerCtrl::shareController()->loadCache();
        KXMainAppConnectionManager::shareManager()->launchMainAppWithCreateList();
        KXViewerCtrl::shareController()->openWindowFromVantoMenu();
    };
    auto picture = [advanced]() -> QImage {
        const std::shared_ptr<KXViewerCtrl> viewer = KXViewerCtrl::shareController();
        if (!viewer->isWindowVisible() || !viewer->currentImageLayer() || viewer->waitingFileInfo())
            return QImage();
        if (!advanced->isValid()) {
            // A transition already running must end first, or the frame would not belong to the
            // one fired here.
            if (viewer->isTransitionRunning() || !viewer->slideTimer())
                return QImage();
            advanced->start();
            viewer->slideTimer()->fire();
            return QImage();
        }
        // The speed is taken as seconds, so 500 times it is half the duration in milliseconds: a
        // speed of 2 gives 1000 ms.
        const qint64 half = qint64(500 * KXViewerCtrl::transitionSpeedAtSpeedType(viewer->slideSpeedType(),
                                                                                 viewer->transitionType()));
        // Polls come every 100 ms, so the frame is taken at the first one past the middle, while
        // the fade still runs.
        if (!viewer->isTransitionRunning() || advanced->elapsed() < half)
            return QImage();
        return viewer->window()->renderContent();
    };
    return {QStringLiteral("lumora"), open, picture};
}

const QList<KXExhiboScreenshotWindow> &table()
{
    // Built on first use and never changed, so the pointers windowNamed() gives out stay valid and
    // run() can keep one in its timer.
    static const QList<KXExhiboScreenshotWindow> windows{listViewer(), slideShow()};
    return windows;
}

} // namespace

const KXExhiboScreenshotWindow *KXExhiboScreenshotWindows::windowNamed(const QString &name)
{
    for (const KXExhiboScreenshotWindow &window : table()) {
        if (window.name == name)
            return &window;
    }
    return nullptr;
}

QStringList KXExhiboScreenshotWindows::names()
{
    QStringList names;
    for (const KXExhiboScreenshotWindow &window : table())
        names.append(window.name);
    return names;
}

// Answers 0 when the picture was written, 1 when none came or saving failed, and 2 for an unknown
// name, which returns before the event loop starts.
int KXExhiboScreenshotWindows::run(const QString &file, const QString &name)
{
    const KXExhiboScreenshotWindow *window = windowNamed(name);
    if (!window) {
        std::fprintf(stderr, "No window named \"%s\"; known: %s\n", qPrintable(name), qPrintable(names().join(", ")));
        return 2;
    }
    // Queued, so the window opens once exec() below is running.
    QTimer::singleShot(0, qApp, window->open);
    auto *poll = new QTimer(qApp);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [window, file, waited] {
        const QImage image = window->picture();
        // A null image means "not yet" for 30 seconds; after that it counts as failure, so the
        // program cannot wait forever on a window that never gets ready.
        if (image.isNull() && waited->elapsed() < 30000)
            return;
        const bool written = !image.isNull() && image.save(file, "PNG");
        std::fprintf(stderr, written ? "Picture of %s written to %s\n" : "No picture of %s written to %s\n",
                     qPrintable(window->name), qPrintable(file));
        QApplication::exit(written ? 0 : 1);
    });
    poll->start(100);
    const int code = QApplication::exec();
    // The loaders' and the cache's threads end before the program does.
    KXWorkerThreads::stopAll();
    return code;
}

} // namespace exhibo
