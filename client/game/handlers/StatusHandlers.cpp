// The own character's level, attributes, class, regeneration and quick slots.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/FightSupport.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/ui/chat/ChatTypes.h"

namespace
{
using namespace fight;

// Text table ids. The level and class texts go through FormatTableText with one argument each,
// while NoPointsLeft is shown unformatted in a message box.
enum Text : int
{
    LevelReached = 291,
    ClassReached = 294,
    NoPointsLeft = 349,
};

struct ClassEffect
{
    uint8_t classId;
    const char* file;
};

// Searched by class id in ParseCharClassUpgrade. No id here satisfies IsBaseClass, since base
// classes return before the search. Ids 13 to 16 are in neither set, so such a class gets an
// effect object with no script loaded.
constexpr ClassEffect kClassEffects[] = {
    {5, "inter_job_defender.esf"},   {6, "inter_job_warrior.esf"},     {7, "inter_job_assassin1.esf"},
    {8, "inter_job_archer1.esf"},    {9, "inter_job_sorcerer1.esf"},   {10, "inter_job_enchanter1.esf"},
    {11, "inter_job_priest.esf"},    {12, "inter_job_cleric.esf"},     {19, "inter_job_templar1.esf"},
    {20, "inter_job_attacker1.esf"}, {21, "inter_job_gunner1.esf"},    {22, "inter_job_runeoff1.esf"},
    {23, "inter_job_lifeoff1.esf"},  {24, "inter_job_shadowoff1.esf"},
};

// Decides how a class change ends: 4 or 17 is a base class and wipes the learned skills, 5 or 19
// is not and plays an effect instead.
bool IsBaseClass(uint8_t classId)
{
    return classId <= 4 || classId == 17 || classId == 18;
}

// Does nothing when there is no socket.
void SetStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}

// Run after the character's stats have been replaced, so that the derived values follow the new
// ones.
void Recompute(CCharStatus& status)
{
    status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
}
} // namespace

bool ParseCharLevelUp(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharLevelUp(packet));
    if (!reply.Succeeded())
        return false;
    // Another character's level-up counts as handled but changes nothing here.
    if (reply->characterId != OwnCharacterId())
        return true;
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    AddChatLine(FormatTableText(LevelReached, static_cast<int>(reply->level)), ChatType::kInfo);
    // Level and stats must be stored before Recompute, because the maxima read below from
    // GetFinalStatus derive from them.
    status.character.profile.level = reply->level;
    status.character.stats = reply->stats;
    Recompute(status);
    const StatusRecord& derived = status.GetFinalStatus();
    // A level-up fills hit points and mana to the new maxima.
    status.character.hitPoints = derived.maxHP;
    status.character.mana = derived.maxMP;

    TAVCreature* own = FindCreature(OwnCharacterId());
    CharData* record = FindRecord(OwnCharacterId());
    // The status block is already updated here; a false return only means that the creature's own
    // record and the effect were left out.
    if (!own || !record)
        return false;
    // The creature record holds a second copy of level and vitals, which has to be kept in step
    // with the status block.
    record->vitals.level = static_cast<int8_t>(reply->level);
    record->vitals.hitPoints = record->vitals.maxHitPoints = derived.maxHP;
    record->vitals.mana = record->vitals.maxMana = derived.maxMP;
    if (CY3DGeneralChrModel* model = own->GetModel())
        if (CEffectScript* effect = CSceneLayer::AddWorldEffect(std::make_unique<CEffectScript>()))
        {
            // The scene layer already owns the effect, and the pointer it returned is used to load
            // and place it.
            effect->Load("respawn.esf", game.GetEffectSwitches().own);
            const CVector3 from = model->GetPosition();
            const CVector3 to = own->GetPosition();
            effect->SetStartPosition(from.x, from.y, from.z);
            effect->SetEndPosition(to.x, to.y, to.z);
        }
    return true;
}

bool ParseCharIncreasePoint(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharIncreasePoint(packet));
    // Only error 2 has a message. The test stands before the success check, which would return
    // first; other errors end silently.
    if (reply.error == 2)
        CMessageBox::Create().Show(TableText(NoPointsLeft), MessageBoxStyle::kNotice);
    if (!reply.Succeeded())
        return false;
    if (reply->characterId == OwnCharacterId())
    {
        CCharStatus& status = GetGameData().status;
        // The reply carries the whole stats block, not an increment, so handling the same reply
        // twice gives the same result.
        status.character.stats = reply->stats;
        Recompute(status);
    }
    return true;
}

bool ParseCharHPRegen(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharHPRegen(packet));
    if (!reply.Succeeded())
        return false;
    if (reply->characterId != OwnCharacterId())
        return true;
    CCharStatus& status = GetGameData().status;
    // These are absolute values that replace the old ones. The maxima do not change, so nothing is
    // recomputed.
    status.character.hitPoints = reply->hitPoints;
    status.character.mana = reply->mana;
    CharData* record = FindRecord(OwnCharacterId());
    if (!FindCreature(OwnCharacterId()) || !record)
        return false;
    record->vitals.hitPoints = reply->hitPoints;
    record->vitals.mana = reply->mana;
    return true;
}

bool ParseCharClassUpgrade(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // Done before the reply is read, so that a refused or foreign upgrade also returns the client
    // to idle.
    SetStatus(ClientStatus::Idle);
    const auto reply = Keep(ReadCharClassUpgrade(packet));
    if (!reply.Succeeded() || reply->characterId != OwnCharacterId())
        return false;
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    // Copies the whole character record, and must come before the assignments below overwrite
    // level, fame, class and stats.
    game.effects.beforeClassUpgrade = status.character;
    status.character.profile.level = reply->level;
    status.character.profile.fame = reply->fame;
    status.character.profile.classId = reply->classId;
    status.character.stats = reply->stats;
    status.RebuildSkillList();
    Recompute(status);

    CharData* record = FindRecord(OwnCharacterId());
    if (!FindCreature(OwnCharacterId()) || !record)
        return false;
    record->identity.classId = reply->classId;
    AddChatLine(FormatTableText(ClassReached, GetClassNameText(reply->classId).c_str()), ChatType::kInfo);

    // A base class starts over: experience goes to 0 and the learned skills are forgotten. The
    // skill list is then built a second time, because the rebuild above still saw the old skills.
    // No effect is played.
    if (IsBaseClass(reply->classId))
    {
        status.character.experience = 0;
        ForgetLearnedSkills(game);
        status.RebuildSkillList();
        status.RefreshToggleAbilities();
        return true;
    }
    auto effect = std::make_unique<CEffectScript>();
    effect->SetSound2D(true);
    for (const ClassEffect& entry : kClassEffects)
        if (entry.classId == reply->classId)
            effect->Load(entry.file, true);
    // The point is 80% across and about 48% down the screen: at 800 by 600 that is x 640, y 290.
    effect->SetScreenPoint({static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) * 0.8f,
                            static_cast<float>(BaseGraphicsLayer::GetScreenHeight()) * 0.48333332f});
    // Ownership moves to the scene layer; the game data keeps only what the call returns.
    game.effects.classUpgrade = CSceneLayer::AddScriptEffect(std::move(effect));
    status.RefreshToggleAbilities();
    return true;
}

bool ParseCharStateFlag(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // The byte has no use in the client.
    return Keep(ReadCharStateFlag(packet)).Succeeded();
}

namespace
{
// Changes only the position that the slot itself records. Putting it into the bar or the hand is a
// separate step for the caller.
void PlaceAt(CSlotItem& slot, ItemPos pos)
{
    slot.SetPosKind(pos.Kind());
    slot.SetPosIndex(pos.Index());
}

/// What stands at the source when nothing is held: an item or quick slot is taken out, a skill is copied.
SlotPtr TakeSource(CCharStatus& status, ItemPos source)
{
    // A quick slot index is not checked here, since the caller has already refused those out of
    // range; a skill index is. Cursor falls to the default and gives null, because a cursor source
    // exists only as the held item.
    switch (source.Kind())
    {
    case ContainerKind::Inventory:
        // The item leaves the inventory here, so the caller has to put it back after making its
        // quick slot.
        return status.RemoveItemAtPos(source);
    case ContainerKind::QuickSlot:
        return status.SetQuickSlot(source.Index(), nullptr);
    case ContainerKind::SkillList:
        if (source.Index() < kLearnedSkillCount && status.skillSlots[source.Index()])
            return CSlotItem::CreateSkillCopy(*status.skillSlots[source.Index()]);
        return nullptr;
    default:
        return nullptr;
    }
}

/// A skill dragged to the bar keeps the cool-down of a quick slot that shows it or a skill linked to it.
void CarryCooldown(const CCharStatus& status, CSlotItem& skill)
{
    // Without a match the skill keeps the cool-down it came with. Where several slots match in one
    // pass, the last one on the bar wins.
    const uint16_t id = skill.GetSkillID(false);
    const SkillProtoType* info = skill.GetSkillInfo();
    const uint16_t linked = info ? info->grades[0].linkedId : 0;
    const uint16_t parent = info ? info->grades[0].parentId : 0;
    for (const SlotPtr& slot : status.GetQuickSlots())
        if (slot && slot->IsSkill() && slot->GetSkillID(false) != id &&
            (slot->GetSkillID(false) == linked || (parent != 0 && slot->GetSkillID(false) == parent)))
            skill.cooldown = slot->cooldown;
    // This pass runs second so that a slot with the very same skill overrides the value taken from
    // a linked or parent skill.
    for (const SlotPtr& slot : status.GetQuickSlots())
        if (slot && slot->IsSkill() && slot->GetSkillID(false) == id)
            skill.cooldown = slot->cooldown;
}
} // namespace

bool ParseCharQuickSlotMove(CGameEventHandler& /*link*/, PacketBytes packet)
{
    SetStatus(ClientStatus::Idle);
    CGameData& game = GetGameData();
    // Cleared before the reply is read, so a failed move does not leave the request pending.
    game.requests.quickSlotMove = false;
    const auto reply = Keep(ReadCharQuickSlotMove(packet));
    if (!reply.Succeeded())
        return false;
    const ItemPos source{reply->source};
    const ItemPos target{reply->target};
    // The indexes come from the server and name one of the twenty quick slots.
    if ((target.Kind() == ContainerKind::QuickSlot && target.Index() >= kQuickSlotCount) ||
        (source.Kind() == ContainerKind::QuickSlot && source.Index() >= kQuickSlotCount))
        return false;
    CCharStatus& status = game.status;
    // Taking the held item empties the hand, so each path below must store it, hand it back or let
    // it be destroyed. The range check comes first, so a refused index leaves the hand untouched.
    SlotPtr picked = game.TakePickedItem();
    if (!picked)
        picked = TakeSource(status, source);
    // Meaningful only when the target is a quick slot; each use below is guarded by that test.
    const size_t slot = target.Index();

    switch (source.Kind())
    {
    case ContainerKind::Inventory:
        if (picked)
        {
            // The bar gets a new slot made from the item's prototype id, while the item itself
            // returns to the inventory.
            if (target.Kind() == ContainerKind::QuickSlot)
                status.SetQuickSlot(slot, CSlotItem::CreateFromProtoID(picked->GetProtoID(), target));
            // If a stack still stands at the item's own position, the counts are joined: 3 left
            // there and 2 held make 5. Otherwise the item is put back whole.
            if (CSlotItem* there = status.FindInventoryItemByPos(picked->GetPos()))
                there->SetCount(static_cast<uint8_t>(there->GetCount() + picked->GetCount()));
            else
                status.AddInventoryItem(std::move(picked), false);
        }
        break;
    case ContainerKind::SkillList:
        if (picked && target.Kind() == ContainerKind::QuickSlot)
        {
            // Must run before SetQuickSlot, as the slot about to be replaced may be the one whose
            // cool-down is carried over.
            CarryCooldown(status, *picked);
            PlaceAt(*picked, target);
            // Taken before the move, which leaves `picked` null; the bar owns the slot afterwards.
            CSlotItem* placed = picked.get();
            status.SetQuickSlot(slot, std::move(picked));
            // Flag 0 is the bar's end cap, which shows the selected skill: the skill dropped there is selected too.
            if (reply->swapFlag == 0)
            {
                // The toggle is updated while the previous selection still stands, so it comes
                // before SetSelectedItem.
                UpdateItemSkillToggle(placed);
                status.SetSelectedItem(placed);
            }
        }
        else if (target.Kind() == ContainerKind::QuickSlot)
            status.SetQuickSlot(slot, nullptr);
        break;
    case ContainerKind::Cursor:
        if (picked)
        {
            if (target.Kind() == ContainerKind::QuickSlot)
                status.SetQuickSlot(slot, CSlotItem::CreateFromProtoID(picked->GetProtoID(), target));
            // The place found may already hold a stack, in which case the counts are joined, or be
            // empty, in which case the item moves there.
            if (const std::optional<ItemPos> place = status.FindFreeInventoryPosFor(picked->GetItem(), true))
            {
                if (CSlotItem* there = status.FindInventoryItemByPos(*place))
                    there->SetCount(static_cast<uint8_t>(there->GetCount() + picked->GetCount()));
                else
                {
                    // AddInventoryItem is given no position, so the item has to carry its new one
                    // beforehand.
                    picked->GetItem().SetPos(*place);
                    status.AddInventoryItem(std::move(picked), false);
                }
            }
            else
                game.SetPickedItem(std::move(picked), false); // With no room it stays in the hand.
        }
        // Returns here rather than breaking, because the code after the switch would empty the
        // hand that may just have been given the item back.
        return true;
    default:
        if (target.Kind() == ContainerKind::QuickSlot)
        {
            if (picked)
                PlaceAt(*picked, target);
            // With nothing picked this empties the target slot. The former content comes back to
            // the caller, which now owns it.
            SlotPtr old = status.SetQuickSlot(slot, std::move(picked));
            if (old)
            {
                // The selection is a plain pointer to a slot on the bar, so it is dropped once
                // that slot leaves the bar.
                if (status.GetSelectedItem() == old.get())
                    status.SetSelectedItem(nullptr);
                // The displaced slot takes the source's position and goes into the hand, which
                // completes a swap: dropping slot 2 on slot 5 leaves the old slot 5 held, marked
                // as 2.
                PlaceAt(*old, source);
                game.SetPickedItem(std::move(old), false);
            }
            return true;
        }
        if (target.Kind() == ContainerKind::None && picked && picked->GetPos().Kind() != ContainerKind::QuickSlot &&
            source.Kind() == ContainerKind::QuickSlot)
            status.SetQuickSlot(source.Index(), nullptr);
        if (target.Kind() != ContainerKind::None)
        {
            // A target that is neither the bar nor None leaves the slot in the hand.
            game.SetPickedItem(std::move(picked), false);
            return true;
        }
        break;
    }
    // Reached by inventory and skill sources and by a drop on None. Whatever `picked` still owns
    // is destroyed on return, which is how a slot dragged off the bar disappears.
    game.SetPickedItem(nullptr, false);
    return true;
}
