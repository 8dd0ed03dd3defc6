#pragma once

#include "Viewer/KXWorkFileInfo.h"

#include "Classes/OBLXV2/UI/KXNormalButton.h"

namespace exhibo {

class KXListViewerImageButton;

// What a thumbnail tells the list viewer (its button delegate).
class KXListViewerImageButtonDelegate
{
public:
    virtual ~KXListViewerImageButtonDelegate() = default;
    virtual void mouseEnterdListButton(KXListViewerImageButton *button) = 0;
    virtual void mouseExitedListButton(KXListViewerImageButton *button) = 0;
    // A release in delete mode that missed the delete icon.
    virtual void mouseUpListViewerButtonAtDeleteMode(KXListViewerImageButton *button) = 0;
};

// One thumbnail of a year row: a 45 x 45 picture with a focus frame while the pointer rests on it,
// and in delete mode a delete icon whose own area has a hover look and takes the click. It holds
// the work itself, so a list swapped while the viewer is open never makes it name another work.
class KXListViewerImageButton : public KXNormalButton
{
public:
    static constexpr int NoWork = 0x7FFFFFFF;
    static constexpr qreal ThumbnailSide = 45;
    static constexpr qreal ButtonSide = 55;
    static QRectF deleteIconFrame() { return QRectF(17.5, 17.5, 20, 20); }

    explicit KXListViewerImageButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    // The thumbnail record whose image the button waits for; null when none.
    KXFileInfoPtr waitingFileInfo() const { return m_waitingFileInfo.lock(); }
    void setWaitingFileInfo(const KXFileInfoPtr &fileInfo) { m_waitingFileInfo = fileInfo; }
    // The work shown, with its index in the work list at the time it was set; null and NoWork
    // when the button is empty or its picture failed.
    KXWorkFileInfoPtr work() const { return m_work; }
    int workFileIndex() const { return m_work ? m_workFileIndex : NoWork; }
    void setWork(const KXWorkFileInfoPtr &work, int workFileIndex);

    bool hasFocus() const { return m_focusAlpha == 0.0f; }
    void showFocus(bool focus);
    bool deleteMode() const { return m_deleteMode; }
    void setDeleteMode(bool deleteMode);
    bool isEnterDeleteIconArea() const { return m_enterDeleteIconArea; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void drawDeleteIcon(QPainter &painter);
    void mouseEntered(const platform::MouseEvent &event) override;
    void mouseExited(const platform::MouseEvent &event) override;
    void mouseUp(const platform::MouseEvent &event) override;
    void updateTrackingAreas() override;

private:
    class DeleteIconArea;
    friend class DeleteIconArea;
    KXListViewerImageButtonDelegate *buttonDelegate() const;
    void setEnterDeleteIconArea(bool inside);

    float m_focusAlpha = 1.0f;
    int m_row = 0;
    int m_column = 0;
    std::weak_ptr<KXFileInfo> m_waitingFileInfo;
    KXWorkFileInfoPtr m_work;
    int m_workFileIndex = NoWork;
    QImage m_focusImage;
    bool m_deleteMode = false;
    QImage m_deleteIcon;
    QImage m_deleteAltIcon;
    QImage m_deletePushIcon;
    DeleteIconArea *m_deleteIconArea = nullptr;
    bool m_enterDeleteIconArea = false;
};

} // namespace exhibo
