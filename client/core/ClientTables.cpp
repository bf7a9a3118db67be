// The game's tables, read at the end of start-up.

#include "client/core/ClientApp.h"

#include "client/core/NetworkData.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/WordFilter.h"
#include "common/base/File.h"

void CClientApp::LoadGameTables()
{
    CRelationRules::GetInstance().Init();
    const std::string language = std::string("Language\\") + LanguageFolderCode(m_display.language) + "\\";
    const auto path = [&](std::string_view name) { return JoinPath(m_dataFolder, language + std::string(name)); };
    const bool battleGround = m_networkData->GetServerType() == ServerType::BattleGround;
    CItemMgr& items = CItemMgr::GetInstance();
    items.Load(path(battleGround ? "BGItemScript.gsf" : "ItemScript.gsf"));
    items.LoadEx(path("ItemScriptEx.gsf"));
    if (!CSkillMgr::GetInstance().Load(path("SkillScript.gsf")))
        SetTimer(m_window, kSkillTableTimer, kSkillTableDelay, nullptr);
    CMonsterMgr::GetInstance().Load(path("MonsterProtoType.gsf"));
    CQuestMgr::GetInstance().Load(path("Quest.mcf"));
    items.LoadCompensation(JoinPath(m_dataFolder, "SpeacialCompensation.gsf"));
    items.LoadChemical(JoinPath(m_dataFolder, "Chemical.gsf"));
    CWordFilter::GetInstance().Load(JoinPath(m_dataFolder, "Script1.gsf"));
}
