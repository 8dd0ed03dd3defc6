/*
 * Gives the program plain functions over one process-wide CSurveyLog. SURVEYDATALOG_INIT creates
 * the log, the mark and write calls forward to it while it exists, and SURVEYDATALOG_TERM deletes
 * it. The pointer is used without a lock here.
 */
#include "Classes/Survey/fromWin/SurveyDataLog.h"

#include "Classes/Survey/fromWin/CSurveyLog.h"
#include "Classes/Survey/fromWin/CSurveyMorvaRZPLM.h"

CSurveyLog *g_pSurveyLog = nullptr;

void SURVEYDATALOG_INIT()
{
    // Ending the old log comes before the plug-in test, so its pending data is written and the
    // pointer is null even when no new log is made.
    SURVEYDATALOG_TERM();
    if (!CSurveyMorvaRZPLM().IsMorvaRZPLMExist())
        return;
    g_pSurveyLog = new CSurveyLog;
    g_pSurveyLog->Create();
}

void SURVEYDATALOG_MARK(uint32_t bit, int32_t index)
{
    if (g_pSurveyLog)
        g_pSurveyLog->MarkData(bit, index);
}

void SURVEYDATALOG_MARK_STATE(uint32_t bit, int32_t index, uint16_t value)
{
    if (g_pSurveyLog)
        g_pSurveyLog->MarkState(bit, index, value);
}

void SURVEYDATALOG_MARK_SETTINGS(uint32_t bit, int32_t slot, const char *text)
{
    if (g_pSurveyLog)
        g_pSurveyLog->MarkSettings(bit, slot, text);
}

void SURVEYDATALOG_MARK_BTN(uint32_t bit, BTNCLK_TYPE type, const char *appID, const char *funcID)
{
    if (g_pSurveyLog)
        g_pSurveyLog->MarkBtnData(bit, type, appID, funcID);
}

void SURVEYDATALOG_MARK_MENU(uint32_t bit, int32_t kind, int32_t index)
{
    if (g_pSurveyLog)
        g_pSurveyLog->MarkMenuData(bit, kind, index);
}

void SURVEYDATALOG_WRITE()
{
    if (g_pSurveyLog)
        g_pSurveyLog->Write();
}

void SURVEYDATALOG_TERM()
{
    delete g_pSurveyLog; // its destructor writes what is still pending
    g_pSurveyLog = nullptr;
}

void SURVEYDATALOG_TOMORVARZPLM()
{
    // Works through a temporary object and not the log, so marks still pending in g_pSurveyLog are
    // not passed along by this call.
    CSurveyMorvaRZPLM().WriteToMorvaRZPLM();
}
