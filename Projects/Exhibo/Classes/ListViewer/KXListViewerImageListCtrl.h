#pragma once

#include "ListViewer/KXListViewerImageButton.h"

#include "Platform/ActionTarget.h"
#include "Platform/TextField.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

namespace exhibo {

class KXListViewerImageListCtrl;
class KXWorkListManager;

// What a year row asks of and tells the list viewer (its move-button delegate).
class KXListViewerImageListDelegate
{
public:
    virtual ~KXListViewerImageListDelegate() = default;
    // The year's works as the viewer keeps them, or none when not read yet.
    virtual std::optional<KXWorkFileInfoList> viewerWorkListWithYear(int year) const = 0;
    // The work list whose indexes the buttons carry; null when there is none.
    virtual std::shared_ptr<KXWorkListManager> rowWorkListManager() const = 0;
    virtual void pushThumbnail(KXListViewerImageButton *button, KXListViewerImageListCtrl *row) = 0;
    virtual void didPushMoveButton(KXListViewerImageListCtrl *row) = 0;
};

// One year row of the list viewer: the year, eight thumbnails from a start index within the
// year's works, and a left and a right button that move the row by one work.
class KXListViewerImageListCtrl : public QObject, public platform::ActionTarget
{
public:
    static constexpr int ButtonCount = 8;
    static QSizeF viewSize() { return QSizeF(590, 65); }

    explicit KXListViewerImageListCtrl(QObject *parent = nullptr);
    ~KXListViewerImageListCtrl() override;

    platform::ViewNode *view() const { return m_view; }
    const QList<KXListViewerImageButton *> &buttons() const { return m_buttons; }
    KXNormalButton *leftButton() const { return m_left; }
    KXNormalButton *rightButton() const { return m_right; }
    int year() const { return m_year; }
    int startIndex() const { return m_startIndex; }
    void setStartIndex(int startIndex) { m_startIndex = startIndex; }
    QString yearText() const { return m_text->stringValue(); }

    void setButtonDelegate(QObject *delegate);
    void setMoveButtonDelegate(KXListViewerImageListDelegate *delegate) { m_delegate = delegate; }
    void setRow(int row);
    void setDeleteMode(bool deleteMode);

    // Shows the year's works from the start index (0 when it lies outside them); year 0 does
    // nothing.
    void updateUIWithYearNumber(int year, const KXWorkFileInfoList &works, int startIndex);
    // The same with the viewer's works of the row's year and the row's start index.
    void updateButtonDisplay();
    // A thumbnail record is ready: the button waiting for it shows it.
    void updateButtonWithFileInfo(const KXFileInfoPtr &fileInfo);
    // The image's place in a button: centred in the 45 x 45 square, 5 points in.
    static QRectF iconRectWithImage(const QImage &image);
    void clearButtons();

    void pushLeft();
    void pushRight();

    bool performAction(const QByteArray &action, QObject *sender) override;

private:
    void showWork(KXListViewerImageButton *button, const KXWorkFileInfoPtr &work);
    void move(int step);

    QPointer<platform::ViewNode> m_view;
    platform::TextField *m_text = nullptr;
    QList<KXListViewerImageButton *> m_buttons;
    KXNormalButton *m_left = nullptr;
    KXNormalButton *m_right = nullptr;
    int m_year = 0;
    int m_startIndex = 0;
    KXListViewerImageListDelegate *m_delegate = nullptr;
};

} // namespace exhibo
