#pragma once

#include "MenuWin/KXMenuButtonMdl.h"
#include "Platform/ActionTarget.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

class KXMenuButton;
class KXNormalButton;

namespace platform {
class TextField;
class ViewNode;
} // namespace platform

// One category row of the menu window: its caption, five function buttons and the previous and
// next buttons, which page through the category's functions one function at a time.
class KXMenuListViewCtrl : public QObject, public platform::ActionTarget
{
public:
    static constexpr int ButtonCount = 5;
    // The row's size ("MenuListView").
    static constexpr qreal Width = 707;
    static constexpr qreal Height = 90;

    explicit KXMenuListViewCtrl(QObject *parent = nullptr);

    // A button of the menu window showing the element's normal, rollover and pushed skin images.
    static KXNormalButton *skinButton(const QString &element, const QRectF &frame, QObject *target,
                                      const QByteArray &action);
    ~KXMenuListViewCtrl() override;

    // Owned by the row; shown in the window it is added to.
    platform::ViewNode *view() const { return m_view; }
    QList<KXMenuButton *> buttons() const { return m_buttons; }
    KXNormalButton *prevButton() const { return m_prevButton; }
    KXNormalButton *nextButton() const { return m_nextButton; }
    platform::TextField *categoryTextField() const { return m_categoryTextField; }
    QList<KXMenuButtonMdl> buttonModels() const { return m_buttonModels; }
    QString categoryName() const { return m_categoryName; }
    void setCategoryName(const QString &name) { m_categoryName = name; }
    void setCategoryLabel(const QString &label);
    // Index of the model shown on the first button.
    int startIndex() const { return m_startIndex; }

    // Every function button sends "launch" to target; nothing for a null target.
    void setButtonTarget(QObject *target);
    // Replaces the models, then refills the buttons from startIndex.
    void setButtonModels(const QList<KXMenuButtonMdl> &models);
    void next();
    void previous();
    // The news mark on the shown news button ("RSS"/"81"), off on every other.
    void notifyRSS(bool notify);
    // Empty caption and name, no models, first page.
    void clear();
    void updateButton();

    bool performAction(const QByteArray &action, QObject *sender) override;

private:
    void showModel(KXMenuButton *button, const KXMenuButtonMdl &model);
    static void emptyButton(KXMenuButton *button);

    platform::ViewNode *m_view = nullptr;
    QList<KXMenuButton *> m_buttons;
    KXNormalButton *m_prevButton = nullptr;
    KXNormalButton *m_nextButton = nullptr;
    platform::TextField *m_categoryTextField = nullptr;
    QList<KXMenuButtonMdl> m_buttonModels;
    QString m_categoryName;
    int m_startIndex = 0;
};
