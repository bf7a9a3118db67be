/*
 * Applies the replies to castle and camp commands to the client's world. Each of the two handlers
 * at the end reads one packet; a refused command only looks up a text for its error code, while an
 * accepted one goes to a switch on the command byte. The cases update up to three places that
 * describe the same object: the castle or camp entry in its manager, the creature standing in the
 * world, and that creature's CharData record. Any of these can be absent, so each is tested before
 * it is written. Several chat lines are printed only for the object's owner or for players of its
 * nation.
 */
#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/MonsterProtoType.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CampPackets.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/siege/CampListDlg.h"
#include "client/ui/siege/CampShopDlg.h"

namespace
{
using namespace siege;

constexpr int kCampLogLine = 1638;
constexpr std::string_view kCampRoutine = "ParseCharCampCmd";

// Pairs of error code and text id. ShowErrorText stays silent for a code that has no pair, so a
// new code shows nothing until it is added here. A code has meaning only with its own table: code
// 2 gives text 2582 here but 2583 in kCampErrors.
constexpr ErrorText kCastleErrors[] = {
    {2, 2582},  {3, 2583},  {4, 2584},  {5, 2585},  {6, 1240},  {7, 2586},  {8, 2587},  {9, 2588},
    {10, 2589}, {11, 2590}, {12, 4078}, {13, 2592}, {14, 2593}, {15, 3831}, {16, 3540}, {17, 3832},
    {18, 3833}, {19, 4080}, {20, 4085}, {21, 4064}, {22, 4114}, {23, 4118},
};

constexpr ErrorText kCampErrors[] = {
    {2, 2583},  {3, 2584},  {4, 2598},  {5, 2599},  {6, 2600},  {7, 2601},  {8, 1240},  {9, 2602},  {10, 2590},
    {11, 2591}, {12, 3034}, {13, 3035}, {14, 3036}, {15, 3037}, {16, 3038}, {17, 3031}, {18, 3032}, {19, 3033},
    {20, 3039}, {21, 3040}, {22, 3041}, {23, 3042}, {24, 3043}, {25, 3044}, {26, 3045}, {27, 3046},
};

uint8_t OwnNation()
{
    return GetGameData().account.nation;
}

/// A share of the maximum hit points in per cent; 0 when there is no maximum.
uint32_t Percent(uint32_t value, uint32_t maximum)
{
    // The division runs in double, since integer division would give 0 for any value below the
    // maximum and value * 100 could overflow 32 bits. The cast drops the fraction: 2 of 3 gives
    // 66, and 999 of 1000 gives 99, so 100 appears only when nothing is missing.
    return maximum == 0 ? 0 : static_cast<uint32_t>(static_cast<double>(value) / maximum * 100.0);
}

/// "by nation" lines: one text with the nation's name for nations 1 and 2, another without it.
std::string NationLine(uint8_t nation, int withNation, int withoutNation, const std::string& castleName)
{
    // NationName returns an empty string for any other nation, so those values need the text
    // without a place for the name. The text with a nation takes the nation first and the castle
    // second.
    if (nation == 1 || nation == 2)
        return FormatTableText(withNation, NationName(nation), castleName);
    return FormatTableText(withoutNation, castleName);
}

// Swaps the gate's model for the open or shut mesh and then plays the matching action. The
// direction is read from the old model, because ReloadModel releases that model and keeps only the
// position. If loading fails, the function returns before stage and subStage are written, so both
// keep their former values.
void MoveGate(const CharCastleCmdReply& reply, int32_t mesh, const char* action)
{
    TAVCreature* gate = GetCreatureMgr().GetCreature(reply.objectId);
    if (!gate || !gate->GetModel())
        return;
    const float direction = gate->GetModel()->GetDirection();
    if (!ReloadModel(*gate, {.siegeStructure = true, .meshIndex = mesh}))
        return;
    gate->GetModel()->SetDirection(direction);
    gate->siege.stage = reply.stage;
    gate->siege.subStage = static_cast<uint8_t>(reply.firstValue);
    gate->SetActionByName(action, action);
}

// Hands the castle's emblem to another nation. The two chat lines need both an old and a new
// nation other than 0, so a castle taken from nobody, or falling to nobody, changes without a
// line. The record's nation is overwritten last, because the test above the lines must still see
// the old one.
void CastleChangesHands(const CharCastleCmdReply& reply)
{
    CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply.castleId);
    if (!castle)
        return;
    // This comes before the emblem is looked up, so the level is cleared even when the emblem is
    // not loaded on this client.
    castle->ClearLevel();
    TAVCreature* emblem = GetCreatureMgr().GetCreature(reply.objectId);
    CharData* record = RecordOf(emblem);
    if (!record)
        return;
    if (record->identity.nation != 0 && reply.firstValue != 0)
    {
        const uint8_t winner = static_cast<uint8_t>(reply.firstValue);
        AddLine(NationLine(castle->nation, 4109, 4102, castle->GetName()), ChatType::kNotice);
        AddLine(NationLine(winner, 4104, 4103, castle->GetName()),
                winner == OwnNation() ? ChatType::kInfo : ChatType::kNotice);
    }
    emblem->siege.stage = reply.stage;
    emblem->siege.upgradeStep = 0;
    emblem->siege.campUpgradeStep = 0;
    record->identity.nation = static_cast<int8_t>(reply.firstValue);
}

// Serves commands 8 and 10. With lost set, the castle, the terrain flags and the camp NPCs get
// owner 0, while firstValue still travels as the state byte. With firstValue 2, command 10 calls
// SwitchSiegeFlags(2, 0) and command 8 calls SwitchSiegeFlags(2, 2).
void CastleOwnerChanges(const CharCastleCmdReply& reply, bool lost)
{
    CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply.castleId);
    if (!castle)
        return;
    const uint8_t owner = lost ? 0 : static_cast<uint8_t>(reply.firstValue);
    castle->Reset(owner);
    SwitchSiegeFlags(static_cast<uint8_t>(reply.firstValue), owner);
    if (!lost)
    {
        AddLine(NationLine(castle->nation, 4112, 4111, castle->GetName()),
                castle->nation == OwnNation() ? ChatType::kInfo : ChatType::kNotice);
    }
    if (CCharacterControl* control = FindCharacterControl())
        control->ApplyCampNationToNpcs(static_cast<int32_t>(reply.castleId), owner);
}

void LeaveCastleWeapon(const CharCastleCmdReply& reply)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const CreatureId rider = reply.firstValue;
    const CreatureId weapon = reply.objectId;
    LeaveVehicle(rider, weapon);
    // This test must follow LeaveVehicle. While the player rides, ownCharacterId holds the
    // vehicle's id, and it matches the rider again only once he has been unseated. Tested earlier,
    // the player's own dismount would be handled like that of a stranger.
    if (rider == GetNetworkData().ownCharacterId)
    {
        ReturnVehicleSkill();
        TAVCreature* vehicle = creatures.GetCreature(weapon);
        if (creatures.GetControlledCreature() && vehicle)
        {
            const CVector3 at = vehicle->GetPosition();
            // Positions are in world units and the warp takes metres, hence the factor 0.01. The
            // player lands 1.5 m aside on x and z and 1 m up: a weapon at (1000, 200, 3000) gives
            // (8.5, 3.0, 28.5).
            SendOwnWarp({at.x * 0.01f - 1.5f, (at.y + 100.0f) * 0.01f, at.z * 0.01f - 1.5f});
        }
        return;
    }
    if (TAVCreature* other = creatures.GetCreature(rider))
        other->marks.onBoard = false;
    // Runs for other riders even when their creature is not loaded; only the onBoard mark needs
    // the creature.
    creatures.RemoveRider(rider);
}

// The object and the castle are looked up once for all commands and either may be null, so each
// case checks what it uses. A command without a case changes nothing.
void ApplyCastleCommand(const CharCastleCmdReply& reply)
{
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* object = creatures.GetCreature(reply.objectId);
    CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply.castleId);
    switch (static_cast<uint8_t>(reply.command))
    {
    case 6:
        CastleChangesHands(reply);
        break;
    case 8:
        CastleOwnerChanges(reply, false);
        break;
    case 10:
        CastleOwnerChanges(reply, true);
        break;
    case 13:
        MoveGate(reply, kGateOpenMesh, "open");
        break;
    case 14:
        MoveGate(reply, kGateShutMesh, "close");
        break;
    case 21:
    case 23:
        if (CharData* record = RecordOf(object))
            record->vitals.hitPoints = reply.firstValue;
        break;
    case 24:
        if (castle)
            AddLine(FormatTableText(4105, castle->GetName()), ChatType::kNotice);
        break;
    case 27:
        if (OwnedByMe(object))
            AddLine(FormatTableText(4079, 10), ChatType::kInfo);
        break;
    case 28:
        // BoardVehicle returns true only when the player himself took the seat, so another rider's
        // boarding never touches the player's selected skill.
        if (object && BoardVehicle(object->siege.kindCode, reply.firstValue, reply.objectId))
            LendVehicleSkill(object->siege.kindCode);
        break;
    case 29:
        LeaveCastleWeapon(reply);
        break;
    case 32:
        // Only the owner sees this line. A nonzero resetWord selects the text without a
        // percentage; otherwise secondValue is shown as a share of the maximum, so 250 of 1000 hit
        // points reads 25. The amount is passed twice, once grouped for display and once as a
        // plain number.
        if (CharData* record = RecordOf(object); record && OwnedByMe(object))
        {
            const std::string gold = FormatThousands(reply.firstValue);
            if (object->siege.resetWord != 0)
                AddLine(FormatTableText(4091, gold, reply.firstValue), ChatType::kInfo);
            else
                AddLine(FormatTableText(4092, Percent(reply.secondValue, record->vitals.maxHitPoints), gold,
                                        reply.firstValue),
                        ChatType::kInfo);
        }
        break;
    case 33:
        if (CharData* record = RecordOf(object); record && OwnedByMe(object))
            AddLine(FormatTableText(4093, Percent(reply.firstValue, record->vitals.maxHitPoints)), ChatType::kInfo);
        break;
    case 34:
        // Only the two castle weapon kinds lose their owner here. For another kind, or no object
        // at all, the break in the last branch leaves the switch, so ownerId is not touched and a
        // null object is not dereferenced.
        if (object && object->siege.kindCode == kShortCastleWeaponKind)
            AddLine(TableText(2580), ChatType::kInfo);
        else if (object && object->siege.kindCode == kLongCastleWeaponKind)
            AddLine(TableText(2581), ChatType::kInfo);
        else
            break;
        object->siege.ownerId = 0;
        break;
    case 39:
        // Nation 0 is ruled out separately, so an object without a nation prints nothing even if
        // the player's own nation is 0 as well.
        if (CharData* record = RecordOf(object); record && castle && record->identity.nation != 0 &&
                                                 static_cast<uint8_t>(record->identity.nation) == OwnNation())
        {
            AddLine(NationLine(static_cast<uint8_t>(record->identity.nation), 4110, 4108, castle->GetName()),
                    ChatType::kNotice);
        }
        break;
    default:
        break;
    }
}

// The stage is stored twice, as kind in the camp entry and as siege.stage on the creature. Writing
// both here keeps them equal, and each is skipped on its own when absent.
void SetCampStage(CCampObject* camp, TAVCreature* creature, uint8_t stage)
{
    if (camp)
        camp->kind = stage;
    if (creature)
        creature->siege.stage = stage;
}

void SetCampStep(CCampObject* camp, TAVCreature* creature, uint32_t step)
{
    if (camp)
        camp->upgradeStep = static_cast<uint8_t>(step);
    if (creature)
        creature->siege.upgradeStep = static_cast<uint8_t>(step);
}

// The count replaces the stock and is not added to it, so callers pass the new total.
void SetCampMaterial(CCampObject* camp, uint32_t count)
{
    if (camp)
        camp->SetUpgradeItem(static_cast<uint8_t>(count));
}

// After this call the camp and creature pointers that ApplyCampCommand looked up must not be used,
// since what they point to has been removed. Callers go on only with text that needs neither.
void RemoveCamp(const CharCampCmdReply& reply, bool log)
{
    if (log)
        LogCharUnload(reply.creatureId, kCampRoutine, kLogSource, kCampLogLine);
    DeleteSiegeObject(reply.creatureId);
    CCampMgr::GetInstance().Remove(reply.campId);
}

void ApplyCampCommand(const CharCampCmdReply& reply)
{
    CCampObject* camp = CCampMgr::GetInstance().GetCamp(reply.campId);
    TAVCreature* creature = GetCreatureMgr().GetCreature(reply.creatureId);
    switch (static_cast<uint8_t>(reply.command))
    {
    case 2:
        // The stage is written first because the name lookup below reads it back from the
        // creature. With stage 2 and upgradeStep 3, the name comes from prototype kindCode + 3 + 2
        // * 6, which is kindCode + 15.
        SetCampStage(camp, creature, reply.stage);
        if (CharData* record = RecordOf(creature))
        {
            const CreatureSiege& siege = creature->siege;
            if (const MonsterProtoType* prototype =
                    FindPrototype(PrototypeOf(siege.kindCode, siege.stage, siege.upgradeStep, 0)))
                record->name = std::string(prototype->name.View());
        }
        break;
    case 3:
    case 9:
        SetCampStage(camp, creature, reply.stage);
        break;
    case 5:
        SetCampStage(camp, creature, reply.stage);
        SetCampStep(camp, creature, reply.firstValue);
        SetCampMaterial(camp, reply.secondValue);
        break;
    case 6:
        // Differs from command 5 only in leaving the material count as it was.
        SetCampStage(camp, creature, reply.stage);
        SetCampStep(camp, creature, reply.firstValue);
        break;
    case 7:
    case 11:
        SetCampStage(camp, creature, reply.stage);
        SetCampMaterial(camp, reply.secondValue);
        break;
    case 4:
        RemoveCamp(reply, true);
        AddLine(TableText(2595), ChatType::kInfo);
        break;
    case 10:
        RemoveCamp(reply, true);
        AddLine(TableText(2596), ChatType::kInfo);
        break;
    case 13:
        RemoveCamp(reply, true);
        break;
    case 24:
        RemoveCamp(reply, false);
        break;
    case 8:
        if (camp)
        {
            camp->kind = reply.stage;
            camp->hitPoints = reply.firstValue;
        }
        if (creature)
            creature->siege.stage = reply.stage;
        if (CharData* record = RecordOf(creature))
            record->vitals.hitPoints = reply.firstValue;
        break;
    case 14:
        ShowText(2597, MessageBoxStyle::kCloseOk);
        break;
    case 17:
        // When the list dialog exists it takes the state, and the creature's subStage is then left
        // alone.
        if (CCampListDlg* list = GetCampListDlg())
            list->OnMiningState(reply.campId, static_cast<uint8_t>(reply.firstValue));
        else if (creature)
            creature->siege.subStage = static_cast<uint8_t>(reply.firstValue);
        break;
    case 18:
        if (CCampListDlg* list = GetCampListDlg())
            list->OnMineralCount(static_cast<uint16_t>(reply.firstValue), static_cast<uint16_t>(reply.secondValue));
        break;
    case 19:
        if (CCampShopDlg* shop = GetCampShopDlg())
            shop->SetTaxRate(reply.firstValue);
        break;
    case 21:
        // Commands 21, 22 and 23 set subStage to 1, 2 and 3. Only 21 also brings a material count,
        // and it arrives in firstValue, whereas 5, 7 and 11 carry theirs in secondValue.
        if (creature)
            creature->siege.subStage = 1;
        SetCampMaterial(camp, reply.firstValue);
        break;
    case 22:
        if (creature)
            creature->siege.subStage = 2;
        break;
    case 23:
        if (creature)
            creature->siege.subStage = 3;
        break;
    default:
        break;
    }
}

} // namespace

bool ParseCharCastleCmd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // The status goes back to Idle before the reply is examined, so a refused command resets it
    // just as an accepted one does.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    const Reply<CharCastleCmdReply> reply = Keep(ReadCharCastleCmd(packet));
    if (reply.Succeeded())
        ApplyCastleCommand(reply.body);
    else
        ShowErrorText(kCastleErrors, reply.error);
    return false;
}

bool ParseCharCampCmd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCampCmdReply> reply = Keep(ReadCharCampCmd(packet));
    if (reply.Succeeded())
        ApplyCampCommand(reply.body);
    else
        ShowErrorText(kCampErrors, reply.error);
    return false;
}
