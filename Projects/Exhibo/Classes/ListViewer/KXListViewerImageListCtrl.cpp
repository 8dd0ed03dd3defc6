/*
 * Lays out one year's row and fills its eight buttons from a window on that year's works,
 * beginning at the start index. The works are not kept here: refreshes and moves ask the delegate
 * for them by year, so the row follows changes in the viewer's list. A thumbnail that is not
 * loaded yet leaves its record in the button, and updateButtonWithFileInfo later finds the button
 * by that record. Arrow and thumbnail clicks all arrive through performAction. The move delegate
 * must be set before any of this works, as those paths return without it.
 */
#include "ListViewer/KXListViewerImageListCtrl.h"

#include "Others/KXNSImageCategory.h"
#include "Viewer/KXWorkListManager.h"

namespace exhibo {

namespace {

// Button i starts at 78 + 58 * i. The buttons are 55 wide, which leaves a gap of 3; the last one
// spans 484 to 539 and the right arrow starts at 542.
constexpr qreal kButtonsLeft = 78;
constexpr qreal kButtonStep = 58;

// The name is the common stem of three pictures: _N for normal, _R for the alternate and _C for
// the pushed look. The action text must match one that performAction knows.
KXNormalButton *skinButton(const QString &name, const QRectF &frame, const QByteArray &action, QObject *target)
{
    auto *button = new KXNormalButton(frame);
    button->setIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_N.png")));
    button->setAltIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_R.png")));
    button->setPushIcon(KXNSImageCategory::commonImageNamed(name + QStringLiteral("_C.png")));
    button->setTarget(target);
    button->setAction(action);
    return button;
}

} // namespace

KXListViewerImageListCtrl::KXListViewerImageListCtrl(QObject *parent)
    : QObject(parent)
{
    m_view = new platform::ViewNode(QRectF(QPointF(0, 0), viewSize()));
    m_text = new platform::TextField(QRectF(0, 22, 56, 20));
    platform::TextAttributes attributes;
    attributes.font = platform::TextAttributes::systemFont(13);
    attributes.alignment = platform::TextAttributes::Center;
    attributes.foregroundColor = QColor(236, 239, 244);
    m_text->cell()->setAttributes(attributes);
    m_view->addSubview(m_text);
    m_left = skinButton(QStringLiteral("PROPOSAL_PREV"), QRectF(58, 12, 16, 40), "pushLeft:", this);
    m_right = skinButton(QStringLiteral("PROPOSAL_NEXT"), QRectF(kButtonsLeft + ButtonCount * kButtonStep, 12, 16, 40),
                         "pushRight:", this);
    m_view->addSubview(m_left);
    m_view->addSubview(m_right);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new KXListViewerImageButton(QRectF(kButtonsLeft + i * kButtonStep, 5,
                                                          KXListViewerImageButton::ButtonSide,
                                                          KXListViewerImageButton::ButtonSide));
        button->setColumn(i);
        button->setTarget(this);
        button->setAction("pushThumbnail:");
        m_view->addSubview(button);
        m_buttons.append(button);
    }
    clearButtons();
    // A row that never showed a year shows nothing.
    m_left->setHidden(true);
    m_right->setHidden(true);
}

KXListViewerImageListCtrl::~KXListViewerImageListCtrl()
{
    // A view placed in a superview is left to it. The guarded pointer is null if the view has
    // already been destroyed.
    if (m_view && !m_view->superview())
        delete m_view.data();
}

void KXListViewerImageListCtrl::setButtonDelegate(QObject *delegate)
{
    for (KXListViewerImageButton *button : std::as_const(m_buttons))
        button->setDelegate(delegate);
}

void KXListViewerImageListCtrl::setRow(int row)
{
    for (KXListViewerImageButton *button : std::as_const(m_buttons))
        button->setRow(row);
}

void KXListViewerImageListCtrl::setDeleteMode(bool deleteMode)
{
    for (KXListViewerImageButton *button : std::as_const(m_buttons))
        button->setDeleteMode(deleteMode);
}

void KXListViewerImageListCtrl::updateUIWithYearNumber(int year, const KXWorkFileInfoList &works, int startIndex)
{
    if (year == 0)
        return;
    const int count = int(works.size());
    // A start past the end falls back to 0: with 5 works, start 5 shows the row from its first
    // work.
    m_startIndex = startIndex >= 0 && startIndex < count ? startIndex : 0;
    m_year = year;
    m_text->setStringValue(QString::number(year));
    // All buttons are emptied and hidden first, so those the loop does not reach show nothing from
    // the previous state. With 10 works and start 4, buttons 0 to 5 show works 4 to 9, and 6 and 7
    // stay hidden.
    clearButtons();
    for (int i = 0; i < ButtonCount && m_startIndex + i < count; ++i) {
        const KXWorkFileInfoPtr &work = works.at(m_startIndex + i);
        KXListViewerImageButton *button = m_buttons.at(i);
        // A missing record leaves its button hidden, and the later works keep their places.
        if (!work || !work->workFileInfo())
            continue;
        // Any other load result gives a visible button with neither picture nor work, so it cannot
        // be opened or deleted as a work.
        if (work->workFileInfo()->imageLoadResult() == KXFileInfo::Loaded)
            showWork(button, work);
        else if (work->workFileInfo()->imageLoadResult() == KXFileInfo::NotLoaded)
            button->setWaitingFileInfo(work->workFileInfo());
        button->setHidden(false);
    }
    if (ButtonCount >= count) {
        m_left->setHidden(true);
        m_right->setHidden(true);
    } else {
        // The last useful start is the count minus eight. With 12 works, the left arrow is hidden
        // at start 0 and the right one from start 4.
        m_left->setHidden(m_startIndex < 1);
        m_right->setHidden(m_startIndex >= count - ButtonCount);
    }
}

void KXListViewerImageListCtrl::showWork(KXListViewerImageButton *button, const KXWorkFileInfoPtr &work)
{
    const QImage icon = KXNSImageCategory::resizeImage(work->workFileInfo()->imageData(),
                                                       KXListViewerImageButton::ThumbnailSide,
                                                       KXListViewerImageButton::ThumbnailSide,
                                                       KXNSImageCategory::Gravity::ResizeAspect);
    button->setIcon(icon);
    button->setIconFrame(iconRectWithImage(icon));
    const std::shared_ptr<KXWorkListManager> list = m_delegate ? m_delegate->rowWorkListManager() : nullptr;
    // The index comes from the whole work list, not from the year's list. Without a list the
    // button still holds its work, but reports NoWork as its index and so does not announce the
    // pointer entering.
    button->setWork(work, list ? list->workFileIndexWithFileInfo(work->workFileInfo()) : KXListViewerImageButton::NoWork);
    // The wait is over, so a later notice for the same record no longer matches this button.
    button->setWaitingFileInfo(nullptr);
}

void KXListViewerImageListCtrl::updateButtonDisplay()
{
    if (!m_delegate)
        return;
    // A year that has not been read counts as empty, which hides the buttons and arrows and puts
    // the start back to 0.
    updateUIWithYearNumber(m_year, m_delegate->viewerWorkListWithYear(m_year).value_or(KXWorkFileInfoList()), m_startIndex);
}

void KXListViewerImageListCtrl::updateButtonWithFileInfo(const KXFileInfoPtr &fileInfo)
{
    if (!fileInfo || !m_delegate)
        return;
    for (KXListViewerImageButton *button : std::as_const(m_buttons)) {
        // The button holds its record weakly. An expired one reads as null and cannot match, since
        // null was turned away above.
        if (button->waitingFileInfo() != fileInfo)
            continue;
        // A record that did not load leaves the button as it is, still waiting.
        if (fileInfo->imageLoadResult() != KXFileInfo::Loaded)
            return;
        const KXWorkFileInfoList works = m_delegate->viewerWorkListWithYear(m_year).value_or(KXWorkFileInfoList());
        for (const KXWorkFileInfoPtr &work : works) {
            // The button knows just the record, so the work is looked up in the year's current
            // list. If it has been removed meanwhile, nothing is shown.
            if (work && work->workFileInfo() == fileInfo) {
                showWork(button, work);
                break;
            }
        }
        return;
    }
}

QRectF KXListViewerImageListCtrl::iconRectWithImage(const QImage &image)
{
    const qreal side = KXListViewerImageButton::ThumbnailSide;
    // A 45 x 30 picture lands at x = 5 and y = 15 / 2 + 5 = 12.5. The 5 centres the 45 square in
    // the 55 wide button.
    return QRectF((side - image.width()) / 2 + 5, (side - image.height()) / 2 + 5, image.width(), image.height());
}

void KXListViewerImageListCtrl::clearButtons()
{
    for (KXListViewerImageButton *button : std::as_const(m_buttons)) {
        button->setWork(nullptr, KXListViewerImageButton::NoWork);
        button->setIcon(QImage());
        button->setWaitingFileInfo(nullptr);
        button->setHidden(true);
    }
}

void KXListViewerImageListCtrl::move(int step)
{
    if (!m_delegate)
        return;
    const KXWorkFileInfoList works = m_delegate->viewerWorkListWithYear(m_year).value_or(KXWorkFileInfoList());
    const int count = int(works.size());
    if (count <= ButtonCount)
        return;
    // The start stays between 0 and the count minus eight, so with 12 works it runs from 0 to 4.
    // At either end the row is still redrawn and the delegate told, though nothing moved.
    if (step < 0 && m_startIndex >= 1)
        --m_startIndex;
    else if (step > 0 && m_startIndex < count - ButtonCount)
        ++m_startIndex;
    updateUIWithYearNumber(m_year, works, m_startIndex);
    m_delegate->didPushMoveButton(this);
}

void KXListViewerImageListCtrl::pushLeft()
{
    move(-1);
}

void KXListViewerImageListCtrl::pushRight()
{
    move(1);
}

bool KXListViewerImageListCtrl::performAction(const QByteArray &action, QObject *sender)
{
    if (action == "pushLeft:") {
        pushLeft();
    } else if (action == "pushRight:") {
        pushRight();
    } else if (action == "pushThumbnail:") {
        // A sender of another type is ignored, yet the action still counts as handled; false is
        // kept for unknown action names.
        if (auto *button = dynamic_cast<KXListViewerImageButton *>(sender); button && m_delegate)
            m_delegate->pushThumbnail(button, this);
    } else {
        return false;
    }
    return true;
}

} // namespace exhibo
