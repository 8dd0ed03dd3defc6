#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class KXAppDetail;

// The texts of a function in some states ("display" element), in the interface language or "EN".
class KXAppDisplay
{
public:
    static std::shared_ptr<KXAppDisplay> initWithNode(const platform::XmlNode &node);

    QStringList stateList() const { return m_stateList; }
    QString label() const { return m_label; }
    QString toolTip() const { return m_toolTip; }
    QList<std::shared_ptr<KXAppDetail>> detailList() const { return m_detailList; }

    bool isContainState(int state) const;

private:
    QStringList m_stateList;
    QString m_label;
    QString m_toolTip;
    QList<std::shared_ptr<KXAppDetail>> m_detailList;
};
