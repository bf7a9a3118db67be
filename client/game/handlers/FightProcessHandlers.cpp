// Experience, duels, the peace mode, statue changes and the durability of worn items.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/FightSupport.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/HudElement.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/status/Experience.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/WarPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/largemap/LargeMapDlg.h"

#include <algorithm>

namespace
{
using namespace fight;

// Compared with the worn item's type in ParseCharEquipDurability: these two types leave their slot
// when they reach 0, others stay worn.
constexpr int kArrowType = 41;
constexpr int kBoltType = 42;
constexpr int32_t kQuestionStyle = MessageBoxStyle::kYesNo;

// Rows of the text table. The enum is unscoped so that its values pass as int without a cast.
enum Text : int
{
    ArrowsUsedUp = 356,
    BoltsUsedUp = 357,
    DuelAsked = 359,
    DuelRefused = 360,
    DuelEnded = 361,
    DuelEndedOtherWay = 362,
    DuelError = 368,
    WornOut = 271,
    ExperienceGained = 290,
    PartyDuelAsked = 396,
    PartyDuelChallenge = 397,
    PartyDuelQuestion = 398,
    PeaceComing = 415,
    WarComing = 416,
    PeaceRefused = 417,
};

// Gives an empty string for an unknown id. The duel messages test FindRecord first, so they never
// print an empty name.
std::string NameOf(uint32_t id)
{
    const CharData* record = FindRecord(id);
    return record ? record->name : std::string();
}

/// The duel's screen effect, scaled from the 800 x 600 screen it was made for; the control keeps it.
void StartDuelEffect()
{
    CCharacterControl& control = GetCharacterControl();
    CEffectMgr& effects = GetEffectMgr();
    if (control.pendingDuelEffect)
        effects.DeleteScriptEffect(control.pendingDuelEffect);
    // Cleared before the load, so that a failed load leaves no pointer to the effect deleted
    // above.
    control.pendingDuelEffect = nullptr;
    auto script = std::make_unique<CEffectScript>();
    script->SetSound2D(true);
    if (!script->Load("inter_duel.esf", true))
        return;
    // Each axis has its own factor: on a 1600 x 900 screen they are 2.0 and 1.5, and a point at
    // (400, 300) moves to (800, 450).
    const float sx = static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) / 800.0f;
    const float sy = static_cast<float>(BaseGraphicsLayer::GetScreenHeight()) / 600.0f;
    const CVector2 point = script->GetScreenPoint();
    script->SetScreenPoint({point.x * sx, point.y * sy});
    // The manager takes the script over; the pointer kept here is what the next call uses to
    // delete it.
    control.pendingDuelEffect = effects.AddScriptEffect(std::move(script));
}

// The player's own id ends the duel with every opponent; another id removes that one opponent and
// leaves the rest, as a party duel needs.
void EndDuelWith(uint32_t subject)
{
    CCharacterControl& control = GetCharacterControl();
    if (subject == OwnCharacterId())
        control.ClearDuelTargets();
    else
        control.RemoveDuelTarget(static_cast<int32_t>(subject));
}

/// The question of a party duel: the asker, the count and each member's value, then the question itself.
std::string PartyDuelText(const CharPartyDuelInfoReply& info, int closing)
{
    // The first member's level goes into the formatted text and the loop adds the others from
    // index 1. Levels 50, 48 and 47 give a count of 3 and 50 in the text, then ",48,47". An empty
    // list gives 0 for both.
    std::string text = FormatTableText(PartyDuelAsked, info.askerName.c_str(), static_cast<int>(info.members.size()),
                                       info.members.empty() ? 0 : static_cast<int>(info.members.front().level));
    for (size_t i = 1; i < info.members.size(); ++i)
        text += "," + std::to_string(info.members[i].level);
    return text + TableText(closing);
}
} // namespace

bool ParseCharAwardExp(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharAwardExp(packet));
    if (!reply.Succeeded())
        return false;
    // Experience for someone else, or none at all, leaves the record alone and prints no line.
    if (reply->characterId != OwnCharacterId() || reply->experience == 0)
        return true;
    CharacterRecord& character = GetGameData().status.character;
    character.experience += reply->experience;
    AddChatLine(FormatTableText(ExperienceGained, static_cast<int>(reply->experience)), ChatType::kInfo);
    const unsigned level = character.profile.level;
    const uint64_t needed = GetExperienceToNextLevel(level);
    // Inside this branch the subtraction cannot go below zero. The level itself is not raised
    // here.
    if (character.experience >= needed)
    {
        // The level-up arrives apart; what is left over counts toward the next level, never a whole one.
        const uint64_t next = GetExperienceToNextLevel(std::min(level + 1, kMaxCharacterLevel));
        // With 1000 needed and 1500 for the next level, a total of 1200 leaves 200, while 3000
        // would leave 2000 and is cut to 1499. A next value of 0 leaves 0.
        character.experience = std::min(character.experience - needed, next == 0 ? 0 : next - 1);
    }
    return true;
}

bool ParseCharPeaceMode(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharPeaceMode(packet));
    CharData* own = FindRecord(OwnCharacterId());
    // Handled before the general failure test, which would return without the notice. The own
    // record's mode is flipped: 0 becomes 1, anything else becomes 0.
    if (reply.error == 2)
    {
        AddChatLine(TableText(PeaceRefused), ChatType::kNotice);
        if (own)
            own->peaceMode = own->peaceMode == 0 ? 1 : 0;
        return false;
    }
    if (!reply.Succeeded())
        return false;
    if (reply->characterId != OwnCharacterId())
        return true;
    // The request state takes the new mode at once, even while minutes are left.
    GetSocialRequestState().peaceMode = reply->peaceMode ? 1 : 0;
    // With minutes left, this is an announcement and the character's record keeps its old mode.
    // The record changes when a reply arrives with none left.
    if (reply->minutesLeft > 0)
        AddChatLine(FormatTableText(reply->peaceMode ? PeaceComing : WarComing, static_cast<int>(reply->minutesLeft)),
                    ChatType::kNotice);
    else if (own)
        own->peaceMode = reply->peaceMode ? 1 : 0;
    return true;
}

bool ParseCharDuelCmd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharDuelCmd(packet));
    // Error 3 gets its notice first and then leaves through the failure return below, like any
    // other error.
    if (reply.error == 3)
        AddChatLine(TableText(DuelError), ChatType::kNotice);
    if (!reply.Succeeded())
        return false;
    const CharDuelCmdReply& duel = reply.body;
    CCharacterControl& control = GetCharacterControl();
    const uint32_t ownId = OwnCharacterId();
    switch (duel.command)
    {
    case DuelCommand::Propose: {
        // A proposal that arrives while a game window is open is refused at once, without asking
        // the player.
        if (IsAnyGameWindowOpen())
        {
            SendCharDuelCmd(GameLink(), ownId, duel.subjectId, DuelCommand::Refuse);
            break;
        }
        CGameProcess* process = GetGameData().GetGameProcess();
        if (!process)
            break;
        // A reference into the process, not a local copy: the message box keeps a pointer to
        // answer and outlives this call.
        InvitationQuestion& question = process->questions.duel;
        // Resets the answer to 0 before a box can write to it, so an earlier reply is not taken
        // for this one. If the asker has no record, the question is stored but no box appears.
        question = {.answer = 0, .other = duel.subjectId};
        if (const CharData* asker = FindRecord(duel.subjectId))
        {
            CMessageBox& box = CMessageBox::Create();
            box.Show(FormatTableText(DuelAsked, asker->name.c_str(), static_cast<int>(asker->vitals.level),
                                     GetClassNameText(asker->identity.classId).c_str()),
                     kQuestionStyle);
            box.answer = &question.answer;
        }
        break;
    }
    case DuelCommand::Accept:
        // Clearing first leaves exactly one opponent. The packet may name the player on either
        // side: for own id 7, subject 7 with other 12 and subject 12 both give target 12.
        control.ClearDuelTargets();
        control.AddDuelTarget(static_cast<int32_t>(duel.subjectId == ownId ? duel.otherId : duel.subjectId),
                              CCharacterControl::kDuelOpponent);
        StartDuelEffect();
        break;
    case DuelCommand::Refuse:
        // Recorded even when the other character has no record here; only the chat line depends on
        // one.
        GetSocialRequestState().AddTimedId(duel.subjectId);
        if (FindRecord(duel.subjectId))
            AddChatLine(FormatTableText(DuelRefused, NameOf(duel.subjectId).c_str()), ChatType::kNotice);
        break;
    case DuelCommand::Ended:
        EndDuelWith(duel.subjectId);
        if (FindRecord(duel.subjectId))
            AddChatLine(FormatTableText(DuelEnded, NameOf(duel.subjectId).c_str()), ChatType::kNotice);
        break;
    case DuelCommand::EndedOtherWay:
        EndDuelWith(duel.subjectId);
        // No line is shown when the player is the subject, unlike the plain end above.
        if (duel.subjectId != ownId && FindRecord(duel.subjectId))
            AddChatLine(FormatTableText(DuelEndedOtherWay, NameOf(duel.subjectId).c_str()), ChatType::kNotice);
        break;
    case DuelCommand::Cleared:
        control.ClearDuelTargets();
        break;
    default:
        break;
    }
    return true;
}

bool ParseCharPartyDuelInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // Checked before the packet is read, because the lambda below writes its question into the
    // process.
    CGameProcess* process = GetGameData().GetGameProcess();
    if (!process)
        return true;
    const auto reply = Keep(ReadCharPartyDuelInfo(packet));
    if (!reply.Succeeded())
        return false;
    const CharPartyDuelInfoReply& info = reply.body;
    // Shared by the two questions, which differ in closing text and kind; the kind is stored so
    // that the answer can be told apart later. It captures by reference and is called only within
    // this function.
    const auto ask = [&](int closing, int32_t kind) {
        InvitationQuestion& question = process->questions.secondDuel;
        question = {.answer = 0, .other = info.askerId, .kind = kind};
        CMessageBox& box = CMessageBox::Create();
        box.Show(PartyDuelText(info, closing), kQuestionStyle);
        box.answer = &question.answer;
    };
    switch (info.command)
    {
    case DuelCommand::PartyPropose:
        ask(PartyDuelQuestion, 5);
        break;
    case DuelCommand::PartyAccept: {
        CCharacterControl& control = GetCharacterControl();
        // Old targets go first, so the members in this reply become the whole list of opponents.
        control.ClearDuelTargets();
        for (const PartyDuelMember& member : info.members)
            control.AddDuelTarget(static_cast<int32_t>(member.id), CCharacterControl::kPartyDuelOpponent);
        StartDuelEffect();
        break;
    }
    case DuelCommand::Challenge:
        ask(PartyDuelChallenge, 7);
        break;
    default:
        break;
    }
    return true;
}

bool ParseCharCameraScript(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharCameraScript(packet));
    if (!reply.Succeeded())
        return false;
    CCreatureManager& creatures = GetCreatureMgr();
    LogCharUnload(reply->removedId, "ParseCharCameraScript", kFightSourceFile, __LINE__);
    // The old creature is deleted before the lookup of the new id below, so that lookup sees the
    // manager as it is after the removal.
    creatures.DeleteCreature(reply->removedId, false);

    const uint32_t id = reply->addedId;
    // The low 16 bits of the id select the monster entry: 0x00120ABC looks up 0x0ABC.
    const MonsterProtoType* prototype = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    // Goes on only for a known structure that is not yet in the world; a creature already there
    // under this id is not added again.
    if (!prototype || prototype->kind != MonsterKind::Structure || creatures.GetCreature(id))
        return true;
    LogCharLoad(id, "ParseCharCameraScript", kFightSourceFile, __LINE__);
    // Converts the reply's metres to world units; the height is then raised by kStandingHeight,
    // which is already in world units.
    CVector3 at = reply->position * kMetresToWorld;
    at.y += kStandingHeight;
    const auto added =
        creatures.AddCreature(id, std::string(prototype->name.View()), std::string(prototype->modelFile.View()), at,
                              0.0f, prototype->underground != 0, prototype->hasDetailLevels);
    if (!added.creature)
        return true;
    if (CY3DGeneralChrModel* model = added.creature->GetModel())
        model->SetScale(prototype->scale);
    // Looked up after AddCreature, so that the new creature's record can be found. It takes its
    // nation from the prototype and starts with full hit points.
    if (CharData* record = FindRecord(id))
    {
        record->statueMark = kStatueMark;
        record->identity.nation = prototype->nation;
        record->identity.race = static_cast<uint8_t>(prototype->nation);
        record->vitals.maxHitPoints = record->vitals.hitPoints = prototype->status.maxHP;
        record->vitals.maxMana = prototype->status.maxMP;
    }
    // Nation 1 and nation 0 have their own effect; any other value gets the third.
    const char* name = prototype->nation == 1   ? "stone_a_re_effect11.esf"
                       : prototype->nation == 0 ? "stone_h_re_effect11.esf"
                                                : "stone_n_re_effect11.esf";
    bool shown = false;
    EffectSwitchFor(2, shown);
    if (CEffectScript* effect = CSceneLayer::AddWorldEffect(std::make_unique<CEffectScript>()))
    {
        effect->Load(name, shown);
        // Start and end are the same point, so the effect stays where the structure stands.
        effect->SetStartPosition(at.x, at.y, at.z);
        effect->SetEndPosition(at.x, at.y, at.z);
    }
    return true;
}

bool ParseCharEquipDurability(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharEquipDurability(packet));
    // The slot number comes from the packet, so it is checked against the slot count before it is
    // used as an index.
    if (!reply.Succeeded() || reply->equipmentSlot >= kEquipmentSlotCount)
        return false;
    CCharStatus& status = GetGameData().status;
    CSlotItem* item = status.GetEquipItem(reply->equipmentSlot);
    if (!item)
        return false;
    // The count of a worn item is its present durability, or for arrows and bolts the number left.
    item->SetCount(reply->durability);
    // A maximum of 0 means that none was sent, and the item keeps the one it has.
    if (reply->maxDurability > 0)
        item->SetMaxDurability(reply->maxDurability);
    if (reply->durability != 0)
        return false;
    const int type = static_cast<int>(item->GetType());
    if (type == kArrowType || type == kBoltType)
    {
        // The type was copied before this line, because the slot's item is gone after it and the
        // message still depends on it.
        status.SetEquipItem(reply->equipmentSlot, nullptr, false);
        AddChatLine(TableText(type == kArrowType ? ArrowsUsedUp : BoltsUsedUp), ChatType::kNotice);
    }
    else
        AddChatLine(TableText(WornOut), ChatType::kNotice);
    return false;
}

bool ParseCharStatueInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharStatueInfo(packet));
    if (!reply.Succeeded())
        return false;
    CGameData& game = GetGameData();
    CGameProcess* process = game.GetGameProcess();
    // The column is read from the front of hudElements below, and front() on an empty list is
    // undefined.
    if (!process || process->hudElements.empty())
        return true;
    const CharStatueInfoReply& statue = reply.body;
    const int32_t zone = GetNetworkData().zone.zone;
    // In this zone the statue goes to the large map, if there is one, and nothing else is updated.
    if (zone == 13)
    {
        if (CGameScene* scene = GetGameScene())
            if (CLargeMapDlg* map = scene->GetLargeMapDlg())
                map->SetStatue(statue.statueIndex, statue.monsterKind, statue.side);
        return true;
    }
    // A mileage of 0 leaves both figures as they are. Otherwise the profile and the own record are
    // set together; without an own record, neither is.
    if (IsBattleGroundZone(zone) && statue.mileage != 0)
    {
        CharData* own = FindRecord(OwnCharacterId());
        if (!own)
            return true;
        game.status.character.profile.mileage = statue.mileage;
        own->standing.mileage = statue.mileage;
    }
    // The cast gives null when the first element is of another type, and the statue's state is
    // then not shown.
    if (zone == 3)
        if (auto* column = dynamic_cast<CHudElement*>(process->hudElements.front().get()))
            column->SetStatueState(statue.statueIndex, statue.monsterKind, statue.side, statue.hitPoints,
                                   statue.mileage, statue.firstFigure, statue.secondFigure);
    return true;
}
