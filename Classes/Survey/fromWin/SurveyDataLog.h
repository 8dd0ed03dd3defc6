#pragma once

#include "Classes/Survey/fromWin/SurveyStoreDataDefine.h"

#include <cstdint>

class CSurveyLog;

// The process's usage log, or null: then every call below does nothing.
extern CSurveyLog *g_pSurveyLog;

// Replaces the log (writing the old one) with a new one when the survey plug-in is installed.
void SURVEYDATALOG_INIT();
void SURVEYDATALOG_MARK(uint32_t bit, int32_t index);
void SURVEYDATALOG_MARK_STATE(uint32_t bit, int32_t index, uint16_t value);
void SURVEYDATALOG_MARK_SETTINGS(uint32_t bit, int32_t slot, const char *text);
void SURVEYDATALOG_MARK_BTN(uint32_t bit, BTNCLK_TYPE type, const char *appID, const char *funcID);
void SURVEYDATALOG_MARK_MENU(uint32_t bit, int32_t kind, int32_t index);
void SURVEYDATALOG_WRITE();
void SURVEYDATALOG_TERM();
// Sends the counter file's report to the survey plug-in; needs no log.
void SURVEYDATALOG_TOMORVARZPLM();
