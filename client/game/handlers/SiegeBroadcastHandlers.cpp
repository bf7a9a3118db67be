/*
 * Keeps castle gates, emblems, camps and siege weapons in step with the server's broadcasts. A
 * refresh creates or rewrites a whole object, an update changes just the parts it carries, and a
 * removal deletes the object. Refresh and update share the helpers that store fields in the
 * creature's siege data and its CharData record, change models and seat riders. Those helpers read
 * the kind, stage and home id from the creature, so these must be stored before a helper that
 * needs them is called. Packets are dropped while there is no controlled creature.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/MonsterProtoType.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SiegePackets.h"

#include <cmath>

namespace
{
using namespace siege;

constexpr std::string_view kRoutine = "ParseCharNewSiegeBroadCast";
constexpr int kLoadLine = 0;
constexpr uint8_t kHiddenGateStage = 8;
constexpr uint8_t kGateOpen = 1;
constexpr uint8_t kGateClosed = 2;

// Scales metres to world units and then lifts the point by the standing height, which is therefore
// itself in world units.
CVector3 WorldPosition(const SiegePlacement& placement)
{
    const CVector3& metres = placement.position;
    return {metres.x * kMetresToWorld, metres.y * kMetresToWorld + kStandingHeight, metres.z * kMetresToWorld};
}

void SetVisible(CY3DGeneralChrModel* model, bool visible)
{
    if (!model)
        return;
    // The entry is a local copy, so the change takes effect through SetCharacterEntry. If the
    // entry returned belongs to another model, nothing is written, which keeps that model's
    // visibility untouched.
    CharacterEntry entry = CSceneLayer::GetCharacterEntry(model);
    if (entry.model != model)
        return;
    entry.visible = visible ? 1 : 0;
    CSceneLayer::SetCharacterEntry(entry);
}

/// Stage 8 hides a gate whatever its state; otherwise a changed state opens or closes it.
void ApplyGateState(TAVCreature& gate, bool stateChanged, bool isNew)
{
    // Reads stage and subStage from the gate, so StoreShape has to run first. A state other than
    // open or closed leaves the gate as it is.
    if (!gate.GetModel())
        return;
    // This test comes before the one for a changed state, because a gate can reach stage 8 while
    // its state byte stays the same.
    if (gate.siege.stage == kHiddenGateStage)
    {
        // The facing is taken before the reload and set again afterwards, so the rebuilt gate
        // looks the same way as before. The model is also fetched anew instead of being held
        // across the reload.
        const float direction = gate.GetDirection();
        if (!ReloadModel(gate, {.siegeStructure = true, .meshIndex = kGateOpenMesh}))
            return;
        gate.SetDirection(direction);
        SetVisible(gate.GetModel(), false);
        gate.SetAction(0, 0);
        return;
    }
    if (!stateChanged)
        return;
    // CreateObject has already built a new gate with the shut mesh, so a closed one needs no
    // reload and is simply shown.
    if (isNew && gate.siege.subStage == kGateClosed)
    {
        SetVisible(gate.GetModel(), true);
        return;
    }
    const float direction = gate.GetDirection();
    if (gate.siege.subStage == kGateOpen)
    {
        if (!ReloadModel(gate, {.siegeStructure = true, .meshIndex = kGateOpenMesh}))
            return;
        gate.SetDirection(direction);
        SetVisible(gate.GetModel(), true);
        // Played after the open mesh is in place, so the motion runs on the new model.
        gate.SetActionByName("open", "open");
    }
    else if (gate.siege.subStage == kGateClosed)
    {
        if (!ReloadModel(gate, {.siegeStructure = true, .meshIndex = kGateShutMesh}))
            return;
        gate.SetDirection(direction);
        SetVisible(gate.GetModel(), true);
    }
}

/// The model of the prototype's file, when it differs from the creature's.
void ChangeModelFile(TAVCreature& creature, const MonsterProtoType& prototype, bool campShadow)
{
    // The creature's kind and stage must already hold the new values, since the camp mesh is
    // chosen from them. An equal file name ends the call without a reload, even if the stage has
    // changed.
    const std::string file = std::string(prototype.modelFile.View());
    if (creature.GetModelName() == file)
        return;
    creature.SetModelName(file);
    const uint16_t kind = creature.siege.kindCode;
    if (campShadow && IsCampKind(kind))
        creature.SetShadowMode(0);
    if (IsCampKind(kind))
        ReloadModel(creature, {.siegeStructure = true, .meshIndex = CampMeshIndex(kind, creature.siege.stage)});
    else
        ReloadModel(creature, {});
}

void LinkCastle(TAVCreature& creature, uint32_t homeId)
{
    // An unknown castle id is passed over without effect.
    if (CCastle* castle = CCastleMgr::GetInstance().GetCastle(homeId))
        castle->SetEmblem(creature.GetId());
}

/// The stage and upgrade item count of a camp object's record.
void UpdateCamp(const TAVCreature& creature, std::optional<uint8_t> materialCount)
{
    // Finds the camp by the creature's home id, so that id, the kind and the stage must be stored
    // first. Without a material count the camp's upgrade item is left alone.
    if (!IsCampKind(creature.siege.kindCode))
        return;
    CCampObject* camp = CCampMgr::GetInstance().GetCamp(creature.siege.homeId);
    if (!camp)
        return;
    camp->kind = creature.siege.stage;
    if (materialCount)
        camp->SetUpgradeItem(*materialCount);
}

/// Returns whether the state byte changed.
bool StoreShape(TAVCreature& creature, const SiegeShape& shape)
{
    // The comparison has to come before subStage is overwritten. A state going from 2 to 1 returns
    // true; a stage going from 3 to 8 with the same state returns false, and ApplyGateState checks
    // that stage by itself.
    const bool changed = creature.siege.subStage != shape.state;
    creature.siege.kindCode = shape.baseKind;
    creature.siege.stage = shape.stage;
    creature.siege.subStage = shape.state;
    creature.siege.upgradeStep = shape.upgradeStep;
    creature.siege.campUpgradeStep = shape.secondUpgradeStep;
    return changed;
}

void SeatRiders(TAVCreature& object, const SiegeSeats& seats)
{
    CCreatureManager& creatures = GetCreatureMgr();
    object.SetSeats(seats);
    for (const CreatureId rider : seats)
    {
        // A zero marks an empty seat.
        if (rider == 0)
            continue;
        // A rider who isn't among the creatures gets no boarding mark but is still registered with
        // the object below.
        if (TAVCreature* seated = creatures.GetCreature(rider))
            seated->marks.onBoard = true;
        creatures.AddRider(rider, object.GetId());
    }
}

void TurnUnlessControlled(TAVCreature& creature, float direction)
{
    // The controlled creature is left out so that a broadcast doesn't turn the object the player
    // is steering.
    if (creature.GetModel() && &creature != GetCreatureMgr().GetControlledCreature())
        creature.GetModel()->SetDirection(direction);
}

// Applies the optional parts in a fixed order: ownership, shape, health, placement, materials,
// seats. Absent parts leave the creature as it was. A missing record during ownership or health
// ends the whole update, so the parts after it are not applied.
void ApplyUpdate(TAVCreature& creature, const CharNewSiegeBroadCastReply& reply)
{
    CCreatureManager& creatures = GetCreatureMgr();
    if (const auto& owner = reply.ownership)
    {
        creature.siege.homeId = owner->homeId;
        // The shape is handled further down, so this tests the kind stored by an earlier packet,
        // not one that arrives in this packet.
        if (creature.siege.kindCode == kCastleEmblemKind)
            LinkCastle(creature, owner->homeId);
        creature.siege.ownerId = owner->ownerId;
        CharData* record = creatures.GetCharDataMgr().GetCharData(creature.GetId());
        if (!record)
            return;
        record->identity.nation = static_cast<int8_t>(owner->nation);
        record->standing.guildId = owner->guildId;
        RequestGuild(owner->guildId);
    }
    if (const auto& shape = reply.shape)
    {
        const MonsterProtoType* prototype =
            FindPrototype(PrototypeOf(shape->baseKind, shape->stage, shape->upgradeStep, shape->secondUpgradeStep));
        // Without a prototype the name and model stay as they are, but the new shape is stored all
        // the same.
        if (prototype)
        {
            if (CharData* record = creatures.GetCharDataMgr().GetCharData(creature.GetId()))
                record->name = std::string(prototype->name.View());
            // Kind and stage are written early because ChangeModelFile picks the mesh from them.
            // The state byte is left to StoreShape, which still needs the old value for its
            // comparison.
            creature.siege.kindCode = shape->baseKind;
            creature.siege.stage = shape->stage;
            ChangeModelFile(creature, *prototype, true);
        }
        const bool changed = StoreShape(creature, *shape);
        // Passes on the stage alone; a material count in the same packet follows in its own step
        // below.
        UpdateCamp(creature, std::nullopt);
        if (creature.siege.kindCode == kCastleGateKind)
            ApplyGateState(creature, changed, false);
    }
    if (const auto& health = reply.health)
    {
        CharData* record = creatures.GetCharDataMgr().GetCharData(creature.GetId());
        if (!record)
            return;
        record->vitals.hitPoints = health->hitPoints;
        record->vitals.maxHitPoints = health->maxHitPoints;
    }
    if (const auto& placement = reply.placement)
        TurnUnlessControlled(creature, placement->direction);
    if (reply.materialCount)
        UpdateCamp(creature, reply.materialCount);
    if (reply.seats)
        SeatRiders(creature, *reply.seats);
}

/// The fields of every kind-1 packet; false when the creature has no record.
bool StoreFields(TAVCreature& creature, const CharNewSiegeBroadCastReply& reply)
{
    // Ownership and health are dereferenced without a test, so both must be present. Refresh
    // relies on the same for shape, placement and seats.
    CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(creature.GetId());
    if (!record)
        return false;
    record->identity.nation = static_cast<int8_t>(reply.ownership->nation);
    record->standing.guildId = reply.ownership->guildId;
    record->vitals.hitPoints = reply.health->hitPoints;
    record->vitals.maxHitPoints = reply.health->maxHitPoints;
    creature.siege.homeId = reply.ownership->homeId;
    creature.siege.ownerId = reply.ownership->ownerId;
    return true;
}

bool KeepsPosition(uint16_t kind)
{
    // For these three kinds Refresh writes the packet's position to the creature, whether it is
    // new or known. A known object of another kind stays where it stands.
    return kind == kShortCastleWeaponKind || kind == kShortSiegeWeaponKind || kind == kCastleObjectKind;
}

/// Null when nothing was made.
TAVCreature* CreateObject(const CharNewSiegeBroadCastReply& reply, const MonsterProtoType& prototype)
{
    const SiegeShape& shape = *reply.shape;
    const CVector3 position = WorldPosition(*reply.placement);
    const std::string name = std::string(prototype.name.View());
    CCreatureManager& creatures = GetCreatureMgr();
    // A kind with a vehicle name is created through the character control, and the rest through
    // the creature manager.
    if (const char* kindName = VehicleKindName(shape.baseKind))
    {
        GetCharacterControl().CreateSiegeObject(static_cast<int32_t>(reply.objectId), name.c_str(), position.x,
                                                position.y, position.z, 0, kindName);
    }
    else
    {
        LogCharLoad(reply.objectId, kRoutine, kLogSource, kLoadLine);
        StructurePlacement structure;
        bool underground = prototype.underground != 0;
        // Gates start with the shut mesh, which ApplyGateState counts on for new gates, and are
        // flagged as underground whatever the prototype says.
        if (shape.baseKind == kCastleGateKind)
        {
            structure = {.siegeStructure = true, .meshIndex = kGateShutMesh, .position = position};
            underground = true;
        }
        creatures.AddCreature(reply.objectId, name, std::string(prototype.modelFile.View()), position, 0, underground,
                              0, structure);
    }
    TAVCreature* creature = creatures.GetCreature(reply.objectId);
    // Both ways of creating end in this lookup. A creature without a model also counts as not
    // made, because the lines below use the model directly.
    if (!creature || !creature->GetModel())
        return nullptr;
    creature->SetModelScale(prototype.scale);
    creature->GetModel()->SetScale(prototype.scale);
    // A new object takes the initial direction; later packets turn it with the plain direction
    // field.
    creature->GetModel()->SetDirection(reply.placement->initialDirection);
    return creature;
}

// Brings one object fully up to date, creating it if its id is unknown. Both branches end in the
// same steps for shadow, guild and riders, so an early return skips those too.
void Refresh(const CharNewSiegeBroadCastReply& reply)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const SiegeShape& shape = *reply.shape;
    // A known creature can be refreshed without a prototype, whereas a new one can't be created
    // without it.
    const MonsterProtoType* prototype =
        FindPrototype(PrototypeOf(shape.baseKind, shape.stage, shape.upgradeStep, shape.secondUpgradeStep));
    TAVCreature* creature = creatures.GetCreature(reply.objectId);
    if (creature)
    {
        if (KeepsPosition(shape.baseKind))
            creature->SetPosition(WorldPosition(*reply.placement));
        if (shape.baseKind == kCastleEmblemKind)
            LinkCastle(*creature, reply.ownership->homeId);
        // Kept from before the model change and the turn below, and put back on a gate's model at
        // the end, so that a gate keeps its facing through a refresh.
        const float direction = creature->GetDirection();
        if (prototype)
        {
            creature->siege.kindCode = shape.baseKind;
            creature->siege.stage = shape.stage;
            ChangeModelFile(*creature, *prototype, false);
        }
        TurnUnlessControlled(*creature, reply.placement->direction);
        // Stores the home id, which UpdateCamp needs to find the camp, so it has to stay ahead of
        // that call.
        if (!StoreFields(*creature, reply))
            return;
        const bool changed = StoreShape(*creature, shape);
        creature->SetSeats(*reply.seats);
        UpdateCamp(*creature, reply.materialCount);
        if (shape.baseKind == kCastleGateKind)
        {
            ApplyGateState(*creature, changed, false);
            if (creature->GetModel())
                creature->GetModel()->SetDirection(direction);
        }
    }
    else
    {
        if (!prototype)
            return;
        creature = CreateObject(reply, *prototype);
        if (!creature)
            return;
        if (!StoreFields(*creature, reply))
            return;
        // The result is ignored because a new creature has no earlier state to compare; the gate
        // call below passes true for changed instead.
        StoreShape(*creature, shape);
        creature->SetSeats(*reply.seats);
        creature->SetAction(0, 0);
        if (KeepsPosition(shape.baseKind))
            creature->SetPosition(WorldPosition(*reply.placement));
        // The emblem only links its castle before the common end.
        if (shape.baseKind == kCastleEmblemKind)
            LinkCastle(*creature, reply.ownership->homeId);
        else
        {
            UpdateCamp(*creature, reply.materialCount);
            // Marked as new, a closed gate is just made visible, while an open one is reloaded
            // with the open mesh and plays its motion.
            if (shape.baseKind == kCastleGateKind)
                ApplyGateState(*creature, true, true);
        }
    }

    const uint16_t kind = creature->siege.kindCode;
    const bool armed = IsCastleStructureId(kind) || IsSiegeWeaponId(kind);
    if (armed)
    {
        const TAVCreature* controlled = creatures.GetControlledCreature();
        // Of the armed kinds, only the short siege weapon owned by the controlled creature gets
        // shadow mode 1; the others are set to 0.
        const bool own = kind == kShortSiegeWeaponKind && controlled && creature->siege.ownerId == controlled->GetId();
        creature->SetShadowMode(own ? 1 : 0);
    }
    RequestGuild(reply.ownership->guildId);
    // Riders are registered last, when the object exists and its fields are complete. Objects that
    // aren't armed have their seats stored but no riders registered.
    if (armed)
        SeatRiders(*creature, *reply.seats);
}

void Remove(CreatureId id)
{
    // An unknown id ends here, so a repeated removal is neither logged nor carried out twice.
    if (!GetCreatureMgr().GetCreature(id))
        return;
    LogCharUnload(id, kRoutine, kLogSource, kLoadLine);
    DeleteSiegeObject(id);
}

} // namespace

bool ParseCharNewSiegeBroadCast(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharNewSiegeBroadCastReply> reply = Keep(ReadCharNewSiegeBroadCast(packet));
    if (!reply.Succeeded() || !GetCreatureMgr().GetControlledCreature())
        return false;
    switch (reply->kind)
    {
    case SiegeBroadcastKind::Refresh:
        Refresh(reply.body);
        break;
    case SiegeBroadcastKind::Update:
        // An update for an unknown object is dropped, since it may carry just a few parts;
        // creation is left to a refresh.
        if (TAVCreature* creature = GetCreatureMgr().GetCreature(reply->objectId))
            ApplyUpdate(*creature, reply.body);
        break;
    case SiegeBroadcastKind::Remove:
        Remove(reply->objectId);
        break;
    }
    return false;
}
