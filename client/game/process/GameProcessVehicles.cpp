// What the handlers ask of the world when creatures board or leave vehicles, a siege object goes, a stall opens or an
// exchange item arrives.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/trade/ExchangeDlg.h"
#include "client/ui/trade/StallDlg.h"

namespace
{
// Pairs the vehicle kind given on boarding with the control mode that steers it.
struct VehicleMode
{
    uint16_t kind;
    uint32_t mode;
};

// A kind without a row here changes no control mode, though the player still becomes the vehicle.
// A new row also needs its case in ModuleOf.
constexpr VehicleMode kVehicleModes[] = {
    {kLongSiegeWeaponKind, CCharacterControl::kLongSiegeWeaponMode},
    {kShortSiegeWeaponKind, CCharacterControl::kShortSiegeWeaponMode},
    {kLongCastleWeaponKind, CCharacterControl::kLongCastleWeaponMode},
    {kShortCastleWeaponKind, CCharacterControl::kShortCastleWeaponMode},
    {kDropShipKind, CCharacterControl::kDropShipMode},
};

// The module stays the property of the control object. A mode without one gives null, and the
// caller then leaves the control mode as it was.
CVehicleControl* ModuleOf(CCharacterControl& control, uint32_t mode)
{
    switch (mode)
    {
    case CCharacterControl::kLongSiegeWeaponMode:
        return &control.GetLongSiegeWeaponControl();
    case CCharacterControl::kShortSiegeWeaponMode:
        return &control.GetShortSiegeWeaponControl();
    case CCharacterControl::kLongCastleWeaponMode:
        return &control.GetLongCastleWeaponControl();
    case CCharacterControl::kShortCastleWeaponMode:
        return &control.GetShortCastleWeaponControl();
    case CCharacterControl::kDropShipMode:
        return &control.GetDropShipControl();
    default:
        return nullptr;
    }
}
} // namespace

// For another rider this only records who sits where. For the player it also swaps identities:
// ownCharacterId becomes the vehicle's, and m_ownRider keeps the character's own identifier until
// OnLeaveVehicle puts it back.
void CGameProcess::OnBoardVehicle(uint16_t kind, uint32_t rider, uint32_t vehicleId)
{
    CCreatureManager& creatures = GetCreatureMgr();
    CNetworkData& network = GetNetworkData();
    TAVCreature* passenger = creatures.GetCreature(rider);
    TAVCreature* vehicle = creatures.GetCreature(vehicleId);
    // Either creature may be absent for another rider; the link between the two identifiers is
    // recorded all the same, and each creature that exists is marked.
    if (rider != network.ownCharacterId)
    {
        if (passenger)
            passenger->marks.onBoard = true;
        creatures.AddRider(rider, vehicleId);
        if (vehicle)
            vehicle->AssignSeat(rider);
        return;
    }
    // The player takes the vehicle's identifier and control only when both exist.
    if (!passenger || !vehicle)
        return;
    // From here on, code that asks for the own character gets the vehicle. The rider's identifier
    // must be kept, as OnLeaveVehicle recognises the player by it.
    network.ownCharacterId = vehicleId;
    m_ownRider = rider;
    passenger->marks.onBoard = true;
    vehicle->AssignSeat(rider);

    CCharacterControl& control = GetCharacterControl();
    for (const VehicleMode& entry : kVehicleModes)
    {
        if (entry.kind != kind)
            continue;
        if (CVehicleControl* module = ModuleOf(control, entry.mode))
        {
            module->vehicle = vehicle;
            // The module keeps the entry of the vehicle's model; it is added to the scene only
            // when there is a model.
            module->savedEntry = CSceneLayer::GetCharacterEntry(vehicle->GetModel());
            if (vehicle->GetModel())
                CSceneLayer::AddCharacterEntry(module->savedEntry, true);
            control.SetControlMode(entry.mode);
            control.TouchAllCreatures(0, 0);
        }
        break;
    }
    // Kept while the player steers, so that OnLeaveVehicle can add the character's entry to the
    // scene again.
    control.GetPlayerControl().savedEntry = CSceneLayer::GetCharacterEntry(passenger->GetModel());
    SetKeyboardControlType();
    creatures.SetControlledCreature(vehicle);
}

// Undoes OnBoardVehicle. The test has to run before ownCharacterId changes, since it compares that
// with the vehicle. An m_ownRider of 0 means that the player is not aboard as a rider.
void CGameProcess::OnLeaveVehicle(uint32_t rider, uint32_t vehicleId)
{
    CCreatureManager& creatures = GetCreatureMgr();
    CNetworkData& network = GetNetworkData();
    TAVCreature* passenger = creatures.GetCreature(rider);
    TAVCreature* vehicle = creatures.GetCreature(vehicleId);
    // Only the player's own character, getting out of the vehicle that the player steers, takes control back; any
    // other passenger of that vehicle only leaves its seat.
    if (m_ownRider != 0 && rider == m_ownRider && vehicleId == network.ownCharacterId)
    {
        // The identity and the player mode come back even when a creature is gone; the marks, the
        // seat and the scene entry are handled only for what still exists.
        network.ownCharacterId = rider;
        m_ownRider = 0;
        if (passenger)
            passenger->marks.onBoard = false;
        if (vehicle)
            vehicle->FreeSeat(rider);
        CCharacterControl& control = GetCharacterControl();
        if (passenger && passenger->GetModel())
            CSceneLayer::AddCharacterEntry(control.GetPlayerControl().savedEntry, true);
        control.SetControlMode(CCharacterControl::kPlayerMode);
        creatures.SetControlledCreature(passenger);
    }
    else
    {
        if (passenger)
            passenger->marks.onBoard = false;
        if (vehicle)
            vehicle->FreeSeat(rider);
    }
    // Common to both paths, so the link goes whoever got out.
    creatures.RemoveRider(rider);
}

// The target is cleared first, even if there turns out to be no scene or stall window to open.
void CGameProcess::OpenStall(uint32_t owner, std::string_view title)
{
    GetCharacterControl().ClearTarget();
    CGameScene* scene = GetGameScene();
    if (!scene)
        return;
    if (owner != GetNetworkData().ownCharacterId)
    {
        // Someone else's stall brings up the player's item tab beside it; the own stall leaves the
        // inventory as it is.
        ShowInventoryItemTab();
    }
    CStallDlg* stall = scene->GetStallDlg();
    if (!stall)
        return;
    stall->Open(owner, title);
    // The own stall shows once its name is accepted; another's shows at once.
    if (owner != GetNetworkData().ownCharacterId)
        stall->Show(true);
}

// Items in other containers are ignored, and so is an exchange item when the scene or its exchange
// window does not exist.
void CGameProcess::PlaceExchangeItem(CSlotItem& item)
{
    if (item.GetPos().Kind() != ContainerKind::Exchange)
        return;
    if (const CGameScene* scene = GetGameScene())
        if (const CExchangeDlg* exchange = scene->GetExchangeDlg())
            exchange->PlaceOtherItem(item);
}
