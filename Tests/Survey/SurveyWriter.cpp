// Writes marks into the counter file of the system root in VANTO_SYSTEM_ROOT, as Lumora does:
// SurveyWriter <rounds>, each round one picture click, one quit and one shortcut click, written.
#include "SurveyHost/KXSurveyHost.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const int rounds = std::atoi(argv[1]);
    ALMSetHostHooks(KXSurveyHost::hostHooks(SurveyRole::Lumora));
    SURVEYDATALOG_INIT();
    if (!g_pSurveyLog)
        return 3;
    for (int i = 0; i < rounds; ++i) {
        SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXHIBO_CLICK, 0);
        SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_QUIT);
        SURVEYDATALOG_MARK_BTN(SURVEY_CATEGORY_BTNCLICK, BTNCLK_TYPE_SHORTCUT, "mOBX", "11");
        SURVEYDATALOG_WRITE();
    }
    SURVEYDATALOG_TERM();
    return 0;
}
