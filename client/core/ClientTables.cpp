// The game's tables, read at the end of start-up.

#include "client/core/ClientApp.h"

#include "client/gamedata/GameTables.h"
#include "client/gamedata/relation/RelationRules.h"

void CClientApp::LoadGameTables()
{
    CRelationRules::GetInstance().Init();
    // Without skills the game cannot be played; the timer tells the player so and ends the program.
    if (!::LoadGameTables(m_dataFolder, LanguageFolderCode(m_display.language)))
        SetTimer(m_window, kSkillTableTimer, kSkillTableDelay, nullptr);
}
