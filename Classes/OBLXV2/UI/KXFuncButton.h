#pragma once

#include "OBLXV2/UI/KXNormalButton.h"

// A button that launches one function: the application and function IDs and its tool-tip text.
class KXFuncButton : public KXNormalButton
{
public:
    explicit KXFuncButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    QString appID() const { return m_appID; }
    void setAppID(const QString &appID) { m_appID = appID; }
    QString funcID() const { return m_funcID; }
    void setFuncID(const QString &funcID) { m_funcID = funcID; }
    QString buttonToolTip() const { return m_buttonToolTip; }
    void setButtonToolTip(const QString &toolTip) { m_buttonToolTip = toolTip; }

    // Marks the button as being outside its strip during a drag; nothing here.
    virtual void removeButton(bool remove);

private:
    QString m_appID;
    QString m_funcID;
    QString m_buttonToolTip;
};
