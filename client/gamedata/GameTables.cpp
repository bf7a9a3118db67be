/*
 * Fills the shared item, skill, monster, quest and word filter tables from files in the data
 * folder and destroys them again, along with the NPC and mineral vein tables.
 */
#include "client/gamedata/GameTables.h"

#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/MineralVeinMap.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/WordFilter.h"
#include "common/base/File.h"
#include "common/base/Format.h"

std::string LanguageFilePath(std::string_view dataFolder, std::string_view language, std::string_view fileName)
{
    return JoinPath(dataFolder, Format("Language\\%s\\%s", language, fileName));
}

// The result reports the skill table alone; true says nothing about the other files.
bool LoadGameTables(std::string_view dataFolder, std::string_view language)
{
    const auto languageFile = [&](std::string_view name) { return LanguageFilePath(dataFolder, language, name); };
    // Read before any loading because it selects the item script, so the server profile must be
    // set by then. Only that file differs; the others are the same for every server type.
    const bool battleGround = GetServerProfile().serverType == ServerType::BattleGround;

    CItemMgr& items = CItemMgr::GetInstance();
    items.Load(languageFile(battleGround ? "BGItemScript.gsf" : "ItemScript.gsf"));
    items.LoadEx(languageFile("ItemScriptEx.gsf"));
    const bool hasSkills = CSkillMgr::GetInstance().Load(languageFile("SkillScript.gsf"));
    CMonsterMgr::GetInstance().Load(languageFile("MonsterProtoType.gsf"));
    CQuestMgr::GetInstance().Load(languageFile("Quest.mcf"));
    // This file and the two after it lie directly in the data folder and are shared by all
    // languages.
    items.LoadCompensation(JoinPath(dataFolder, "SpeacialCompensation.gsf"));
    items.LoadChemical(JoinPath(dataFolder, "Chemical.gsf"));
    CWordFilter::GetInstance().Load(JoinPath(dataFolder, "Script1.gsf"));
    return hasSkills;
}

// The tables loaded above go in reverse order of their first use there, items last.
void UnloadGameTables()
{
    CNPCMgr::DestroyInstance();
    CMineralVeinMap::DestroyInstance();
    CWordFilter::DestroyInstance();
    CQuestMgr::DestroyInstance();
    CMonsterMgr::DestroyInstance();
    CSkillMgr::DestroyInstance();
    CItemMgr::DestroyInstance();
}
