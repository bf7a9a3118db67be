/*
 * Gives a data script the functions that build the NPC list. The script first calls SetNPC to
 * create an NPC, then the other natives, which Bind wraps so that each looks its NPC up by
 * identifier and skips the call when FindNPC gives null. Display settings come before the NPC
 * exists, so they wait in m_pendingDisplay until SetNPC picks them up. The registered functions
 * hold a pointer to this object.
 */
#include "client/gamedata/npc/NPCNatives.h"

#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "common/base/math/Scalar.h"

namespace
{
/// A camp key with this bit is a creature identifier, which holds the key proper from bit 12 upward.
constexpr uint32_t kCampKeyIsCreature = 0x40000000;
// For example, 0x40005000 loses its marker bit, leaving 0x5000, and shifts down to key 5.
constexpr int kCampKeyShift = 12;

constexpr uint32_t kAllClasses = 0xFF0FFF;

void SetPosition(CNPCInfo& npc, float direction, float x, float y, float z)
{
    // The stored direction is half a turn from the script's.
    npc.direction = direction + kPi;
    npc.position = {x, y, z};
}

void SetNPCAttribute(CNPCInfo& npc, int32_t mapIcon, int32_t second)
{
    npc.mapIcon = mapIcon;
    npc.secondAttribute = second;
}

void AddDialog(CNPCInfo& npc, uint16_t page, uint16_t line, const char* text)
{
    npc.dialogs.push_back({page, line, text});
}

void AddWords(CNPCInfo& npc, const char* text)
{
    AddDialog(npc, 0, 0, text);
}

void AddZoneMove(CNPCInfo& npc, uint16_t zone, float x, float y, float z)
{
    // The number is taken before the entry is added, so moves count from 0 in script order.
    npc.zoneMoves.push_back({static_cast<uint16_t>(npc.zoneMoves.size()), zone, {x, y, z}});
}

void AddItem(CNPCInfo& npc, uint32_t tab, uint32_t page, uint32_t cell, uint16_t itemId)
{
    // The script names the place first and the item last; the shop takes the item first.
    npc.AddItem(itemId, tab, page, cell);
}

void SetDropGrade(CNPCInfo& npc, uint32_t category, uint8_t f, uint8_t d, uint8_t c, uint8_t b, uint8_t a)
{
    // The weights must stay in the order F, D, C, B, A, since the shop matches them to grades by
    // position.
    npc.SetDropGrade(category, {f, d, c, b, a});
}

void SetDropBase(CNPCInfo& npc, uint32_t category, uint8_t f, uint8_t d, uint8_t c, uint8_t b, uint8_t a)
{
    npc.SetDropBase(category, {f, d, c, b, a});
}

void AddQuest(CNPCInfo& npc, uint32_t questId)
{
    // An identifier without a quest definition is dropped here, which is why the quests must be
    // loaded before the NPCs. Otherwise the NPC would offer nothing.
    if (const CQuestData* quest = CQuestMgr::GetInstance().FindQuest(questId))
        npc.quests.push_back(quest->id);
}

void AddQuestWords(CNPCInfo& npc, uint16_t questId, std::string_view text)
{
    // emplace keeps an existing entry, so the first words given for a quest stand.
    if (!text.empty())
        npc.questWords.emplace(questId, text);
}

NPCPopup& AppendPopup(CNPCInfo& npc, int32_t command, int32_t parameter, const char* caption, uint32_t classMask)
{
    // The returned reference holds only until the next popup is added, as the vector may move its
    // elements. Callers fill in their requirements at once; those they leave alone stay 0, which
    // means none.
    return npc.popups.emplace_back(
        NPCPopup{.command = command, .parameter = parameter, .caption = caption, .classMask = classMask});
}

void AddPopup(CNPCInfo& npc, int32_t command, int32_t parameter, const char* caption, int32_t questId, int32_t minLevel,
              uint32_t classMask)
{
    NPCPopup& popup = AppendPopup(npc, command, parameter, caption, classMask);
    popup.questId = questId;
    popup.minLevel = minLevel;
}

void AddPopupGuild(CNPCInfo& npc, int32_t command, int32_t parameter, const char* caption, int32_t questId,
                   int32_t minLevel, int32_t minFame)
{
    // The guild form has no class argument, so it passes the full mask. AddPopup has just appended
    // the entry, and back() is therefore the one to complete.
    AddPopup(npc, command, parameter, caption, questId, minLevel, kAllClasses);
    npc.popups.back().minFame = minFame;
    npc.popups.back().guildOnly = true;
}

void AddPopupFame(CNPCInfo& npc, int32_t command, int32_t parameter, const char* caption, int32_t questId,
                  int32_t minFame, uint32_t classMask)
{
    NPCPopup& popup = AppendPopup(npc, command, parameter, caption, classMask);
    popup.questId = questId;
    popup.minFame = minFame;
}

void AddPopupAbility(CNPCInfo& npc, int32_t command, int32_t parameter, const char* caption, int32_t abilityId,
                     int32_t abilityLevel, uint32_t classMask)
{
    NPCPopup& popup = AppendPopup(npc, command, parameter, caption, classMask);
    popup.abilityId = abilityId;
    popup.abilityLevel = abilityLevel;
}
} // namespace

// The script function's signature is deduced from the native: the NPC reference becomes a leading
// identifier and the other arguments follow unchanged. A new native needs only a CNPCInfo& as its
// first parameter.
template <class... Arguments>
void CNPCNatives::Bind(const ScriptHandle& script, std::string_view name, void (*native)(CNPCInfo&, Arguments...))
{
    const auto call = [this, native](CreatureId id, Arguments... arguments) {
        // The lookup includes visibility. On a server without battlegrounds, an AddZoneMove to one
        // hides the NPC at once, and later calls for it do nothing.
        if (CNPCInfo* npc = m_npcs.FindNPC(id))
            native(*npc, arguments...);
    };
    ScriptRegisterFunction(script, call, name);
}

void CNPCNatives::Register(const ScriptHandle& script)
{
    // There is room for one pending display. A second call before the matching SetNPC replaces the
    // first.
    const auto setDisplay = [this](CreatureId id, NPCDisplayMode mode, bool test, bool normal, bool otherRegions) {
        m_pendingDisplay = {id, {mode, test, normal, otherRegions}};
    };
    const auto setNPC = [this](int32_t zone, CreatureId id, uint32_t campKey, bool camp, std::string_view model,
                               std::string_view name) { SetNPC(zone, id, campKey, camp, model, name); };
    ScriptRegisterFunction(script, setDisplay, "NPCDisplay");
    ScriptRegisterFunction(script, setNPC, "SetNPC");

    Bind(script, "SetPosition", SetPosition);
    Bind(script, "AddWords", AddWords);
    Bind(script, "AddDialog", AddDialog);
    Bind(script, "AddItem", AddItem);
    Bind(script, "AddZoneMove", AddZoneMove);
    Bind(script, "AddQuest", AddQuest);
    // Daily quests join the same list as the others; the NPC keeps no distinction.
    Bind(script, "AddDailyQuest", AddQuest);
    Bind(script, "SetDropGrade", SetDropGrade);
    Bind(script, "SetDropBase", SetDropBase);
    Bind(script, "AddQuestWords", AddQuestWords);
    Bind(script, "AddPopup", AddPopup);
    Bind(script, "AddPopupGuild", AddPopupGuild);
    Bind(script, "AddPopupFame", AddPopupFame);
    Bind(script, "AddPopupAbility", AddPopupAbility);
    Bind(script, "SetNPCAttribute", SetNPCAttribute);
}

void CNPCNatives::SetNPC(int32_t zone, CreatureId id, uint32_t campKey, bool camp, std::string_view model,
                         std::string_view name)
{
    // The zone is compared first, so NPCs of other zones never enter the list. A taken identifier
    // gives null too, and the earlier definition stays untouched.
    CNPCInfo* npc = zone == m_zone ? m_npcs.Add(id) : nullptr;
    if (!npc)
        return;

    npc->belongsToCamp = camp;
    // Only a camp's key is unpacked; otherwise the value is kept as given.
    npc->campKey = camp && (campKey & kCampKeyIsCreature) ? (campKey & ~kCampKeyIsCreature) >> kCampKeyShift : campKey;
    npc->modelFile = model;
    npc->name = name;
    // The identifier must match, so a display left waiting for another NPC is not applied to this
    // one. Without a match the defaults of NPCDisplay stand.
    if (m_pendingDisplay && m_pendingDisplay->id == id)
    {
        npc->display = m_pendingDisplay->display;
        m_pendingDisplay.reset();
    }
}
