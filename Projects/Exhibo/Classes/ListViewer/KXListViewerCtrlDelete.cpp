// The list viewer's delete mode: the switch, the delete icons' clicks, the organiser's delete
// command with the wait for its answer, and the row after a deletion.
#include "ListViewer/KXListViewerCtrl.h"

#include "ListViewer/KXListViewerAlert.h"
#include "Others/KXDeleteListManager.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXMainAppDataManagerLumoraCategory.h"
#include "Others/KXNSImageCategory.h"
#include "Viewer/KXCacheManager.h"

#include "Classes/OBLXV2/UI/KXViewCategory.h"
#include "Classes/Survey/fromWin/SurveyStoreDataDefine.h"
#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Window.h"

#include <QEventLoop>

namespace exhibo {

namespace {

// The static inside the function gives the setter and the wait one shared value, first set to
// DeleteResendSeconds on first use.
double &resendInterval()
{
    static double seconds = KXListViewerCtrl::DeleteResendSeconds;
    return seconds;
}

QString localized(const char *key, const char *fallback)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

QString deleteFailedText()
{
    return localized("LOCAL0153", "The work could not be deleted.");
}

QString okText()
{
    return localized("LOCAL200_Com_OK", "OK");
}

} // namespace

void KXListViewerCtrl::setDeleteResendInterval(double seconds)
{
    // Zero or a negative number brings back the default. A timer takes the interval when it is
    // scheduled, so a wait already running keeps its old pace.
    resendInterval() = seconds > 0 ? seconds : DeleteResendSeconds;
}

void KXListViewerCtrl::updateDeleteModeButton()
{
    m_deleteModeButton->setDisable(!KXMainAppDataManagerLumoraCategory::enableDeletePRInfo());
}

void KXListViewerCtrl::updateDeleteModeButtonTooltip()
{
    m_deleteModeButton->setToolTip(m_deleteMode ? QString()
                                                : localized("LOCAL2006022", "Delete works"));
}

void KXListViewerCtrl::updateDeleteButton(bool deleteMode)
{
    for (KXListViewerImageListCtrl *row : std::as_const(m_listControllers))
        row->setDeleteMode(deleteMode);
    m_contentMoveView->setDeleteMode(deleteMode);
}

void KXListViewerCtrl::changeDeleteMode()
{
    setDeleteMode(!m_deleteMode);
    countSurveyMark(SURVEY_CATEGORY_EXHIBO_LIST, 1);
}

void KXListViewerCtrl::setDeleteMode(bool deleteMode)
{
    // The flag is set first because the icon, the back button and the tooltip below are all
    // derived from it.
    m_deleteMode = deleteMode;
    const QString icon = m_deleteMode ? QStringLiteral("EXHIBO_DELETEMODE_R.png") : QStringLiteral("EXHIBO_DELETEMODE_N.png");
    m_deleteModeButton->setIcon(KXNSImageCategory::commonImageNamed(icon));
    m_backButton->setDisable(m_deleteMode);
    // Cache creation rests while the mode is on. The pause here and the restart below form a pair,
    // so a new way out of the mode must also pass through this method.
    if (m_deleteMode) {
        if (m_workListManager)
            m_workListManager->pauseCreateCache();
    } else {
        // Whether deleting is allowed is read again on the way out. On the way in, the button is
        // left as it was, since it is also the switch that ends the mode.
        updateDeleteModeButton();
        if (m_workListManager)
            m_workListManager->restartCreateCache();
    }
    m_deleteModeButton->setNeedsDisplay();
    m_backButton->setNeedsDisplay();
    updateDeleteButton(m_deleteMode);
    updateDeleteModeButtonTooltip();
}

void KXListViewerCtrl::clickStopDeleteModeView(const platform::MouseEvent &event)
{
    // A click inside the window but outside the rows ends the mode. While a deletion is waiting
    // for its answer, the mode must not change.
    if (!m_deleteMode || m_deleting)
        return;
    const QPointF point = event.locationInWindow;
    if (QRectF(QPointF(0, 0), windowSize()).contains(point) && !rowsRect().contains(point))
        changeDeleteMode();
}

void KXListViewerCtrl::mouseUpListViewerButtonAtDeleteMode(KXListViewerImageButton *button)
{
    if (m_zoomWindowTimer)
        m_zoomWindowTimer->invalidate();
    closeZoomWindow();
    refocusButton(button);
}

void KXListViewerCtrl::requestDeleteFRN(KXListViewerImageButton *button, KXListViewerImageListCtrl *row)
{
    // The wait below runs a nested event loop, so another request can arrive before this one
    // returns. It is dropped here, or it would overwrite the remembered row, button and work.
    if (m_deleting)
        return;
    if (!KXMainAppDataManagerLumoraCategory::enableDeletePRInfo()) {
        m_window->makeKeyAndOrderFront();
        KXListViewerAlert alert(deleteFailedText(), okText(), 200, m_window);
        alert.runModal();
        return;
    }
    // An empty button (no work, or its picture failed) has nothing to delete.
    const KXWorkFileInfoPtr work = button ? button->work() : nullptr;
    if (!work)
        return;
    // These three outlive the wait: the update after a successful deletion reads them to know
    // which row, button and work were meant.
    m_deleteImageListController = row;
    m_deleteButton = button;
    m_deleteWorkFileInfo = work;
    const QString commandFile = KXDeleteListManager::writeDeleteList(work->listFilePath());
    surveyClickWorkFileCountWithDate(work->month(), DeleteLog);

    m_window->makeKeyAndOrderFront();
    m_deleting = true;
    // True means that the last send was taken, not that the work is gone. The organiser's verdict
    // is in m_deleteSuccess, which endDeleteWorkList reads.
    const bool accepted = waitForDeleteAnswer(commandFile);
    m_deleting = false;
    if (accepted) {
        endDeleteWorkList();
    } else {
        // Nothing was asked of the organiser: the command goes, the list stays.
        KXDeleteListManager::cleanDeleteList();
        m_deleteWorkFileInfo.reset();
    }
}

// Sends the command, shows a message and blocks in a local event loop until endDelete is called, a
// resend fails or the resends run out. Returns whether the last send was accepted.
bool KXListViewerCtrl::waitForDeleteAnswer(const QString &commandFilePath)
{
    KXMainAppConnectionManager *link = KXMainAppConnectionManager::shareManager();
    delete m_deleteMessageWindow;
    m_deleteMessageWindow = new KXListViewerAlert(localized("LOCAL2006021", "Deleting the work. Please wait a moment."),
                                                  QString(), 150, m_window);
    m_deleteMessageWindow->setObjectName(QStringLiteral("KXListViewerDeleteMessage"));
    // Both flags are cleared before the first send, since the answer could already come during
    // that call.
    m_deleteSuccess = false;
    m_deleteAnswered = false;

    bool accepted = false;
    {
        platform::ModalSession session;
        m_deleteMessageWindow->setWindowModality(Qt::ApplicationModal);
        m_deleteMessageWindow->show();
        QEventLoop loop;
        // The callback refers to the local loop, so it has to be cleared before this block ends.
        m_stopDeleteWait = [&loop] { loop.quit(); };
        int resends = 0;
        // Each send overwrites the result, so a refused resend makes the whole request count as
        // not accepted, even if an earlier send was taken.
        const auto send = [&] {
            accepted = link->requestDeleteWorkList(commandFilePath, weak_from_this());
            return accepted;
        };
        if (send()) {
            // The wait sleeps in the event loop; the organiser's answer ends it (endDelete).
            QPointer<platform::Timer> resend = platform::Timer::scheduledTimer(
                resendInterval(), true,
                [&](platform::Timer *timer) {
                    // With a maximum of 2, ticks 1 and 2 send again and tick 3 gives up. Giving up
                    // leaves accepted true and m_deleteSuccess false, so the error is shown later
                    // by endDeleteWorkList. A refused resend shows it here instead, because the
                    // caller then only cleans up.
                    if (resends < MaximumDeleteResends) {
                        ++resends;
                        if (send())
                            return;
                        showErrorWindow();
                    } else {
                        link->unregisterDelegate();
                    }
                    timer->invalidate();
                    loop.quit();
                },
                this, platform::Timer::Mode::AllModes);
            // If the answer came during the first send, its quit reached a loop that was not yet
            // running and had no effect. Entering the loop now would wait for an answer already
            // received.
            if (!m_deleteAnswered)
                loop.exec();
            // The timer's callback captures locals by reference, so it must not fire after this
            // block.
            if (resend)
                resend->invalidate();
        } else {
            showErrorWindow();
        }
        m_stopDeleteWait = nullptr;
        m_deleteMessageWindow->hide();
    }
    delete m_deleteMessageWindow;
    m_deleteMessageWindow = nullptr;
    return accepted;
}

// Stores the verdict before waking the wait, which may have no loop to stop if the answer comes at
// another time.
void KXListViewerCtrl::endDelete(bool success)
{
    m_deleteSuccess = success;
    m_deleteAnswered = true;
    if (m_stopDeleteWait)
        m_stopDeleteWait();
}

void KXListViewerCtrl::endDeleteWorkList()
{
    // The command file goes whether or not the deletion succeeded.
    KXDeleteListManager::cleanDeleteList();
    if (!m_deleteSuccess) {
        // The work stays: the organiser did not report it deleted.
        showErrorWindow();
        m_deleteWorkFileInfo.reset();
        return;
    }
    updateButtonDisplayAfterDeleteWorkFile();
}

void KXListViewerCtrl::showErrorWindow()
{
    m_window->makeKeyAndOrderFront();
    KXListViewerAlert alert(deleteFailedText(), okText(), 160, m_window);
    alert.runModal();
}

void KXListViewerCtrl::updateButtonDisplayAfterDeleteWorkFile()
{
    KXListViewerImageListCtrl *row = m_deleteImageListController;
    // The local pointer keeps the work alive through the update, while the member is emptied for
    // the next request.
    const KXWorkFileInfoPtr work = std::move(m_deleteWorkFileInfo);
    m_deleteWorkFileInfo.reset();
    if (!row || !work)
        return;
    const int year = row->year();
    KXWorkFileInfoList works = worksOfYear(year);
    const int start = row->startIndex();
    const int count = int(works.size());

    work->setDelete(true);
    if (m_workListManager && m_workListManager->cacheManager() && work->srcImageCount() > 0)
        m_workListManager->cacheManager()->removeQueue(work->srcImageInfoAtIndex(0));
    // The work itself is taken out, wherever the list has it now.
    works.removeAll(work);
    m_viewerWorkListDictionary.insert(year, works);
    // The count is from before the removal. With 12 works and start 4, the row shows the last
    // eight; 11 remain, so start 3 fills the row again, where start 4 would leave one button
    // empty. With start 2, a further work moves in from the right and the start stays.
    if (start > 0 && count - start == KXListViewerImageListCtrl::ButtonCount)
        row->setStartIndex(start - 1);
    // The row asks the viewer for its works again, so the shortened list has to be stored before
    // this call.
    row->updateButtonDisplay();
    updateUIWithYears(true);
    if (m_zoomWindowTimer)
        m_zoomWindowTimer->invalidate();
    closeZoomWindow();
    refocusButton(m_deleteButton);
}

} // namespace exhibo
