#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

#include <memory>

// One region a catalogue function is offered in: a residence ID, an area ID or everywhere.
class KXCoverAreaInfo
{
public:
    static std::shared_ptr<KXCoverAreaInfo> initWithNode(const platform::XmlNode &node);

    QString coverArea() const { return m_coverArea; }
    QString unit() const { return m_unit; }

    // "all" always; "RESIDENCE" and "AREA" against the user's stored IDs, exactly.
    bool isCoverArea() const;

private:
    QString m_coverArea;
    QString m_unit;
};
