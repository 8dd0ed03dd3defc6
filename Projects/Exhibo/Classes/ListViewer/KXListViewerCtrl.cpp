/*
 * Runs the list viewer window: thumbnails in rows by year, a zoom window on hover, and the launch
 * of a clicked work. openWindow() takes the years from the work list manager, picks the top year
 * and draws the rows. Later year steps and row moves come in as action or delegate calls and end
 * in updateUIWithYears(), which maps m_topYear and the per-year caches onto the rows. Hovering
 * uses a one-shot timer and two pointer flags that decide when the zoom window goes. One shared
 * pointer slot owns the controller, and closing the window empties it.
 */
#include "ListViewer/KXListViewerCtrl.h"

#include "ListViewer/KXListViewerAlert.h"
#include "ListViewer/KXListViewerZoomReflectionView.h"
#include "Others/KXClock.h"
#include "Others/KXMainAppDataManagerLumoraCategory.h"
#include "Others/KXNSImageCategory.h"
#include "Others/KXSystemUtility.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXViewerDataManager.h"

#include "Classes/OBLXV2/UI/KXViewCategory.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/Bundle.h"
#include "Platform/TextField.h"
#include "Platform/Window.h"
#include "Share/Classes/KXMainAppDataManager.h"

#include <QGuiApplication>
#include <QScreen>

namespace exhibo {

namespace {

// Returned by reference because callers assign to the slot and move out of it; an empty slot means
// that no shared controller exists.
std::shared_ptr<KXListViewerCtrl> &sharedController()
{
    static std::shared_ptr<KXListViewerCtrl> controller;
    return controller;
}

struct OpenHooks
{
    std::function<bool()> isOpen;
    std::function<void()> orderFront;
};

OpenHooks &openHooks()
{
    static OpenHooks hooks;
    return hooks;
}


// The action string is what performAction() later compares, so it has to match a branch there. The
// button is created without a parent, and the caller adds it to a view.
KXNormalButton *skinButton(const QString &name, const QRectF &frame, const QByteArray &action, QObject *target,
                           bool withDisabled)
{
    auto *button = new KXNormalButton(frame);
    button->setIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_N.png")));
    button->setAltIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_R.png")));
    button->setPushIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_C.png")));
    if (withDisabled)
        button->setDisableIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_D.png")));
    button->setTarget(target);
    button->setAction(action);
    return button;
}

platform::TextField *label(const QRectF &frame, qreal size, unsigned alignment, const QColor &color)
{
    auto *field = new platform::TextField(frame);
    platform::TextAttributes attributes;
    attributes.font = platform::TextAttributes::systemFont(size);
    attributes.alignment = alignment;
    attributes.foregroundColor = color;
    field->cell()->setAttributes(attributes);
    return field;
}

const QColor kText(236, 239, 244);
const QColor kDimText(160, 168, 180);

} // namespace

// ---- Shared controller ----

std::shared_ptr<KXListViewerCtrl> KXListViewerCtrl::shareController()
{
    if (!sharedController()) {
        sharedController() = std::make_shared<KXListViewerCtrl>();
        // Its windows go before the application does.
        static const bool releasedAtQuit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
            // Moved into a local, so the shared slot is already empty while the controller is
            // being destroyed. The static flag makes this connection once, although controllers
            // come and go with the window.
            const std::shared_ptr<KXListViewerCtrl> last = std::move(sharedController());
        });
        Q_UNUSED(releasedAtQuit);
    }
    return sharedController();
}

// Unlike shareController(), never builds the windows just to answer.
std::shared_ptr<KXListViewerCtrl> KXListViewerCtrl::existingController()
{
    return sharedController();
}

bool KXListViewerCtrl::isOpenWindow()
{
    if (openHooks().isOpen)
        return openHooks().isOpen();
    const std::shared_ptr<KXListViewerCtrl> &controller = sharedController();
    return controller && controller->m_window->isVisible();
}

void KXListViewerCtrl::orderFrontWindowRegardless()
{
    if (openHooks().orderFront) {
        openHooks().orderFront();
        return;
    }
    if (isOpenWindow())
        sharedController()->m_window->orderFront();
}

void KXListViewerCtrl::setOpenWindowHooks(std::function<bool()> isOpen, std::function<void()> orderFront)
{
    openHooks() = {std::move(isOpen), std::move(orderFront)};
}

KXListViewerCtrl::KXListViewerCtrl()
{
    loadWindow();
    buildZoomWindow();
}

// The timers stop first because their callbacks use the windows deleted here.
KXListViewerCtrl::~KXListViewerCtrl()
{
    stopTimers();
    delete m_zoomWindow;
    delete m_window;
}

void KXListViewerCtrl::loadWindow()
{
    const QRectF content(QPointF(0, 0), windowSize());
    m_window = new platform::Window(content, platform::Window::Borderless, platform::Window::Buffered, true);
    m_window->setOpaque(false);
    m_window->setBackgroundColor(Qt::transparent);
    m_window->setHasShadow(true);
    m_window->setDelegate(this);
    m_window->setWindowTitle(platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL200_Com_Name3"),
                                                                            QStringLiteral("Lumora")));

    m_contentMoveView = new KXStopDeleteModeView(content);
    m_contentMoveView->setDelegate(this);
    m_window->contentView()->addSubview(m_contentMoveView);
    m_titleText = label(QRectF(24, 486, 400, 22), 15, platform::TextAttributes::Left, kText);
    m_titleText->setStringValue(m_window->windowTitle());
    m_contentMoveView->addSubview(m_titleText);

    for (int i = 0; i < RowCount; ++i) {
        auto *row = new KXListViewerImageListCtrl(this);
        row->setButtonDelegate(this);
        row->setMoveButtonDelegate(this);
        row->setRow(i);
        // Y grows upwards and a row takes 65: row 0 sits at 403 and row 5 at 403 - 325 = 78, the
        // lower edge of rowsRect().
        row->view()->setFrameOrigin(QPointF(53, 403 - 65 * i));
        m_contentMoveView->addSubview(row->view());
        m_listControllers.append(row);
    }

    // The year buttons lie above the rows.
    m_prevButton = skinButton(QStringLiteral("PROPOSAL_UP"), QRectF(318, 472, 60, 24), "prevButton:", this, false);
    m_nextButton = skinButton(QStringLiteral("PROPOSAL_DOWN"), QRectF(318, 50, 60, 24), "nextButton:", this, false);
    // updateUIWithYears() decides when these show. It returns early without years, so an empty
    // list leaves both hidden.
    m_prevButton->setHidden(true);
    m_nextButton->setHidden(true);
    m_backButton = skinButton(QStringLiteral("PROPOSAL_BACK"), QRectF(24, 14, 80, 26), "closeWindow:", this, true);
    m_deleteModeButton =
        skinButton(QStringLiteral("EXHIBO_DELETEMODE"), QRectF(642, 12, 30, 30), "changeDeleteMode:", this, true);
    for (KXNormalButton *button : {m_prevButton, m_nextButton, m_backButton, m_deleteModeButton})
        m_contentMoveView->addSubview(button);

    // Pulls a visible window back onto its screen; a hidden one is left where it is.
    const auto fit = [this] {
        if (m_window->isVisible())
            m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(m_window->frame(), m_window->screen()), true);
    };
    const auto watchScreen = [this, fit](QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, fit);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    // A screen that appears later needs its own geometry watch, as the loop above covers just
    // those present now.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [watchScreen, fit](QScreen *screen) {
        watchScreen(screen);
        fit();
    });
    // Queued, so the window is fitted from the event loop and not in the middle of the screen's
    // removal.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, fit, Qt::QueuedConnection);
    m_window->center();
}

void KXListViewerCtrl::buildZoomWindow()
{
    const QSizeF size = zoomWindowSize();
    m_zoomWindow = new platform::Window(QRectF(QPointF(0, 0), size), platform::Window::Borderless,
                                        platform::Window::Buffered, true);
    m_zoomWindow->setOpaque(false);
    m_zoomWindow->setBackgroundColor(Qt::transparent);
    m_zoomWindow->setHasShadow(true);
    m_zoomAreaView = new KXListViewerZoomAreaView(QRectF(QPointF(0, 0), size));
    m_zoomAreaView->setDelegate(this);
    m_zoomWindow->contentView()->addSubview(m_zoomAreaView);
    // The picture area spans y 70 to 200, which leaves a margin of 10 below the window's top at
    // 210; the reflection starts where the picture ends.
    m_zoomImageView = new platform::ViewNode(QRectF(10, 70, 195, 130));
    m_zoomReflectionImageView = new KXListViewerZoomReflectionView(QRectF(10, 0, 195, 70));
    m_zoomEventNameText = label(QRectF(10, 44, 195, 18), 12, platform::TextAttributes::Left, kText);
    m_zoomPersonNameText = label(QRectF(10, 26, 195, 18), 11, platform::TextAttributes::Left, kDimText);
    m_zoomMonthText = label(QRectF(10, 8, 195, 18), 11, platform::TextAttributes::Right, kDimText);
    // The labels lie between y 8 and 62, inside the reflection's band of 0 to 70, so the
    // reflection is added before them.
    for (platform::ViewNode *node : std::initializer_list<platform::ViewNode *>{
             m_zoomReflectionImageView, m_zoomImageView, m_zoomEventNameText, m_zoomPersonNameText, m_zoomMonthText})
        m_zoomAreaView->addSubview(node);
}

// ---- Opening and closing ----

void KXListViewerCtrl::openWindow()
{
    m_workListManager = KXViewerDataManager::shareManager()->workListManager();
    if (m_workListManager) {
        // weak_from_this() gives a usable pointer only once a shared_ptr owns the controller, so
        // this call can't move into the constructor.
        m_workListManager->resetLoadImageManagerWithDelegate(weak_from_this());
        m_workListManager->changeWorkFileInfoListForListView();
        // The years are read once per controller. Reopening the same one keeps this list, along
        // with the works cached by worksOfYear().
        if (!m_yearsTaken) {
            m_viewerWorkListYears = m_workListManager->workFileInfoYears();
            m_yearsTaken = true;
        }
    }
    m_window->makeKeyAndOrderFront();
    updateDeleteModeButton();
    // Sets m_topYear, which updateUIWithYears() below reads for the rows, so the order matters.
    updateTopYearNumber(OpeningStep);
    // The span counts calendar years, including those without works: 2015 to 2020 gives 6 and sets
    // the flag, while 2015 to 2019 gives 5 and leaves just five rows in use.
    if (!m_viewerWorkListYears.isEmpty())
        m_displayAllRow = m_viewerWorkListYears.last() - m_viewerWorkListYears.first() + 1 > 5;
    updateUIWithYears(true);
    if (m_deleteMode)
        setDeleteMode(false);
    updateDeleteModeButtonTooltip();
}

void KXListViewerCtrl::closeWindow()
{
    stopTimers();
    closeZoomWindow();
    // windowWillClose() may give up the shared reference during this call, but it defers the
    // release to the event loop, so the rest of this method still runs on a live object.
    m_window->close();
    KXViewerCtrl::shareController()->openWindowFromListViewer();
}

void KXListViewerCtrl::windowWillClose(platform::Window *window)
{
    if (window != m_window)
        return;
    stopTimers();
    if (sharedController().get() == this) {
        // Released after the window's own close handling has returned.
        std::shared_ptr<KXListViewerCtrl> self = std::move(sharedController());
        // The empty lambda works by being destroyed: its copy of self keeps the controller alive
        // until the event loop has dealt with the call. The slot is empty by then, so
        // shareController() can already build a new controller.
        QMetaObject::invokeMethod(qApp, [self] {}, Qt::QueuedConnection);
    }
}

// Called from closeWindow(), windowWillClose() and the destructor, so it has to bear repetition;
// the QPointers read null once a timer object is gone.
void KXListViewerCtrl::stopTimers()
{
    if (m_animationTimer)
        m_animationTimer->invalidate();
    if (m_zoomWindowTimer)
        m_zoomWindowTimer->invalidate();
}

// While a deletion runs, actions are reported as handled and dropped, so the buttons do nothing
// until it ends. False is left for an unknown action string.
bool KXListViewerCtrl::performAction(const QByteArray &action, QObject *)
{
    if (m_deleting)
        return true;
    if (action == "nextButton:")
        nextButton();
    else if (action == "prevButton:")
        prevButton();
    else if (action == "closeWindow:")
        closeWindow();
    else if (action == "changeDeleteMode:")
        changeDeleteMode();
    else
        return false;
    return true;
}

// ---- Rows and years ----

std::optional<KXWorkFileInfoList> KXListViewerCtrl::viewerWorkListWithYear(int year) const
{
    // No value means the year hasn't been cached yet, while an empty list means it was and holds
    // no works. updateUIWithYears() and updateTopYearNumber() treat the two differently.
    const auto it = m_viewerWorkListDictionary.constFind(year);
    if (it == m_viewerWorkListDictionary.constEnd())
        return std::nullopt;
    return *it;
}

std::shared_ptr<KXWorkListManager> KXListViewerCtrl::rowWorkListManager() const
{
    return m_workListManager;
}

// Asks the manager once per year and caches the answer, even an empty one. Later changes in the
// manager therefore don't show here unless the cache entry is changed too.
KXWorkFileInfoList KXListViewerCtrl::worksOfYear(int year)
{
    auto it = m_viewerWorkListDictionary.find(year);
    if (it == m_viewerWorkListDictionary.end())
        it = m_viewerWorkListDictionary.insert(
            year, m_workListManager ? m_workListManager->workFilesWithYearNumber(year) : KXWorkFileInfoList());
    return *it;
}

void KXListViewerCtrl::updateUIWithYears(bool isNeedLoadWorkList)
{
    if (m_viewerWorkListYears.isEmpty())
        return;
    const int first = m_viewerWorkListYears.first();
    const int last = m_viewerWorkListYears.last();
    const int rowCount = m_displayAllRow ? RowCount : qMin(RowCount, last - first + 1);

    // Has to run before the rows get new years: it files each row's scroll position under the year
    // the row still shows. Zero is removed instead of stored, since storedStartIndex() gives 0 for
    // a missing year.
    for (int i = 0; i < rowCount; ++i) {
        const KXListViewerImageListCtrl *row = m_listControllers.at(i);
        if (row->startIndex() != 0)
            m_startIndexDictionary.insert(row->year(), row->startIndex());
        else
            m_startIndexDictionary.remove(row->year());
    }

    // Queues just the thumbnails about to be visible. With eight buttons and a start of 3, indexes
    // 3 to 10 are taken, or fewer where the list ends. A year not cached yet is asked of the
    // manager from the same start; worksOfYear() caches it in full below.
    if (isNeedLoadWorkList && m_workListManager) {
        KXFileInfoList toLoad;
        for (int i = 0; i < rowCount; ++i) {
            const int year = m_topYear + i;
            const int start = storedStartIndex(year);
            if (const std::optional<KXWorkFileInfoList> works = viewerWorkListWithYear(year)) {
                for (int k = start; k < works->size() && k < start + KXListViewerImageListCtrl::ButtonCount; ++k)
                    toLoad.append(works->at(k)->workFileInfo());
            } else {
                toLoad.append(m_workListManager->workFilesWithYearNumber(year, start));
            }
        }
        m_workListManager->updateLoadWithWorkList(toLoad);
    }

    for (int i = 0; i < rowCount; ++i) {
        const int year = m_topYear + i;
        m_listControllers.at(i)->updateUIWithYearNumber(year, worksOfYear(year), storedStartIndex(year));
    }

    // With years 2010 to 2019 and a top year of 2014, the sixth row shows 2019, so the next button
    // hides and the previous one shows. The 1 and 10000 limits match those that stop the scroll
    // timer.
    m_prevButton->setHidden(first >= m_topYear || m_topYear < 1);
    m_nextButton->setHidden(last <= m_topYear + 5 || m_topYear + 5 >= 10000);
}

// True tells startYearScroll() to stop, either because the end of the list is reached or because
// the year that came into view has works. False means the step landed on a year with nothing to
// show, so the timer takes another.
bool KXListViewerCtrl::updateTopYearNumber(int mode)
{
    if (m_viewerWorkListYears.isEmpty())
        return true;
    const int first = m_viewerWorkListYears.first();
    const int last = m_viewerWorkListYears.last();
    int shownYear = 0;
    if (mode == NextYearStep) {
        if (last <= m_topYear + 5)
            return true;
        ++m_topYear;
        // The year that comes into view: the sixth row when going forward, the top row when going
        // back.
        shownYear = m_topYear + 5;
    } else if (mode == PrevYearStep) {
        if (first >= m_topYear)
            return true;
        --m_topYear;
        shownYear = m_topYear;
    } else {
        // With 2010 to 2019 the top year becomes 2014, which puts the newest year in the last row;
        // with 2017 to 2019 it is 2017.
        m_topYear = last - first > 5 ? last - 5 : first;
        return true;
    }
    if (!m_viewerWorkListYears.contains(shownYear))
        return false;
    // A listed year that isn't cached counts as having works; a cached one is checked, as its list
    // can be empty.
    const std::optional<KXWorkFileInfoList> works = viewerWorkListWithYear(shownYear);
    return !works || !works->isEmpty();
}

void KXListViewerCtrl::startYearScroll(int mode)
{
    if (m_viewerWorkListYears.isEmpty() || isYearScrolling())
        return;
    const bool down = mode == NextYearStep;
    if (down ? m_viewerWorkListYears.last() <= m_topYear + 5 : m_viewerWorkListYears.first() == m_topYear)
        return;
    // Steps one year per tick across gaps. With works in 2010, 2013 and 2018 and a top year of
    // 2013, going back passes 2012 and 2011 and stops on the third tick at 2010.
    m_animationTimer = platform::Timer::scheduledTimer(
        YearScrollInterval, true,
        [this, mode, down](platform::Timer *timer) {
            const bool arrived = updateTopYearNumber(mode);
            // Pictures are queued on arrival; the years passed on the way are drawn without
            // requesting any.
            updateUIWithYears(arrived);
            if (arrived || (down ? m_topYear >= 10000 : m_topYear <= 0))
                timer->invalidate();
        },
        this);
}

void KXListViewerCtrl::nextButton()
{
    startYearScroll(NextYearStep);
}

void KXListViewerCtrl::prevButton()
{
    startYearScroll(PrevYearStep);
}

// The refresh first stores the start index of each row in use, so the moved row keeps its new
// position and its visible thumbnails are queued.
void KXListViewerCtrl::didPushMoveButton(KXListViewerImageListCtrl *)
{
    updateUIWithYears(true);
}

// The notice doesn't say which row shows the file, so each row is offered it.
void KXListViewerCtrl::didFinishUpdateWorkLoading(KXWorkListManager *, const KXFileInfoPtr &fileInfo)
{
    for (KXListViewerImageListCtrl *row : std::as_const(m_listControllers))
        row->updateButtonWithFileInfo(fileInfo);
}

// ---- Opening a work and usage marks ----

void KXListViewerCtrl::pushThumbnail(KXListViewerImageButton *button, KXListViewerImageListCtrl *row)
{
    if (m_deleting)
        return;
    if (m_deleteMode)
        requestDeleteFRN(button, row);
    else
        launchFRN(button->work());
}

void KXListViewerCtrl::launchFRN(const KXWorkFileInfoPtr &work)
{
    if (!work)
        return;
    // Counted before the checks below, so a click on a work is counted even when nothing can be
    // launched.
    surveyClickWorkFileCountWithDate(work->month(), OpenLog);
    const KXFileInfoPtr record = work->workFileInfo();
    const QString appPath = KXMainAppDataManager::appPath();
    if (!record || work->originalPath().isEmpty() || record->launchOption().isEmpty() || appPath.isEmpty())
        return;
    KXSystemUtility::launchApplication(appPath,
                                       KXSystemUtility::replaceLaunchOption(record->launchOption(), work->originalPath()));
}

std::optional<std::pair<quint32, int>> KXListViewerCtrl::surveyMarkForDate(const QDateTime &month, int logType,
                                                                         const QDateTime &now)
{
    if (!month.isValid())
        return std::nullopt;
    // Stays 4 when the month is older than all four limits.
    int age = 4;
    // The first limit reached gives the index. With now at 15 June 2020, a month of 1 January 2018
    // misses the limits of June 2019 and June 2018 but meets June 2017, so its index is 2. A
    // future month gets 0.
    const int monthsBack[] = {12, 24, 36, 60};
    for (int i = 0; i < 4; ++i) {
        if (month >= now.addMonths(-monthsBack[i])) {
            age = i;
            break;
        }
    }
    // An opened work older than 60 months isn't counted, whereas a deleted one is, with index 4.
    if (logType == OpenLog && age < 4)
        return std::make_pair(quint32(SURVEY_CATEGORY_EXHIBO_LISTCLICK), age);
    if (logType == DeleteLog)
        return std::make_pair(quint32(SURVEY_CATEGORY_EXHIBO_DELETECLICK), age);
    return std::nullopt;
}

namespace {
std::function<void(quint32, int)> &surveyMarkFunction()
{
    static std::function<void(quint32, int)> mark;
    return mark;
}
} // namespace

void KXListViewerCtrl::setSurveyMarkFunction(std::function<void(quint32, int)> mark)
{
    surveyMarkFunction() = std::move(mark);
}

void KXListViewerCtrl::countSurveyMark(quint32 category, int index)
{
    if (surveyMarkFunction())
        surveyMarkFunction()(category, index);
    else
        SURVEYDATALOG_MARK(category, index);
}

void KXListViewerCtrl::surveyClickWorkFileCountWithDate(const QDateTime &month, int logType) const
{
    const std::optional<std::pair<quint32, int>> mark = surveyMarkForDate(month, logType, KXClock::now());
    if (!mark)
        return;
    countSurveyMark(mark->first, mark->second);
}

// ---- Hover and zoom ----

QPointF KXListViewerCtrl::zoomWindowMarginAtRow(int row, int column)
{
    // The zoom window is 215 by 210, so -245 and -240 leave a gap of 30 between its far edge and
    // the thumbnail's origin. Columns up to 3 open it to the right and later ones to the left;
    // rows up to 2 open it downwards and later ones upwards, which keeps it towards the middle of
    // the list.
    return QPointF(column <= 3 ? 30 : -245, row <= 2 ? -240 : 30);
}

void KXListViewerCtrl::mouseEnterdListButton(KXListViewerImageButton *button)
{
    // Set before the early returns, because mouseExitedListZoomArea() relies on it to know that
    // the pointer is back on a thumbnail.
    m_enterWorkImageButton = true;
    if (m_focusButton == button && button->hasFocus())
        return;
    // Clears the old button's focus mark and zoom data before another button takes over
    // m_focusButton.
    if (m_focusButton && m_focusButton != button)
        closeZoomWindow();
    if (m_zoomWindowTimer)
        m_zoomWindowTimer->invalidate();
    if (isYearScrolling())
        return;
    startHover(button);
}

void KXListViewerCtrl::startHover(KXListViewerImageButton *button)
{
    // Recorded at once and not when the zoom opens, so that entering another thumbnail during the
    // delay is noticed as a change.
    m_focusButton = button;
    // The button may be deleted during the half-second delay; the QPointer then reads null and
    // nothing opens.
    QPointer<KXListViewerImageButton> target(button);
    m_zoomWindowTimer = platform::Timer::scheduledTimer(
        ZoomDelay, false,
        [this, target](platform::Timer *) {
            if (target)
                showZoomWindow(target);
        },
        this);
}

void KXListViewerCtrl::mouseExitedListButton(KXListViewerImageButton *)
{
    m_enterWorkImageButton = false;
    if (m_zoomWindowTimer)
        m_zoomWindowTimer->invalidate();
    // Moving from the thumbnail onto the zoom window keeps it open; mouseExitedListZoomArea()
    // closes it later.
    if (!m_enterZoomWindow)
        closeZoomWindow();
}

void KXListViewerCtrl::showZoomWindow(KXListViewerImageButton *button)
{
    if (isYearScrolling() || !button || !button->window())
        return;
    // A null view converts to window coordinates; adding the window frame's origin then gives
    // screen coordinates for the offset.
    const QPointF inWindow = button->convertPointToView(QPointF(0, 0), nullptr);
    const QPointF origin = inWindow + m_window->frame().topLeft()
                           + zoomWindowMarginAtRow(button->row(), button->column());
    m_zoomWorkIndex = button->workFileIndex();
    m_zoomWork = button->work();
    QImage picture;
    if (m_zoomWork && m_zoomWork->workFileInfo()
        && m_zoomWork->workFileInfo()->imageLoadResult() == KXFileInfo::Loaded) {
        picture = KXNSImageCategory::resizeImage(m_zoomWork->workFileInfo()->imageData(), 195, 130,
                                                 KXNSImageCategory::Gravity::ResizeAspect);
    }
    // A picture exists only if m_zoomWork is set and its image has loaded, so this branch reads
    // m_zoomWork without a check.
    if (!picture.isNull()) {
        // The picture stands on the reflection's line, centred.
        const QRectF area(10, 70, 195, 130);
        // A picture 85 wide gets x = 10 + (195 - 85) / 2 = 65, and its lower edge stays at y 70.
        m_zoomImageView->setFrame(QRectF(area.x() + (area.width() - picture.width()) / 2, area.y(), picture.width(),
                                         picture.height()));
        m_zoomImageView->setImage(picture);
        // The reflection's top edge meets the picture's lower edge at y 70. For a height of 130
        // the frame starts at 70 - 130 = -60, below the window's own edge.
        m_zoomReflectionImageView->setFrame(QRectF(area.x(), area.y() - picture.height(), area.width(), picture.height()));
        m_zoomReflectionImageView->setReflection(
            KXNSImageCategory::reflectionImageWithHeightRate(picture, ZoomReflectionRate));
        const QString separator = platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL2005000"),
                                                                                 QStringLiteral(", "));
        m_zoomEventNameText->setStringValue(m_zoomWork->eventName());
        m_zoomPersonNameText->setStringValue(m_zoomWork->personNameListString(separator));
        m_zoomMonthText->setStringValue(m_zoomWork->monthString());
    } else {
        // Without a loaded picture the window still opens, so what the previous work left in it is
        // cleared.
        m_zoomImageView->setImage(QImage());
        m_zoomReflectionImageView->setReflection(QImage());
        m_zoomEventNameText->setStringValue(QString());
        m_zoomPersonNameText->setStringValue(QString());
        m_zoomMonthText->setStringValue(QString());
    }
    // Kept on the screen the list viewer is on.
    const QRectF frame(origin, zoomWindowSize());
    m_zoomWindow->setFrame(KXSystemUtility::fitFrameIntoScreen(frame, m_window->screen()), true);
    if (isPointerOverZoomWindow())
        m_enterZoomWindow = true;
    m_zoomWindow->orderFront();
}

bool KXListViewerCtrl::isPointerOverZoomWindow() const
{
    return m_zoomWindow->isVisible() && KXViewCategory::cursorInside(m_zoomAreaView, m_zoomAreaView->bounds());
}

// Doesn't touch m_zoomWindowTimer; a caller that wants a pending hover cancelled has to invalidate
// it as well.
void KXListViewerCtrl::closeZoomWindow()
{
    m_enterZoomWindow = false;
    if (m_focusButton)
        m_focusButton->showFocus(false);
    m_focusButton = nullptr;
    m_zoomWindow->orderOut();
    // NoZoom makes mouseUpViewerBaseView() ignore clicks until a thumbnail is zoomed again.
    m_zoomWorkIndex = NoZoom;
    m_zoomWork.reset();
}

void KXListViewerCtrl::mouseEnteredListZoomArea()
{
    m_enterZoomWindow = true;
}

void KXListViewerCtrl::mouseExitedListZoomArea()
{
    // The mirror of mouseExitedListButton(): the zoom closes once the pointer is on neither the
    // thumbnail nor the zoom window.
    m_enterZoomWindow = false;
    if (!m_enterWorkImageButton)
        closeZoomWindow();
}

void KXListViewerCtrl::mouseUpViewerBaseView()
{
    // Launches the work held since the zoom opened, so the click doesn't depend on what the
    // thumbnail shows by now.
    if (m_zoomWorkIndex != NoZoom && !m_deleteMode && !m_deleting)
        launchFRN(m_zoomWork);
}

QString KXListViewerCtrl::zoomEventName() const
{
    return m_zoomEventNameText->stringValue();
}

QString KXListViewerCtrl::zoomPersonName() const
{
    return m_zoomPersonNameText->stringValue();
}

QString KXListViewerCtrl::zoomMonth() const
{
    return m_zoomMonthText->stringValue();
}

// Replays a pointer entry for a button that the pointer already rests on, since a pointer that
// doesn't move may bring no enter event. Null and hidden buttons are skipped.
void KXListViewerCtrl::refocusButton(KXListViewerImageButton *button)
{
    if (button && !button->isHidden() && KXViewCategory::cursorInside(button, button->bounds())) {
        button->setEnter(true);
        button->showFocus(true);
        mouseEnterdListButton(button);
    }
}

} // namespace exhibo
