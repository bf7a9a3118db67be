/*
 * Answers the status model's questions from the live game state and carries its orders out on
 * creatures, windows, sounds and chat. Objects are looked up at the time of the call, and a
 * missing one leads to a neutral answer or to no action. What concerns the own character goes
 * through two helpers, one for the controlled creature and one for its data record. The skill
 * panels are emptied, filled and laid out by three separate methods that share the same windows.
 */
#include "client/core/GameStatusHost.h"

#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillCooldowns.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/Sound.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/quest/QuestLog.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "client/ui/skill/InvenTab2Panel.h"
#include "client/ui/skill/SkillPanels.h"
#include "common/base/File.h"

namespace
{
TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

// The record is found by the controlled creature's id, so without that creature there is no own
// record. The lookup can also give null, which is why the callers test the result.
CharData* OwnRecord()
{
    const TAVCreature* creature = OwnCreature();
    return creature ? GetCreatureMgr().GetCharDataMgr().GetCharData(creature->GetId()) : nullptr;
}
} // namespace

std::string_view CGameStatusHost::GetText(uint32_t number)
{
    return TableText(static_cast<int>(number));
}

// Zero also stands for missing network data, so a caller cannot tell that case from a zone
// numbered 0.
uint32_t CGameStatusHost::GetCurrentZone()
{
    const CNetworkData* network = FindNetworkData();
    return network ? static_cast<uint32_t>(network->zone.zone) : 0;
}

uint32_t CGameStatusHost::GetOwnNation()
{
    const CGameData* game = FindGameData();
    return game ? game->account.nation : 0;
}

bool CGameStatusHost::HasOwnCreature()
{
    return OwnCreature() != nullptr;
}

bool CGameStatusHost::IsOwnCreatureCasting()
{
    const TAVCreature* creature = OwnCreature();
    return creature && creature->motion.casting;
}

// A creature without an effect object counts as not frozen.
bool CGameStatusHost::IsOwnCreatureFrozen()
{
    const TAVCreature* creature = OwnCreature();
    return creature && creature->GetEffect() && creature->GetEffect()->IsEnchantSet(StatusEffect::Frozen);
}

bool CGameStatusHost::CheckOwnTimedFlag()
{
    const TAVCreature* creature = OwnCreature();
    return creature && creature->marks.timedFlag;
}

// Gives a copy taken at this moment, not a view of the record. An empty result means that there is
// no own record, which differs from a character with 0 hit points.
std::optional<OwnVitals> CGameStatusHost::GetOwnVitals()
{
    const CharData* record = OwnRecord();
    if (!record)
        return std::nullopt;
    return OwnVitals{.hitPoints = static_cast<int>(record->vitals.hitPoints),
                     .mana = static_cast<int>(record->vitals.mana),
                     .level = record->vitals.level};
}

// Only the limits change. The current hit points and mana keep their values, even if they lie
// above the new limits.
void CGameStatusHost::SetOwnMaxVitals(uint16_t maxHitPoints, uint16_t maxMana)
{
    if (CharData* record = OwnRecord())
    {
        record->vitals.maxHitPoints = maxHitPoints;
        record->vitals.maxMana = maxMana;
    }
}

// The speeds are kept in the character control's status and not in the creature's data record, so
// this works without a controlled creature.
void CGameStatusHost::SetOwnMoveSpeeds(float runSpeed, float walkSpeed)
{
    if (CCharacterControl* control = FindCharacterControl())
    {
        control->status.runSpeed = runSpeed;
        control->status.walkSpeed = walkSpeed;
    }
}

void CGameStatusHost::SetOwnHitPoints(uint16_t hitPoints)
{
    if (CharData* record = OwnRecord())
        record->vitals.hitPoints = hitPoints;
}

void CGameStatusHost::SetOwnMana(uint16_t mana)
{
    if (CharData* record = OwnRecord())
        record->vitals.mana = mana;
}

void CGameStatusHost::SetCreatureParty(CreatureId id, uint32_t partyId)
{
    if (CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(id))
        record->standing.partyId = partyId;
}

// Empty means that the creature is unknown, while 0 is a step that a known creature can have.
std::optional<uint8_t> CGameStatusHost::GetUpgradeStep(CreatureId id)
{
    const TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    if (!creature)
        return std::nullopt;
    return creature->siege.upgradeStep;
}

void CGameStatusHost::SetPickedItem(SlotPtr item, bool withSound)
{
    if (CGameData* game = FindGameData())
        game->SetPickedItem(std::move(item), withSound);
}

// The path is relative to the install folder.
void CGameStatusHost::PlayItemSound(std::string_view path, int bufferCount)
{
    // Checked before the cast below, because a negative count would turn into a huge size_t.
    if (bufferCount <= 0)
        return;
    const std::string file = JoinPath(GetDataPaths().InstallFolder, path);
    if (CSound* sound = CSoundMgr::GetInstance().GetSound(file, static_cast<size_t>(bufferCount)))
        sound->Play();
}

// The panel is reached through the inventory window. If either is missing, the request is dropped
// and not remembered for later.
void CGameStatusHost::ShowOutfitView(OutfitView view)
{
    const CInvenSkillDlg* inventory = GetInvenSkillDlg();
    if (CHumanEquipPanel* panel = inventory ? inventory->GetHumanPanel() : nullptr)
        panel->ShowBodyLayer(static_cast<int>(view));
}

// The slot is narrowed to a byte, so it has to be below 256: slot 256 would be sent as 0.
void CGameStatusHost::RequestQuickSlotRelease(const CSlotItem& item, size_t slot)
{
    RequestQuickSlotMove(&item, 0, static_cast<uint8_t>(slot), 1);
}

// The leading :: in the call picks the free function. Without it the name would mean this method,
// which would then call itself without end.
void CGameStatusHost::UpdateItemSkillToggle(CSlotItem* skill)
{
    ::UpdateItemSkillToggle(skill);
}

void CGameStatusHost::OnSelectionChanged()
{
    // Another selection ends the skill chain that the last one had begun.
    if (TAVCreature* own = OwnCreature())
    {
        own->combat.chainStep = 0;
        own->combat.chainContinues = false;
    }
    if (CGameData* game = FindGameData())
        game->StartNoticeCountdown(0);
}

void CGameStatusHost::ShowSkillRefusal(uint32_t textNumber)
{
    PrintSystemLine(TableText(static_cast<int>(textNumber)));
}

// Gathers the conditions on the own character's side; StartSkill does not ask them again.
bool CGameStatusHost::CanStartSkill()
{
    const CGameData* game = FindGameData();
    const TAVCreature* own = OwnCreature();
    // Refuses while another skill is being cast, and for a dead character. The test for a model
    // also protects the contact query below, which works on that model.
    if (!game || game->requests.skillCasting != 0 || !own || own->motion.dead || !own->GetModel())
        return false;
    // Water is the only contact state that refuses; the others let the skill start.
    return CSceneLayer::GetCharacterContactState(own->GetModel()) != static_cast<int>(ContactState::Water);
}

void CGameStatusHost::PlayOwnMotion(std::string_view name)
{
    if (TAVCreature* own = OwnCreature())
        own->PlayMotionByName(std::string(name));
}

// Checks only that the own creature and the game data exist, so a caller that needs the rules of
// CanStartSkill has to ask them first. The own direction and position go out before the cooldown
// begins and the effect plays.
void CGameStatusHost::StartSkill(const SkillStart& start)
{
    TAVCreature* own = OwnCreature();
    CGameData* game = FindGameData();
    if (!own || !game)
        return;
    // A new skill starts without a chain, with the same reset as after a change of selection.
    own->combat.chainStep = 0;
    own->combat.chainContinues = false;
    SendOwnMove(0, 0, own->GetDirection(), own->GetPosition());
    StartSkillCooldownById(start.skillId, start.step.grade, start.lockCode != 0);
    // The skill acts on the player's own character.
    const auto ownId = static_cast<int32_t>(own->GetId());
    // Without a game process the target is not recorded, but the effect below still plays.
    if (CGameProcess* process = game->GetGameProcess())
        process->targets.skill = ownId;
    GetCharacterControl().PlayAttackEffect(ownId, start.skillId, start.step.grade, start.step.level, start.attackValue,
                                           true, false);
    // Cleared last, so the character does not count as casting on return, whatever the effect call
    // left in the flag.
    own->motion.casting = false;
}

// Empties what AddSkillLine and LayOutSkillPanels put in: lines and entries, rows and slots, and
// the extra panel's lines. Each panel is cleared on its own, so a missing one does not keep the
// others from being emptied.
void CGameStatusHost::ClearSkillPanels()
{
    if (CSkillPanel* panel = GetSkillPanel())
    {
        panel->ClearLines();
        panel->ClearEntries();
    }
    if (CInvenTab2Panel* panel = GetInvenTab2Panel())
    {
        panel->ClearRows();
        panel->ClearSlots();
    }
    if (CInvenExtraPanel* panel = GetInvenExtraPanel())
        panel->ClearLines();
}

// The skill panel has to exist for all kinds, even for Ability, whose rows go to a different
// panel, because the test comes before the switch.
void CGameStatusHost::AddSkillLine(SkillLineKind kind, CSlotItem& skill, uint8_t index)
{
    CSkillPanel* panel = GetSkillPanel();
    if (!panel)
        return;
    switch (kind)
    {
    case SkillLineKind::Class:
        panel->AddSkillLine(skill, index, SkillLineType::Class);
        break;
    // A learned skill appears twice, as a line and as an entry, while a class skill gets a line
    // only.
    case SkillLineKind::Learned:
        panel->AddSkillLine(skill, index, SkillLineType::Learned);
        panel->AddEntry(skill, false);
        break;
    // Alternate lines carry no index. Their entry is told apart from that of a learned skill by
    // the last argument.
    case SkillLineKind::Alternate:
        panel->AddAlternateLine(skill);
        panel->AddEntry(skill, true);
        break;
    case SkillLineKind::Ability:
        if (CInvenTab2Panel* abilities = GetInvenTab2Panel())
        {
            const uint16_t id = skill.GetProtoID();
            // The social action leads the page and cannot be erased.
            abilities->AddSkillRow(skill, id, skill.GetGrade(), index, id != kSocialActionId);
            abilities->AddSkillSlot(skill);
        }
        break;
    }
}

// The extra panel is filled from its table before its layout runs, so that the layout has the new
// lines to work with. The other two panels were filled earlier by AddSkillLine and are only
// arranged or shown here.
void CGameStatusHost::LayOutSkillPanels(uint16_t /*thirdPanelValue*/)
{
    if (CInvenExtraPanel* panel = GetInvenExtraPanel())
    {
        panel->FillFromTable();
        panel->Layout();
    }
    if (CSkillPanel* panel = GetSkillPanel())
        panel->Layout();
    if (CInvenTab2Panel* panel = GetInvenTab2Panel())
        panel->ShowPage();
}

// The quest list and the detail window are updated independently, so either may be missing.
void CGameStatusHost::OnQuestPhaseChanged(const QuestEntry& quest)
{
    if (CCharInfoDlg* window = GetCharInfoDlg())
        window->GetQuestPanel().UpdateProgress(quest);
    // The detail window follows the phase whether it shows or not.
    if (CQuestDetailDlg* detail = GetQuestDetailDlg())
        detail->SetQuest(quest);
}

void CGameStatusHost::ShowQuestRefusal(std::string_view text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kNotice);
}

void CGameStatusHost::ShowQuestMessages(const QuestMessageBox& box)
{
    // One page per message; the success style's last accept also ends a cut scene that the events start.
    CMessageBox& shown = CMessageBox::Create();
    for (const QuestMessage& line : box.lines)
        shown.AddText(line.text);
    // The texts are all added before the box is shown, and one button style serves the whole set
    // of pages.
    shown.ShowPages(box.buttonStyle);
}

// The hidden flag is set even when there is no scene; the windows themselves are hidden only if
// there is one.
void CGameStatusHost::EnterTheaterMode()
{
    CGameData* game = FindGameData();
    if (!game)
        return;
    game->display.interfaceHidden = true;
    if (CGameScene* scene = GetGameScene())
        scene->ShowWindows(false);
}
