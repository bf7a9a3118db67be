// The player's learned skills and abilities: learned or raised (23), lowered or forgotten (24), promoted to the next
// grade (22) and demoted (88).

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/FightSupport.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/skill/InvenTab2Panel.h"
#include "client/ui/skill/SkillPanels.h"

#include <map>

namespace
{
using namespace fight;

enum Text : int
{
    GradeReached = 287,
    LevelRaised = 288,
    Learned = 289,
    GradeLowered = 385,
};

void ShowError(const std::map<int, int>& texts, uint16_t error)
{
    if (const auto found = texts.find(error); found != texts.end())
        CMessageBox::Create().Show(TableText(found->second), MessageBoxStyle::kNotice);
}

std::string SkillName(uint16_t id)
{
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(id);
    return skill ? std::string(skill->grades[0].name.View()) : std::string();
}

uint16_t LinkedOf(uint16_t id)
{
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(id);
    return skill ? skill->grades[0].linkedId : 0;
}

/// Whether a quick slot shows the skill or the one linked to it.
bool ShowsSkill(const CSlotItem& slot, uint16_t id, uint16_t linked)
{
    if (!slot.IsSkill())
        return false;
    const uint16_t shown = slot.GetSkillID(false);
    return shown == id || (linked != 0 && shown == linked);
}

/// A skill slot made anew at the step, keeping the cool-down of the one it replaces.
SlotPtr Rebuild(const CSlotItem* old, uint16_t id, SkillStep step, ContainerKind kind, uint8_t index)
{
    SlotPtr slot = CSlotItem::CreateSkill(id, step, kind, index);
    if (slot && old)
        slot->cooldown = old->cooldown;
    return slot;
}

/// Every quick slot showing the skill or its linked skill takes the new step, and stays selected when it was.
void RebuildQuickSlots(CCharStatus& status, uint16_t id, SkillStep step)
{
    const uint16_t linked = LinkedOf(id);
    for (size_t index = 0; index < kQuickSlotCount; ++index)
    {
        const CSlotItem* old = status.GetQuickSlot(index);
        if (!old || !ShowsSkill(*old, id, linked))
            continue;
        const bool selected = status.GetSelectedItem() == old;
        SlotPtr made =
            Rebuild(old, old->GetSkillID(false), step, ContainerKind::QuickSlot, static_cast<uint8_t>(index));
        CSlotItem* kept = made.get();
        status.SetQuickSlot(index, std::move(made));
        if (selected)
            status.SetSelectedItem(kept);
    }
}

/// The shown level of every quick slot showing the skill or its linked skill moves by `delta`.
void StepQuickSlots(CCharStatus& status, uint16_t id, int delta)
{
    const uint16_t linked = LinkedOf(id);
    for (size_t index = 0; index < kQuickSlotCount; ++index)
        if (CSlotItem* slot = status.GetQuickSlot(index); slot && ShowsSkill(*slot, id, linked))
            slot->SetCount(static_cast<uint8_t>(slot->GetCount() + delta));
}

/// The skill panel lists only the skills among the learned entries, abilities going to the second tab: an entry's
/// line is its rank among the skill entries up to it.
int SkillLine(const LearnedSkillBlock& block, size_t index)
{
    int line = -1;
    for (size_t i = 0; i <= index && i < kLearnedSkillCount; ++i)
        if (IsClassSkillId(block.entries[i].skillId))
            ++line;
    return line;
}

/// The skill panel's line of the learned entry shows the slot; the linked skill's slot moves by `delta` levels.
void PlaceOnSkillPanel(const CCharStatus& status, const CSlotItem& slot, size_t index, uint16_t linked, int delta)
{
    CSkillPanel* panel = GetSkillPanel();
    const int line = SkillLine(status.learnedSkills, index);
    if (!panel || line < 0)
        return;
    panel->PlaceSkill(slot, line, false);
    if (CSlotItem* alternate = linked != 0 ? panel->FindSkill(linked) : nullptr)
        alternate->SetCount(static_cast<uint8_t>(std::max(alternate->GetCount() + delta, 0)));
}

/// The ability page's row of the skill follows the slot; a skill the page does not list changes nothing there.
void AdjustAbilityRow(CSlotItem* slot, uint16_t id, int kind, bool replace)
{
    CInvenTab2Panel* panel = GetInvenTab2Panel();
    const std::optional<uint16_t> row = panel ? panel->FindSlotIndex(id) : std::nullopt;
    if (!row || !slot)
        return;
    panel->SetCurrentRow(*row);
    if (replace)
        panel->SetCurrentSlot(*slot);
    panel->AdjustSkillLevel(*slot, kind);
}

void Refresh(CCharStatus& status)
{
    status.UpdateStatus();
    status.RebuildSkillList();
    status.RefreshToggleAbilities();
}

/// The item that a change of grade or level used up.
void ConsumeItem(CCharStatus& status, ItemPosWord position)
{
    const ItemPos pos{position};
    if (pos.Kind() != ContainerKind::Inventory)
        return;
    CSlotItem* item = status.FindInventoryItemByPos(pos);
    if (!item)
        return;
    if (item->GetCount() > 1)
    {
        item->SetCount(static_cast<uint8_t>(item->GetCount() - 1));
        status.UpdateQuickSlotsForItem(*item);
    }
    else
        status.RemoveInventoryItem(item);
}

LearnedSkillRecord* OwnEntry(CCharStatus& status, uint8_t index, uint16_t id)
{
    if (index >= kLearnedSkillCount || status.learnedSkills.entries[index].skillId != id)
        return nullptr;
    return &status.learnedSkills.entries[index];
}
} // namespace

bool ParseCharSkillCreate(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharSkillLock(packet));
    CGameData& game = GetGameData();
    if (!reply.Succeeded())
    {
        ShowError({{2, 334}, {3, 335}, {4, 336}, {5, 337}, {6, 338}}, reply.error);
        if (reply.error == 4)
        {
            const CharacterRecord& own = game.status.character;
            const std::string report = "[SkillErr Log] " + Format("Skill Create Failed = Level : %d, Int : %d",
                                                                  static_cast<int>(own.profile.level),
                                                                  static_cast<int>(own.stats.attributes.intelligence));
            SendCharChat(GameLink(), static_cast<uint8_t>(ChatKind::Report), report, 0);
        }
        return false;
    }
    // The entry index comes from the server: one beyond the block is no entry of the player's.
    if (reply->characterId != OwnCharacterId() || reply->entryIndex >= kLearnedSkillCount)
        return false;
    CCharStatus& status = game.status;
    LearnedSkillBlock& block = status.learnedSkills;
    LearnedSkillRecord& entry = block.entries[reply->entryIndex];
    const uint16_t id = reply->skillId;
    const uint16_t linked = LinkedOf(id);
    if (entry.skillId == 0)
    {
        entry = {.skillId = id, .grade = 0, .level = 1};
        if (IsClassSkillId(id))
            ++block.skillPoints;
        ++block.learnedCount;
        status.skillSlots[reply->entryIndex] =
            CSlotItem::CreateSkill(id, {0, 1}, ContainerKind::SkillList, reply->entryIndex);
        AddChatLine(FormatTableText(Learned, SkillName(id).c_str()), ChatType::kInfo);
        if (linked != 0)
            AddChatLine(FormatTableText(Learned, SkillName(linked).c_str()), ChatType::kInfo);
        Refresh(status);
    }
    else if (entry.skillId == id)
    {
        ++block.skillPoints;
        ++entry.level;
        if (CSlotItem* slot = status.skillSlots[reply->entryIndex].get())
        {
            AddChatLine(FormatTableText(LevelRaised, SkillName(id).c_str()), ChatType::kInfo);
            slot->SetCount(static_cast<uint8_t>(slot->GetCount() + 1));
            status.UpdateStatus();
            if (linked != 0)
                AddChatLine(FormatTableText(LevelRaised, SkillName(linked).c_str()), ChatType::kInfo);
            PlaceOnSkillPanel(status, *slot, reply->entryIndex, linked, 1);
        }
        StepQuickSlots(status, id, 1);
    }
    game.requests.skillCreate = 0;
    return true;
}

bool ParseCharSkillErase(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // The erase set the status that holds the world's input until this reply, whatever it says.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    const auto reply = Keep(ReadCharSkillErase(packet));
    if (!reply.Succeeded())
    {
        ShowError({{2, 332}, {3, 333}, {4, 4235}, {5, 1411}, {6, 1412}, {7, 1413}}, reply.error);
        return false;
    }
    CCharStatus& status = GetGameData().status;
    LearnedSkillRecord* entry =
        reply->characterId == OwnCharacterId() ? OwnEntry(status, reply->entryIndex, reply->skillId) : nullptr;
    if (!entry)
        return false;
    const uint16_t id = reply->skillId;
    const size_t index = reply->entryIndex;
    LearnedSkillBlock& block = status.learnedSkills;
    if (IsClassSkillId(id))
    {
        if (entry->level > 0)
            --entry->level;
        if (block.skillPoints > 0)
            --block.skillPoints;
        if (CSlotItem* slot = status.skillSlots[index].get(); slot && slot->GetCount() > 0)
        {
            slot->SetCount(static_cast<uint8_t>(slot->GetCount() - 1));
            PlaceOnSkillPanel(status, *slot, index, LinkedOf(id), -1);
        }
    }
    else if (IsAbilityId(id))
    {
        entry->grade = 0;
        entry->level = 0;
        AdjustAbilityRow(status.skillSlots[index].get(), id, 1, false);
        if (CInvenTab2Panel* panel = GetInvenTab2Panel(); panel && panel->FindSlotIndex(id))
            panel->RemoveErasedSkill();
    }
    ConsumeItem(status, reply->consumedItem);
    StepQuickSlots(status, id, -1);

    if (entry->level == 0 && entry->grade == 0)
    {
        const uint16_t linked = LinkedOf(id);
        if (const CSlotItem* selected = status.GetSelectedItem(); selected && ShowsSkill(*selected, id, linked))
        {
            // A toggle that is on goes off while it is still the selected skill.
            UpdateItemSkillToggle(nullptr);
            status.SetSelectedItem(nullptr);
        }
        for (size_t slot = 0; slot < kQuickSlotCount; ++slot)
            if (const CSlotItem* quick = status.GetQuickSlot(slot); quick && ShowsSkill(*quick, id, linked))
                RequestQuickSlotMove(quick, 0, 0, 1);
        for (size_t later = index; later + 1 < kLearnedSkillCount; ++later)
        {
            block.entries[later] = block.entries[later + 1];
            status.skillSlots[later] = std::move(status.skillSlots[later + 1]);
            if (status.skillSlots[later])
                status.skillSlots[later]->SetPosIndex(static_cast<unsigned>(later));
        }
        block.entries[kLearnedSkillCount - 1] = {};
        status.skillSlots[kLearnedSkillCount - 1].reset();
        if (block.learnedCount > 0)
            --block.learnedCount;
    }
    Refresh(status);
    return true;
}

namespace
{
/// Replies 22 and 88: a skill moves one grade up or down; an ability too, back to level 1.
bool ChangeGrade(const CharSkillUnLockReply& change, bool raise)
{
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    LearnedSkillRecord* entry =
        change.characterId == OwnCharacterId() ? OwnEntry(status, change.entryIndex, change.skillId) : nullptr;
    const uint16_t id = change.skillId;
    if (!entry || (!IsClassSkillId(id) && !IsAbilityId(id)))
    {
        game.requests.skillCreate = 0;
        return entry != nullptr;
    }
    // A grade beyond the five that a skill has would lead the panels past their rows: such a reply changes nothing.
    if (raise && entry->grade + 1 >= static_cast<int>(kSkillGradeCount))
    {
        game.requests.skillCreate = 0;
        return true;
    }
    LearnedSkillBlock& block = status.learnedSkills;
    const size_t index = change.entryIndex;
    const int text = raise ? GradeReached : GradeLowered;
    if (IsClassSkillId(id))
    {
        if (raise && !(entry->grade == 3 && entry->level == 6))
            ++block.skillPoints;
        else if (!raise && !(entry->grade == 4 && entry->level == 0) && block.skillPoints > 0)
            --block.skillPoints;
        entry->grade = static_cast<uint8_t>(raise ? entry->grade + 1 : std::max(entry->grade - 1, 0));
        entry->level = raise ? 0 : change.level;
    }
    else
    {
        entry->grade = static_cast<uint8_t>(raise ? entry->grade + 1 : std::max(entry->grade - 1, 0));
        entry->level = 1;
    }
    const SkillStep step{entry->grade, entry->level};
    if (CSlotItem* old = status.skillSlots[index].get())
    {
        status.skillSlots[index] = Rebuild(old, id, step, ContainerKind::SkillList, static_cast<uint8_t>(index));
        AddChatLine(FormatTableText(text, SkillName(id).c_str()), ChatType::kInfo);
        if (const uint16_t linked = LinkedOf(id); linked != 0 && IsClassSkillId(id))
            AddChatLine(FormatTableText(text, SkillName(linked).c_str()), ChatType::kInfo);
        if (CSlotItem* rebuilt = status.skillSlots[index].get(); rebuilt && IsAbilityId(id))
            AdjustAbilityRow(rebuilt, id, raise ? 0 : 1, true);
        else if (rebuilt)
        {
            // The panel borrowed the slot that was just replaced.
            if (CSkillPanel* panel = GetSkillPanel(); panel && SkillLine(block, index) >= 0)
                panel->SetSlotAt(*rebuilt, SkillLine(block, index));
            PlaceOnSkillPanel(status, *rebuilt, index, 0, 0);
        }
    }
    if (!raise)
        ConsumeItem(status, change.consumedItem);
    if (IsClassSkillId(id))
        RebuildQuickSlots(status, id, step);
    Refresh(status);
    game.requests.skillCreate = 0;
    return true;
}
} // namespace

bool ParseCharSkillLock(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharSkillLock(packet));
    if (!reply.Succeeded())
    {
        ShowError({{2, 329}, {3, 330}, {4, 331}}, reply.error);
        return false;
    }
    return ChangeGrade({.characterId = reply->characterId, .skillId = reply->skillId, .entryIndex = reply->entryIndex},
                       true);
}

bool ParseCharSkillUnLock(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharSkillUnLock(packet));
    if (!reply.Succeeded())
        return false;
    return ChangeGrade(reply.body, false);
}
