#pragma once

#include <QString>
#include <QStringList>

// One list of a target filter: values to include, or to exclude.
class KXRSSFilterCondition
{
public:
    explicit KXRSSFilterCondition(bool exclusion = false) : m_exclusion(exclusion) {}

    void addCondition(const QString &value) { m_conditionStringList.append(value); }
    // An empty value never passes; an empty list always does; otherwise the value is looked up
    // ignoring case.
    bool condition(const QString &value) const;

    bool exclusion() const { return m_exclusion; }
    QStringList conditionStringList() const { return m_conditionStringList; }

private:
    bool m_exclusion;
    QStringList m_conditionStringList;
};
