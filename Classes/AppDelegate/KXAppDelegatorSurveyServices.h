#pragma once

#include <QString>
#include <QtGlobal>

// The usage survey log.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorSurveyServices
{
public:
    virtual ~KXAppDelegatorSurveyServices() = default;

    virtual void surveyInit();
    virtual void surveyMark(quint32 bit, int index);
    virtual void surveyMarkState(quint32 bit, int index, quint16 value);
    virtual void surveyMarkSettings(quint32 bit, int slot, const QString &text);
    virtual void surveyWrite();
    virtual void surveyTerm();
    virtual void surveyReport();
};
