#pragma once

#include <QString>

// A model type of the login list and how it logs in.
class KXLoginListTypeInfo
{
public:
    KXLoginListTypeInfo(const QString &category, qint32 type);

    // The "CAT" value: a model type.
    QString category() const { return m_category; }
    // The login type.
    qint32 type() const { return m_type; }

private:
    QString m_category;
    qint32 m_type = 0;
};
