#pragma once

#include "ListViewer/KXListViewerImageListCtrl.h"
#include "ListViewer/KXListViewerZoomAreaView.h"
#include "ListViewer/KXStopDeleteModeView.h"

#include "Others/KXMainAppConnectionDelegate.h"
#include "Viewer/KXWorkListManager.h"

#include "Platform/ActionTarget.h"
#include "Platform/Timer.h"
#include "Platform/WindowDelegate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class TextField;
class Window;
}

namespace exhibo {

class KXListViewerAlert;
class KXListViewerZoomReflectionView;

// Lumora's list viewer: the organiser's works by year, six year rows of eight thumbnails, rows
// scrolled one work at a time and the list one year at a time; a half-second rest on a thumbnail
// opens the zoom window; a click opens the work in the organiser; in delete mode a click on a
// thumbnail's delete icon asks the organiser to delete the work and waits for its answer in a
// modal panel. One shared controller while its window is open; released when the window closes.
class KXListViewerCtrl : public QObject,
                         public platform::ActionTarget,
                         public platform::WindowDelegate,
                         public KXListViewerImageButtonDelegate,
                         public KXListViewerImageListDelegate,
                         public KXListViewerZoomAreaDelegate,
                         public KXStopDeleteModeViewDelegate,
                         public KXWorkListManagerDelegate,
                         public KXMainAppConnectionDelegate,
                         public std::enable_shared_from_this<KXListViewerCtrl>
{
public:
    static constexpr int RowCount = 6;
    static constexpr int NoZoom = 0x7FFFFFFF;
    static constexpr double YearScrollInterval = 0.1;
    static constexpr double ZoomDelay = 0.5;
    static constexpr double DeleteResendSeconds = 5.0;
    static constexpr int MaximumDeleteResends = 3;
    static constexpr qreal ZoomReflectionRate = 0.065;
    static QSizeF windowSize() { return QSizeF(696, 521); }
    static QSizeF zoomWindowSize() { return QSizeF(215, 210); }
    static QRectF rowsRect() { return QRectF(53, 78, 590, 390); }
    enum YearStep { OpeningStep = 0, NextYearStep = 3, PrevYearStep = 4 };
    enum SurveyLogType { OpenLog = 0, DeleteLog = 1 };

    static std::shared_ptr<KXListViewerCtrl> shareController();
    // The shared controller, or null while none exists.
    static std::shared_ptr<KXListViewerCtrl> existingController();
    static bool isOpenWindow();
    static void orderFrontWindowRegardless();
    // Replaces both answers (tests); empty functions restore the controller's own.
    static void setOpenWindowHooks(std::function<bool()> isOpen, std::function<void()> orderFront);
    // The usage mark (category, index) of a work of that month opened (OpenLog) or deleted
    // (DeleteLog) now; none when nothing is counted.
    static std::optional<std::pair<quint32, int>> surveyMarkForDate(const QDateTime &month, int logType,
                                                                    const QDateTime &now);
    // Where the survey marks go (tests); empty restores SURVEYDATALOG_MARK.
    static void setSurveyMarkFunction(std::function<void(quint32 category, int index)> mark);
    // The re-send wait of a deletion (tests shorten it); 0 restores DeleteResendSeconds.
    static void setDeleteResendInterval(double seconds);
    // Counts a usage mark through the survey log or the test's function.
    static void countSurveyMark(quint32 category, int index);
    // The zoom window's offset from its thumbnail's origin.
    static QPointF zoomWindowMarginAtRow(int row, int column);

    KXListViewerCtrl();
    ~KXListViewerCtrl() override;

    void openWindow();
    // The back button: the slide show comes back.
    void closeWindow();

    platform::Window *window() const { return m_window; }
    platform::Window *zoomWindow() const { return m_zoomWindow; }
    const QList<KXListViewerImageListCtrl *> &rows() const { return m_listControllers; }
    KXNormalButton *nextYearButton() const { return m_nextButton; }
    KXNormalButton *prevYearButton() const { return m_prevButton; }
    KXNormalButton *backButton() const { return m_backButton; }
    KXNormalButton *deleteModeButton() const { return m_deleteModeButton; }
    KXStopDeleteModeView *contentMoveView() const { return m_contentMoveView; }
    int topYear() const { return m_topYear; }
    QList<int> years() const { return m_viewerWorkListYears; }
    bool displayAllRow() const { return m_displayAllRow; }
    bool isYearScrolling() const { return m_animationTimer && m_animationTimer->isValid(); }
    bool isZoomTimerRunning() const { return m_zoomWindowTimer && m_zoomWindowTimer->isValid(); }
    int zoomWorkIndex() const { return m_zoomWorkIndex; }
    KXWorkFileInfoPtr zoomWork() const { return m_zoomWork; }
    KXListViewerImageButton *focusButton() const { return m_focusButton; }
    QString zoomEventName() const;
    QString zoomPersonName() const;
    QString zoomMonth() const;
    bool isDeleteMode() const { return m_deleteMode; }
    bool isDeleting() const { return m_deleting; }

    // Rows and years.
    void updateUIWithYears(bool isNeedLoadWorkList);
    bool updateTopYearNumber(int mode);
    void nextButton();
    void prevButton();
    void launchFRN(const KXWorkFileInfoPtr &work);
    void surveyClickWorkFileCountWithDate(const QDateTime &month, int logType) const;

    // Zoom.
    void showZoomWindow(KXListViewerImageButton *button);
    void closeZoomWindow();

    // Delete mode.
    void updateDeleteModeButton();
    void updateDeleteModeButtonTooltip();
    void updateDeleteButton(bool deleteMode);
    void changeDeleteMode();
    void requestDeleteFRN(KXListViewerImageButton *button, KXListViewerImageListCtrl *row);
    void endDeleteWorkList();
    void showErrorWindow();
    void updateButtonDisplayAfterDeleteWorkFile();

    // KXListViewerImageListDelegate
    std::optional<KXWorkFileInfoList> viewerWorkListWithYear(int year) const override;
    std::shared_ptr<KXWorkListManager> rowWorkListManager() const override;
    void pushThumbnail(KXListViewerImageButton *button, KXListViewerImageListCtrl *row) override;
    void didPushMoveButton(KXListViewerImageListCtrl *row) override;
    // KXListViewerImageButtonDelegate
    void mouseEnterdListButton(KXListViewerImageButton *button) override;
    void mouseExitedListButton(KXListViewerImageButton *button) override;
    void mouseUpListViewerButtonAtDeleteMode(KXListViewerImageButton *button) override;
    // KXListViewerZoomAreaDelegate
    void mouseEnteredListZoomArea() override;
    void mouseExitedListZoomArea() override;
    void mouseUpViewerBaseView() override;
    // KXStopDeleteModeViewDelegate
    void clickStopDeleteModeView(const platform::MouseEvent &event) override;
    // KXWorkListManagerDelegate
    void didFinishUpdateWorkLoading(KXWorkListManager *manager, const KXFileInfoPtr &fileInfo) override;
    // KXMainAppConnectionDelegate
    void endDelete(bool success) override;
    // platform::WindowDelegate
    void windowWillClose(platform::Window *window) override;
    // platform::ActionTarget
    bool performAction(const QByteArray &action, QObject *sender) override;

private:
    void loadWindow();
    // Delete mode on or off, uncounted.
    void setDeleteMode(bool deleteMode);
    void buildZoomWindow();
    KXWorkFileInfoList worksOfYear(int year);
    int storedStartIndex(int year) const { return m_startIndexDictionary.value(year, 0); }
    void startYearScroll(int mode);
    void stopTimers();
    void startHover(KXListViewerImageButton *button);
    bool isPointerOverZoomWindow() const;
    void refocusButton(KXListViewerImageButton *button);
    // The deletion's wait: requests until an answer, re-sent while none comes.
    bool waitForDeleteAnswer(const QString &commandFilePath);

    platform::Window *m_window = nullptr;
    QList<KXListViewerImageListCtrl *> m_listControllers;
    KXNormalButton *m_nextButton = nullptr;
    KXNormalButton *m_prevButton = nullptr;
    KXNormalButton *m_backButton = nullptr;
    KXNormalButton *m_deleteModeButton = nullptr;
    KXStopDeleteModeView *m_contentMoveView = nullptr;
    platform::TextField *m_titleText = nullptr;
    QPointer<KXListViewerImageButton> m_focusButton;

    platform::Window *m_zoomWindow = nullptr;
    KXListViewerZoomAreaView *m_zoomAreaView = nullptr;
    platform::ViewNode *m_zoomImageView = nullptr;
    KXListViewerZoomReflectionView *m_zoomReflectionImageView = nullptr;
    platform::TextField *m_zoomEventNameText = nullptr;
    platform::TextField *m_zoomPersonNameText = nullptr;
    platform::TextField *m_zoomMonthText = nullptr;
    int m_zoomWorkIndex = NoZoom;
    KXWorkFileInfoPtr m_zoomWork;

    int m_topYear = 0;
    QPointer<platform::Timer> m_animationTimer;
    QPointer<platform::Timer> m_zoomWindowTimer;
    QHash<int, int> m_startIndexDictionary;
    QHash<int, KXWorkFileInfoList> m_viewerWorkListDictionary;
    QList<int> m_viewerWorkListYears;
    bool m_yearsTaken = false;
    std::shared_ptr<KXWorkListManager> m_workListManager;

    bool m_deleteMode = false;
    QPointer<KXListViewerImageListCtrl> m_deleteImageListController;
    QPointer<KXListViewerImageButton> m_deleteButton;
    KXWorkFileInfoPtr m_deleteWorkFileInfo;
    KXListViewerAlert *m_deleteMessageWindow = nullptr;
    bool m_deleteSuccess = false;
    bool m_deleteAnswered = false;
    bool m_deleting = false;
    std::function<void()> m_stopDeleteWait;

    bool m_enterZoomWindow = false;
    bool m_enterWorkImageButton = false;
    bool m_displayAllRow = false;
};

} // namespace exhibo
