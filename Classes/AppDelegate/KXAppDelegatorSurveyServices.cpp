/*
 * Passes the usage survey calls on to the SURVEYDATALOG macros, with the survey host installed
 * before the log is initialised.
 */
#include "AppDelegate/KXAppDelegatorSurveyServices.h"

#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "SurveyHost/KXSurveyHost.h"

void KXAppDelegatorSurveyServices::surveyInit()
{
    KXSurveyHost::install();
    SURVEYDATALOG_INIT();
}

void KXAppDelegatorSurveyServices::surveyMark(quint32 bit, int index) { SURVEYDATALOG_MARK(bit, index); }
void KXAppDelegatorSurveyServices::surveyMarkState(quint32 bit, int index, quint16 value) { SURVEYDATALOG_MARK_STATE(bit, index, value); }

void KXAppDelegatorSurveyServices::surveyMarkSettings(quint32 bit, int slot, const QString &text)
{
    // The pointer refers to a temporary UTF-8 copy of text, which is gone once the statement ends,
    // so the log must not keep it.
    SURVEYDATALOG_MARK_SETTINGS(bit, slot, text.toUtf8().constData());
}

void KXAppDelegatorSurveyServices::surveyWrite() { SURVEYDATALOG_WRITE(); }
void KXAppDelegatorSurveyServices::surveyTerm() { SURVEYDATALOG_TERM(); }
void KXAppDelegatorSurveyServices::surveyReport() { SURVEYDATALOG_TOMORVARZPLM(); }
