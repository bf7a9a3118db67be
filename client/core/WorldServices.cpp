/*
 * Keeps the items lying on the ground paired with their scene objects, and carries out the
 * weapon-set and riding switches of the controlled creature. Both switches take the same path: a
 * press, or one kept pending from an action motion, changes `status`, then the status request goes
 * out and RefreshOwnEquipmentView copies the new state to the creature. The status has to change
 * first, because the refresh reads it back. The pending flags live in the process's `weaponSwap`,
 * so a switch may finish in a later call than its press. The rest cycles the name display, runs
 * down effect timers, rebuilds the terrain and holds the tip lines.
 */
#include "client/core/WorldServices.h"

#include "client/core/GameData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillTargets.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/Item.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/joystick/JoystickMap.h"
#include "common/base/Clock.h"
#include "common/base/File.h"

#include <algorithm>
#include <cstdio>

namespace
{

constexpr std::string_view kGoldModel = "0000.V3S";
constexpr float kGroundRaise = 15.0f;
constexpr float kTenthsToWorld = 10.0f;
constexpr int kNameModeTextBase = 3570;
constexpr int32_t kNameModeCount = 4;
constexpr uint8_t kJoystickWeaponSwitch = 30;
constexpr uint32_t kRidingToggleInterval = 2000;
constexpr float kWeaponSwitchDelay = 3.0f;
// Characters per read; the buffer in LoadTips adds one for the terminating zero.
constexpr size_t kTipLineLimit = 259;

// Callers have to test the result for null before using it.
TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

bool IsSiegeOrCastle(const TAVCreature& creature)
{
    return IsSiegeWeaponId(creature.siege.kindCode) || IsCastleStructureId(creature.siege.kindCode);
}

// Any focused GUI element counts, and a GUI that does not exist counts as having no focus.
bool EditHasFocus()
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    return gui != nullptr && gui->GetFocus() != nullptr;
}

/// What both key switches need before they look at their key.
bool KeySwitchesAllowed()
{
    TAVCreature* own = OwnCreature();
    // Both key switches use the process without a null test of their own once this has answered
    // true.
    return own != nullptr && GetCreatureMgr().GetCharDataMgr().GetCharData(own->GetId()) != nullptr &&
           !EditHasFocus() && !CMessageBoxMgr::GetInstance().IsAnyOpen() && GetGameProcess() != nullptr;
}

/// The press that a key switch has used up is not seen again until the key is released.
void ClearKeyEdge(uint8_t key)
{
    CInputState::GetInstance().ForgetKey(key);
}

/// The grade mark of one equipped item: 4 minus its overall grade for equipment graded above 4, else 0.
uint16_t GradeMark(const CSlotItem* item)
{
    if (item == nullptr || !item->GetInfo().IsEquipment())
        return 0;
    const CEquipment* equipment = item->GetItem().AsEquipment();
    if (equipment == nullptr)
        return 0;
    const int grade = static_cast<int>(equipment->GetGrade());
    // A grade of 1 gives 3 and a grade of 3 gives 1; 4 and higher give 0, the same mark as an
    // empty slot.
    return grade < 4 ? static_cast<uint16_t>(4 - grade) : 0;
}

// Reads the riding flag from the game data, so it has to be called after the flag has changed.
// Race 0 updates the human panel and race 1 the Ormun panel; any other race updates neither.
void ShowRidingOnPanel(int32_t race)
{
    const bool riding = GetGameData().status.riding;
    if (CHumanEquipPanel* human = GetHumanEquipPanel(); human && race == 0)
        human->SetRideActive(riding);
    if (COrmunEquipPanel* ormun = GetOrmunEquipPanel(); ormun && race == 1)
        ormun->SetRideActive(riding);
}

} // namespace

void CGameData::AddFieldItem(const FieldItemRecord& record)
{
    // The 64-bit id is kept as its low and high halves, the pair by which RemoveFieldItem looks an
    // item up.
    const uint32_t firstKey = static_cast<uint32_t>(record.id);
    const uint32_t secondKey = static_cast<uint32_t>(record.id >> 32);
    // A record whose id is already listed is dropped, so that an item announced twice does not get
    // a second scene object.
    if (std::ranges::any_of(m_fieldItems, [&](const FieldItem& item) {
            return item.firstKey == firstKey && item.secondKey == secondKey;
        }))
        return;
    std::string model;
    // A negative prototype id means gold. Other ids are looked up by their low 16 bits, so the
    // test against 0xFFFF is needed: 65537 would otherwise take the model of item 1.
    if (record.prototypeId < 0)
        model = kGoldModel;
    else if (const ItemInfo* info = CItemMgr::GetInstance().GetItemInfo(static_cast<uint16_t>(record.prototypeId));
             info != nullptr && record.prototypeId <= 0xFFFF)
        model = info->groundModel.View();
    else
        return;

    FieldItem item{
        .firstKey = firstKey, .secondKey = secondKey, .prototypeId = record.prototypeId, .count = record.count};
    item.position.x = record.x * kTenthsToWorld;
    item.position.z = record.z * kTenthsToWorld;
    // A height of 0 means that none was given, and the terrain height at x and z is used instead;
    // x and z must therefore be scaled first. With x = 123 the item lies at 1230. The raise below
    // is added in both cases.
    if (record.y != 0)
        item.position.y = record.y * kTenthsToWorld;
    else
        item.position.y = CTerrain::GetInstance().GetHeight(item.position.x, item.position.z);
    item.position.y += kGroundRaise;
    item.instanceId = CSceneLayer::AddInstanceObject(model, item.position, 0.0f);
    m_fieldItems.push_back(item);
}

void CGameData::RemoveFieldItem(uint32_t firstKey, uint32_t secondKey)
{
    const auto found = std::ranges::find_if(
        m_fieldItems, [&](const FieldItem& item) { return item.firstKey == firstKey && item.secondKey == secondKey; });
    if (found == m_fieldItems.end())
        return;
    // The object goes first, since erasing the entry invalidates `found` and the instance id with
    // it.
    CSceneLayer::DeleteInstanceObject(found->instanceId);
    m_fieldItems.erase(found);
}

void CGameData::ClearFieldItems()
{
    // The instance ids are held in the list, so the objects are deleted before it is emptied.
    for (const FieldItem& item : m_fieldItems)
        CSceneLayer::DeleteInstanceObject(item.instanceId);
    m_fieldItems.clear();
}

const FieldItem* CGameData::FindFieldItemByObject(int32_t instanceId) const
{
    // Without this test a negative id could match an item whose stored instance id is negative.
    if (instanceId < 0)
        return nullptr;
    const auto found =
        std::ranges::find_if(m_fieldItems, [&](const FieldItem& item) { return item.instanceId == instanceId; });
    // The pointer leads into the vector and holds only until an item is added or removed.
    return found == m_fieldItems.end() ? nullptr : &*found;
}

void CGameData::CycleNameDisplayMode()
{
    // The mode runs 0, 1, 2, 3 and back to 0, so the chat line uses texts 3570 to 3573.
    display.nameMode = (display.nameMode + 1) % kNameModeCount;
    if (CGameScene* scene = GetGameScene())
        if (CChatDlg* chat = scene->Get<CChatDlg>())
            chat->AddMessage(TableText(kNameModeTextBase + display.nameMode), 0, ChatType::kInfo);
    // Works on a list of ids and looks each creature up again, skipping an id that no longer leads
    // to one.
    std::vector<uint32_t> ids;
    GetCreatureMgr().GetCreatureIdList(ids);
    for (const uint32_t id : ids)
        if (TAVCreature* creature = GetCreatureMgr().GetCreature(id))
            ApplyNameDisplayMode(*creature, display.nameMode);
}

uint16_t CGameData::GetEquipmentGradeMask() const
{
    const uint8_t set = status.weaponSet;
    // Four bits per mark, from the lowest: slot 0, slot 3, then slots 11 and 9 for weapon set 0,
    // or 12 and 10 for set 1. Marks of 1, 2, 0 and 3 give 0x3021.
    return static_cast<uint16_t>(GradeMark(status.GetEquipItem(0)) | GradeMark(status.GetEquipItem(3)) << 4 |
                                 GradeMark(status.GetEquipItem(11 + set)) << 8 |
                                 GradeMark(status.GetEquipItem(9 + set)) << 12);
}

int32_t RefreshOwnEquipmentView()
{
    TAVCreature* own = OwnCreature();
    if (own == nullptr)
        return 0;
    const CGameData& game = GetGameData();
    own->SetWeaponSet(game.status.weaponSet);
    own->SetWantedMountState(game.status.riding ? 1 : 0);
    EquipmentNames parts;
    // An empty slot leaves its name at the default, so the whole outfit is handed over and not
    // just what changed.
    for (size_t slot = 0; slot < parts.size(); ++slot)
        if (const CSlotItem* item = game.status.GetEquipItem(slot))
            parts[slot] = std::string(item->GetInfo().partName.View());
    own->ChangeEquipment(parts, game.GetEquipmentGradeMask(), false);
    return 1;
}

// Takes one from each running effect per call. An effect with level 0 or no time left is skipped,
// so the unsigned count cannot wrap below 0; the level itself is not cleared here.
void CGameData::TickEnchantTimers()
{
    for (size_t index = 0; index < kStatusEffectCount; ++index)
        if (status.effectLevels[index] != 0 && status.effectSeconds[index] != 0)
            --status.effectSeconds[index];
}

void ResetTerrainSectors()
{
    // Forgetting the viewer's sector makes both steps rebuild around the view now rather than at the next frame.
    CSceneLayer::ResetTerrainCells();
    CTerrain& terrain = CTerrain::GetInstance();
    terrain.UpdateGrid();
    if (terrain.CheckViewerCell())
        terrain.UpdateSectorObjects();
}

void CGameData::LoadTips(const std::string& installFolder)
{
    // Cleared before the file is opened, so a missing file leaves no tips rather than the old
    // ones.
    m_tips.clear();
    const FileStream file = OpenFileStream(installFolder + "\\Tip.dat", "r");
    if (!file)
        return;
    // A longer line is split over several tips: 300 characters and a line end become one entry of
    // 259 and one of 42.
    char line[kTipLineLimit + 1];
    // A line keeps its end when it fits, as the tip step shows it.
    while (std::fgets(line, sizeof line, file.get()) != nullptr)
        m_tips.emplace_back(line);
}

void CGameData::FreeTips()
{
    // Swapping with an empty vector also gives the memory back, which clear() need not do.
    std::vector<std::string>().swap(m_tips);
}

// Only race 0 has the switch. A press counts while `swapReady` is set; during an action motion it
// is kept in `swapPending`, and a later call carries it out once the motion is over.
void SwitchWeaponSetByKey()
{
    if (!KeySwitchesAllowed())
        return;
    CGameData& game = GetGameData();
    TAVCreature* own = OwnCreature();
    CGameProcess* process = game.GetGameProcess();
    if (game.status.character.profile.race != 0)
        return;
    WeaponSwapState& swap = process->weaponSwap;
    const bool pressed =
        (CInputState::GetInstance().IsKeyDownEdge('Q') || CJoystickMap::IsActionDown(kJoystickWeaponSwitch)) &&
        swap.swapReady && !EditHasFocus();
    if (pressed && !IsSiegeOrCastle(*own))
        game.SetCallbackValue(1);
    // A pending swap goes on without a new press, and without asking for `swapReady` again.
    if (!pressed && !swap.swapPending)
        return;
    if (IsSiegeOrCastle(*own))
        return;
    game.SetCallbackValue(1);
    if (IsPlayerInActionMotion())
    {
        if (pressed)
        {
            // A second press during the motion cancels the pending swap. The key is then
            // forgotten, as the same press would otherwise flip the flag again in the next call.
            swap.swapPending = !swap.swapPending;
            ClearKeyEdge('Q');
        }
        return;
    }
    // Set before the panel, the request and the refresh below, which follow the new set.
    game.status.weaponSet = game.status.weaponSet == 0 ? 1 : 0;
    if (CHumanEquipPanel* panel = GetHumanEquipPanel())
        panel->SelectWeaponSetButtons(game.status.weaponSet);
    RequestStatusFlag();
    RefreshOwnEquipmentView();
    game.status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
    own->combat.combatState = 0;
    game.SetCallbackValue(1);
    // Starts the cooldown; presses are ignored until `swapReady` is set again, which does not
    // happen in this function.
    swap.cooldown = kWeaponSwitchDelay;
    swap.swapReady = false;
    swap.swapPending = false;
}

// Needs a living creature and an item in the mount slot. Like the weapon switch, a press during an
// action motion is kept pending and a second one withdraws it, but here a minimum interval applies
// to pending toggles too.
void CGameData::ToggleRidingByKey()
{
    TAVCreature* creature = OwnCreature();
    if (creature == nullptr || creature->motion.dead || status.GetEquipItem(EquipSlot::kMount) == nullptr)
        return;
    const int32_t race = status.character.profile.race;
    CGameProcess* process = GetGameProcess();
    // A model that reports its blocking state dismounts at once. The character models keep no such state, so they
    // never report it.
    const bool modelBlocked = false;
    if (modelBlocked && status.riding)
    {
        status.riding = false;
        ShowRidingOnPanel(race);
        RequestStatusFlagAlt();
        RefreshOwnEquipmentView();
        status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
        if (process != nullptr)
            process->weaponSwap.mountTogglePending = false;
    }
    if (!KeySwitchesAllowed())
        return;
    const bool pressed = CInputState::GetInstance().IsKeyDownEdge('P') && !EditHasFocus();
    if (!pressed && !process->weaponSwap.mountTogglePending)
        return;
    // A creature without an effect object counts as not concealed. A pending toggle is kept, not
    // dropped, while concealment lasts.
    if (modelBlocked ||
        (creature->GetEffect() != nullptr && creature->GetEffect()->IsEnchantSet(StatusEffect::Concealed)))
        return;
    const uint32_t now = TickCount();
    // The unsigned difference stays right when the counter wraps: from 0xFFFFFF00 to 0x00000900 it
    // is 2560, which passes. Exactly 2000 is still refused.
    if (now - own.mountSwitchTime <= kRidingToggleInterval)
        return;
    // Stamped before the siege and motion tests, so an attempt that ends at either of them starts
    // a new interval as well.
    own.mountSwitchTime = now;
    if (IsSiegeOrCastle(*creature))
        return;
    if (IsPlayerInActionMotion())
    {
        if (pressed)
        {
            process->weaponSwap.mountTogglePending = !process->weaponSwap.mountTogglePending;
            ClearKeyEdge('P');
        }
        return;
    }
    // From here the toggle is certain; the panel and the equipment refresh read the new flag.
    status.riding = !status.riding;
    ShowRidingOnPanel(race);
    auto script = std::make_unique<CEffectScript>();
    const CVector3 position = creature->GetPosition();
    // A script that fails to load only costs the visual effect; the riding change goes on.
    if (script->Load("respawn.esf", GetEffectSwitches().own))
    {
        script->SetStartPosition(position.x, position.y, position.z);
        script->SetEndPositions(&position, 1);
        CSceneLayer::AddWorldEffect(std::move(script));
    }
    RequestStatusFlagAlt();
    RefreshOwnEquipmentView();
    status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
    // Cleared last, or the next call past the interval would toggle riding back.
    process->weaponSwap.mountTogglePending = false;
}
