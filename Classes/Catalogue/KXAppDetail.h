/*
 * Holds the ID and text of one detail, set once by initWithNode() and only read afterwards through
 * the getters.
 */
#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

#include <memory>

// One detail text of a function's display.
class KXAppDetail
{
public:
    static std::shared_ptr<KXAppDetail> initWithNode(const platform::XmlNode &node);

    int detailID() const { return m_detailID; }
    QString detailString() const { return m_detailString; }

private:
    int m_detailID = 0;
    QString m_detailString;
};
