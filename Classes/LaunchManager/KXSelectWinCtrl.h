#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class KXDeviceInfo;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;

// The modal dialog "SelectWin" that picks one of the selected devices from a pop-up. One instance
// lives for the process; each choice resets its items and the key of the text shown.
class KXSelectWinCtrl
{
public:
    static constexpr int OK = 0;
    static constexpr int Cancel = 1;

    static KXSelectWinCtrl *shareController();

    void setItemArray(const QList<std::shared_ptr<KXDeviceInfo>> &items);
    // The device property the pop-up shows: "displayName" (the default), "deviceID" or "type".
    void setItemKey(const QString &key);
    // Centres the window.
    void initialSetting();
    // Runs the dialog application-modal: OK, or Cancel for any other end.
    int runModal();
    int selectionItemIndex() const;
    // The item at the pop-up's selection, null when there is none.
    std::shared_ptr<KXDeviceInfo> selectItem() const;

    void ok();
    void cancel();

    QDialog *window() const;
    QComboBox *popupButton() const;
    QVariantMap content() const { return m_localizeObjCtrl; }

private:
    KXSelectWinCtrl();
    void loadWindow();
    void awakeFromNib();
    void reloadItems();

    QList<std::shared_ptr<KXDeviceInfo>> m_items;
    QString m_itemKey = QStringLiteral("displayName");
    QPointer<QDialog> m_window;
    QPointer<QLabel> m_messageLabel;
    QPointer<QComboBox> m_popupButton;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QVariantMap m_localizeObjCtrl;
};
