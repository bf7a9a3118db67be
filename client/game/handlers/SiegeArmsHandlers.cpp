/*
 * Applies two server replies about siege weapons to the local creatures: one makes a weapon, the
 * other carries out a command on a weapon that exists. CreateArms stores owner, kind and stage in
 * the creature's siege fields, and the boarding and completion commands later read the kind back
 * from there. ApplyArmsCommand picks the action by number and hands leaving and repair to their
 * own helpers. Failed commands end in an error text, while a failed creation passes without a
 * message.
 */
#include "client/core/GameData.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SiegePackets.h"
#include "client/ui/chat/ChatTypes.h"

#include <cmath>

namespace
{
using namespace siege;

/// Leaving a siege weapon puts the rider this far (metres) from it on both axes.
constexpr float kLeaveOffset = 3.0f;

// Pairs a reply's error code with the text to show. The text numbers don't follow the codes in
// step (6 gives 2608, 7 gives 2592), so a new code needs its own entry.
constexpr ErrorText kSiegeArmsErrors[] = {
    {2, 2582}, {3, 2605}, {4, 2606}, {5, 2607}, {6, 2608}, {7, 2592}, {8, 2593}, {9, 2609}, {10, 2610}, {11, 2602},
};

void CreateArms(const CharSiegeArmsCreateReply& reply)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const TAVCreature* controlled = creatures.GetControlledCreature();
    const CharData* ownRecord = creatures.GetCharDataMgr().GetCharData(GetNetworkData().ownCharacterId);
    // Without both of these nothing is applied: the controlled creature decides whether the weapon
    // is the player's own, and the record supplies the name passed on creation.
    if (!controlled || !ownRecord)
        return;
    const bool mine = reply.ownerId == controlled->GetId();
    // The kit that built the weapon has been used up.
    if (mine)
        GetGameData().status.SetSpecialItem(SpecialSlot::AwaitingUse, nullptr);
    const uint16_t kind = reply.baseKind;
    // Another kind makes no new object here, yet the fields below are still written if a creature
    // with this id exists.
    if (IsSiegeWeaponId(kind))
    {
        const CVector3& at = reply.position;
        GetCharacterControl().CreateSiegeObject(static_cast<int32_t>(reply.objectId), ownRecord->name.c_str(),
                                                at.x * kMetresToWorld, at.y * kMetresToWorld, at.z * kMetresToWorld, 0,
                                                VehicleKindName(kind));
    }
    // The creature is looked up by id after the creation step, so one lookup serves both a weapon
    // just made and one that was there before.
    TAVCreature* object = creatures.GetCreature(reply.objectId);
    CharData* record = RecordOf(object);
    if (!record)
        return;
    record->identity.nation = static_cast<int8_t>(reply.nation);
    record->vitals.hitPoints = reply.hitPoints;
    object->siege.ownerId = reply.ownerId;
    object->siege.kindCode = kind;
    object->siege.stage = reply.stage;
    object->siege.upgradeStep = reply.upgradeStep;
    object->SetAction(0, 0);
    if (kind == kShortSiegeWeaponKind || kind == kLongSiegeWeaponKind)
        object->SetShadowMode(mine ? 1 : 0);
}

void LeaveArms(const CharSiegeArmsCmdReply& reply)
{
    CCreatureManager& creatures = GetCreatureMgr();
    LeaveVehicle(reply.characterId, reply.objectId);
    if (reply.characterId == GetNetworkData().ownCharacterId)
    {
        ReturnVehicleSkill();
        TAVCreature* vehicle = creatures.GetCreature(reply.objectId);
        if (creatures.GetControlledCreature() && vehicle)
        {
            const CVector3 at = vehicle->GetPosition();
            // The creature's position is in world units and the warp takes metres, hence 0.01. An
            // x of 12000 becomes 120, less the offset 117; the height gets no offset.
            SendOwnWarp({at.x * 0.01f - kLeaveOffset, at.y * 0.01f, at.z * 0.01f - kLeaveOffset});
        }
        return;
    }
    // For other characters the boarding mark and the rider entry are both cleared; the own player
    // has returned above.
    if (TAVCreature* other = creatures.GetCreature(reply.characterId))
        other->marks.onBoard = false;
    creatures.RemoveRider(reply.characterId);
}

void ReportRepair(const TAVCreature* object, uint32_t repaired)
{
    const CharData* record = RecordOf(object);
    if (!record || !OwnedByMe(object))
        return;
    // A maximum of 0 gives a share of 0 instead of a division by zero. Percent is cut down and
    // tenths are rounded up: 1000 repaired of 3000 gives 33 percent and 4 tenths.
    const uint32_t maximum = record->vitals.maxHitPoints;
    const double share = maximum == 0 ? 0.0 : static_cast<double>(repaired) / maximum;
    const auto percent = static_cast<uint32_t>(share * 100.0);
    const auto tenths = static_cast<uint32_t>(std::ceil(share * 10.0));
    // The sum is made in 64 bits so that it can't wrap. The first text needs an exact match, such
    // as 2000 held plus 1000 repaired for a maximum of 3000.
    if (static_cast<uint64_t>(maximum) == static_cast<uint64_t>(record->vitals.hitPoints) + repaired)
        AddLine(FormatTableText(4100, tenths), ChatType::kInfo);
    else
        AddLine(FormatTableText(4101, percent, tenths), ChatType::kInfo);
}

void ApplyArmsCommand(const CharSiegeArmsCmdReply& reply)
{
    TAVCreature* object = GetCreatureMgr().GetCreature(reply.objectId);
    switch (static_cast<uint8_t>(reply.command))
    {
    case 2:
        if (OwnedByMe(object))
            AddLine(TableText(2603), ChatType::kInfo);
        break;
    case 3:
        if (OwnedByMe(object))
            AddLine(TableText(2604), ChatType::kInfo);
        break;
    case 4:
        // The skill is lent only when BoardVehicle reports success.
        if (object && BoardVehicle(object->siege.kindCode, reply.characterId, reply.objectId))
            LendVehicleSkill(object->siege.kindCode);
        break;
    case 5:
        LeaveArms(reply);
        break;
    case 6:
        ReportRepair(object, reply.value);
        break;
    case 7:
        if (!OwnedByMe(object))
            break;
        if (object->siege.kindCode == kShortSiegeWeaponKind)
            AddLine(TableText(4086), ChatType::kInfo);
        else if (object->siege.kindCode == kLongSiegeWeaponKind)
            AddLine(TableText(4087), ChatType::kInfo);
        break;
    case 10:
        // The riders leave first, so that the player keeps control; the registry then destroys the object.
        DeleteSiegeObject(reply.objectId);
        break;
    default:
        break;
    }
}

} // namespace

bool ParseCharSiegeArmsCreate(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharSiegeArmsCreateReply> reply = Keep(ReadCharSiegeArmsCreate(packet));
    if (reply.Succeeded())
        CreateArms(reply.body);
    return false;
}

bool ParseCharSiegeArmsCmd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // The status goes back to Idle before the reply is read, so a refused command releases it just
    // as an accepted one does.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    const Reply<CharSiegeArmsCmdReply> reply = Keep(ReadCharSiegeArmsCmd(packet));
    if (reply.Succeeded())
        ApplyArmsCommand(reply.body);
    else
        ShowErrorText(kSiegeArmsErrors, reply.error);
    return false;
}
