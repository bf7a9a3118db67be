/*
 * Brings the client's records of castles and camps in line with what the packets report: new
 * entries, rights, stocks, states, minerals and war notices. Each handler reads its packet, stops
 * or shows an error text when the reply did not succeed, and otherwise writes to a manager, a
 * dialog or the player's own creature. Longer work sits in helpers above the handlers. Stock
 * movements have two sides, the castle or camp that everybody sees and the cursor of the player
 * who made the move, so the actor's id decides whether the held item changes too.
 */
#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/tables/MonsterProtoType.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CampPackets.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/WarPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/chat/ChatWorld.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/hud/CastleNoticeDlg.h"
#include "client/ui/siege/CampListDlg.h"
#include "client/ui/siege/CastleMineralDlg.h"

namespace
{
using namespace siege;

constexpr int kCreateCampLine = 271;
constexpr std::string_view kCreateCampRoutine = "ParseCharCreateCamp";
constexpr float kFacingSouth = 3.14159274f;
/// The builder of a camp steps this far (metres) in front of it.
constexpr float kCampStepBack = 20.0f;
/// The builder lands this far (world units) above the ground.
constexpr float kWarpAboveGround = 15.0f;

// Each reply is read against its own table, because the same code stands for different texts: code
// 3 is 2583 for castle rights, 2612 for camp rights and 3075 for material.
constexpr ErrorText kCastleRightErrors[] = {{2, 2582}, {3, 2583}, {4, 2584}, {5, 2601}};
constexpr ErrorText kCampRightErrors[] = {{2, 2582}, {3, 2612}, {4, 2598}, {5, 2600}, {6, 2599}, {7, 2601}};
constexpr ErrorText kMaterialErrors[] = {{2, 3074}, {3, 3075}, {4, 3076}, {5, 2612}, {6, 3077}, {7, 3078}, {8, 1240}};
constexpr ErrorText kJewelErrors[] = {{2, 2583}, {3, 3849}, {4, 3850}, {5, 3851}, {6, 3852},
                                      {7, 3853}, {8, 3854}, {9, 3855}, {10, 3856}};
constexpr ErrorText kNoticeErrors[] = {{2, 3857}, {3, 3858}, {4, 3858}, {5, 3859}};

bool IsOwn(CreatureId id)
{
    return id == GetNetworkData().ownCharacterId;
}

/// The material or jewels that the player put in: a part of the held stack, or all of it.
void TakeFromCursor(uint8_t count, bool releaseWhenShort)
{
    CGameData& game = GetGameData();
    CSlotItem* held = game.GetPickedItem();
    if (!held)
        return;
    // With 10 held and 3 put in, 7 stay on the cursor; with 10 put in, the cursor is emptied. If
    // the reply names more than is held, say 12, the cursor is emptied only when releaseWhenShort
    // is set, which TakeJewel asks for and TakeMaterial does not.
    if (count < held->GetCount())
        held->SetCount(static_cast<uint8_t>(held->GetCount() - count));
    else if (count == held->GetCount() || releaseWhenShort)
        game.SetPickedItem(nullptr, true);
}

/// What the player took out appears at the cursor, unless the cursor holds something.
void GiveToCursor(uint16_t prototype, uint8_t count, ItemPosWord position)
{
    CGameData& game = GetGameData();
    // A held item is never replaced; in that case the item taken out is simply not shown at the
    // cursor.
    if (game.GetPickedItem())
        return;
    SlotPtr item = CSlotItem::CreateFromProtoID(prototype, ItemPos{position});
    if (!item)
        return;
    item->SetCount(count);
    game.SetPickedItem(std::move(item), false);
}

// Registers a new camp and builds its creature. The camp entry is added first and stays even if no
// prototype or model is found, so later replies can still find the camp by its id. The rest
// depends on what was loaded: the creature gets its siege values, and the player who built the
// camp is moved out of it.
void CreateCamp(const CharCreateCampReply& reply)
{
    CCampObject camp(reply);
    camp.SetUpgradeItem(reply.materialCount);
    CCampMgr::GetInstance().Add(std::move(camp));

    const MonsterProtoType* prototype = FindPrototype(PrototypeOf(reply.baseKind, reply.stage, reply.upgradeStep, 0));
    if (!prototype)
        return;
    LogCharLoad(reply.creatureId, kCreateCampRoutine, kLogSource, kCreateCampLine);
    // The reply gives metres while creatures live in world units. The unscaled reply.position is
    // used again below for the warp, which takes metres.
    const CVector3 position = reply.position * kMetresToWorld;
    CCreatureManager& creatures = GetCreatureMgr();
    creatures.AddCreature(
        reply.creatureId, std::string(prototype->name.View()), std::string(prototype->modelFile.View()), position, 0,
        prototype->underground != 0, 0,
        {.siegeStructure = true, .meshIndex = CampMeshIndex(reply.baseKind, reply.stage), .position = position});
    // AddCreature's outcome is checked by looking the creature up again; without a creature, a
    // model and a record, none of the fields below can be filled.
    TAVCreature* creature = creatures.GetCreature(reply.creatureId);
    CharData* record = creatures.GetCharDataMgr().GetCharData(reply.creatureId);
    if (!creature || !creature->GetModel() || !record)
        return;
    creature->SetModelScale(1.0f);
    creature->GetModel()->SetScale(1.0f);
    creature->GetModel()->SetPosition(creature->GetPosition());
    record->standing.guildId = reply.guildId;
    record->vitals.hitPoints = reply.hitPoints;
    // The current hit points come from the reply but the maximum from the prototype, and Percent
    // later divides by this maximum.
    record->vitals.maxHitPoints = prototype->status.maxHP;
    creature->siege.kindCode = reply.baseKind;
    creature->siege.stage = reply.stage;
    creature->siege.subStage = reply.state;
    creature->siege.upgradeStep = reply.upgradeStep;
    creature->siege.campUpgradeStep = 0;
    creature->siege.homeId = reply.campId;
    creature->SetAction(0, 0);
    // Asks for the guild's data only if the guild table does not have it yet.
    RequestGuild(reply.guildId);

    TAVCreature* own = creatures.GetControlledCreature();
    // From here on only the builder's own client acts. Builder id 0 is refused before the
    // comparison, so a camp without a builder moves nobody.
    if (reply.builderId == 0 || !IsOwn(reply.builderId) || !own)
        return;
    own->SetDirection(kFacingSouth);
    // Only z changes: a camp at z = 500 puts the builder at z = 480. The height is left at 0
    // because it is taken from the terrain at the new spot next.
    const CVector3 front{reply.position.x, 0, reply.position.z - kCampStepBack};
    // GetHeight takes and returns world units, so the coordinates are scaled up for the call, and
    // the sum of ground and clearance is scaled back to metres for the warp.
    const float ground = CTerrain::GetInstance().GetHeight(front.x * kMetresToWorld, front.z * kMetresToWorld);
    SendOwnWarp({front.x, (ground + kWarpAboveGround) * kWorldToMetres, front.z});
    CCharacterControl* control = FindCharacterControl();
    if (!control || GetGameData().input.mouseInterface)
        return;
    // Placing the camera leaves the control object in the mouse interface; its flag follows the mode again.
    control->PlaceCameraBehindPlayer();
    control->keyboardInterface = true;
}

void TakeMaterial(const CharTakeMaterialReply& reply)
{
    CCampObject* camp = CCampMgr::GetInstance().GetCamp(reply.campId);
    if (reply.direction == StockDirection::In)
    {
        if (camp)
        {
            // SetUpgradeItem expects the new total, so the amount put in is added to the present
            // stock: 5 in stock and 3 more give 8. A camp that has no stock item yet starts with
            // the amount itself.
            const CSlotItem* stock = camp->GetMaterial();
            camp->SetUpgradeItem(stock ? static_cast<uint8_t>(stock->GetCount() + reply.count) : reply.count);
        }
        if (IsOwn(reply.actorId))
            TakeFromCursor(reply.count, false);
    }
    else if (reply.direction == StockDirection::Out)
    {
        // Taking out always clears the camp's whole stock, whatever count the reply names; the
        // count only sets the size of the stack at the cursor.
        if (camp)
            camp->SetUpgradeItem(0);
        if (IsOwn(reply.actorId))
            GiveToCursor(kCampMaterialId, reply.count, reply.item);
    }
}

void TakeJewel(const CharTakeCastleJewelReply& reply)
{
    // The castle may be unknown here and the cursor is still updated, because the two sides are
    // handled independently. Unlike camp material, jewels are kept by prototype and slot, so the
    // castle is given the change rather than a new total.
    CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply.castleId);
    if (reply.direction == StockDirection::In)
    {
        if (castle)
            castle->AddJewel(reply.prototypeId, reply.slot, reply.count);
        if (IsOwn(reply.actorId))
            TakeFromCursor(reply.count, true);
    }
    else if (reply.direction == StockDirection::Out)
    {
        if (castle)
            castle->RemoveJewel(reply.prototypeId, reply.slot, reply.count);
        if (IsOwn(reply.actorId))
            GiveToCursor(reply.prototypeId, reply.count, reply.item);
    }
}

// Handles two kinds of war flag for the player's own creature. The first kind stores its value and
// prints a line only for value 2. The second also prints a line for its value, updates the guild
// window and may open the castle notice; any other kind is ignored.
void CastleNotice(const CharCastleNoticeReply& reply)
{
    TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    if (!own)
        return;
    if (reply.kind == WarFlagKind::First)
    {
        own->marks.firstWar = reply.value;
        if (reply.value == 2)
            AddLine(TableText(3823), ChatType::kNotice);
        return;
    }
    if (reply.kind != WarFlagKind::Second)
        return;
    own->marks.secondWar = reply.value;
    // The value is the index: 0 prints 3915, 1 prints 3914 and 2 prints 3913. The size check keeps
    // larger values from reading past the array, so they print nothing.
    constexpr int kLines[] = {3915, 3914, 3913};
    if (reply.value < std::size(kLines))
        AddLine(TableText(kLines[reply.value]), ChatType::kInfo);
    // Only values 0 and 1 reach the member panel, and only while it is visible.
    if (reply.value <= 1)
        if (CGuildDlg* guild = GetGuildDlg(); guild && guild->GetMemberPanel().IsVisible())
            guild->GetMemberPanel().SetWarFlag(reply.characterId, reply.value);
    // The notice dialog opens for a nonzero value, inside the war zone and during war time;
    // failing any of these, the work ends with the flag and the chat line.
    if (reply.value == 0 || GetNetworkData().zone.zone != kWarZone || !CWarState::GetInstance().IsWarTime())
        return;
    const CGuildRecord* guild =
        GetGuildTable().FindGuild(static_cast<int32_t>(GetGameData().status.character.profile.guildId));
    CGameScene* scene = GetGameScene();
    CCastleNoticeDlg* notice = scene ? scene->GetCastleNoticeDlg() : nullptr;
    // Both the player's guild record and the dialog are needed, since the notice shows the guild's
    // name.
    if (!guild || !notice)
        return;
    notice->SetNotice(TerminatedGuildName(guild->wire.head));
    notice->Show(true);
    GetGameData().SetWorldInputFlag(0);
}

} // namespace

bool ParseCharCastleInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCastleInfoReply> reply = Keep(ReadCharCastleInfo(packet));
    if (!reply.Succeeded())
        return false;
    // A castle that the list holds already keeps its record.
    CCastleMgr::GetInstance().Add(CCastle(reply.body));
    // The flags follow the reply even when the castle was already listed and its record stayed as
    // it was. The same nation serves as state byte and as flag owner.
    SwitchSiegeFlags(reply->nation, reply->nation);
    return false;
}

bool ParseCharCreateCamp(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCreateCampReply> reply = Keep(ReadCharCreateCamp(packet));
    if (reply.Succeeded())
        CreateCamp(reply.body);
    return false;
}

bool ParseCharCastleRight(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCastleRightReply> reply = Keep(ReadCharCastleRight(packet));
    if (!reply.Succeeded())
    {
        ShowErrorText(kCastleRightErrors, reply.error);
        return false;
    }
    if (CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply->castleId))
    {
        castle->rights = reply->rights;
        AddLine(TableText(2611), ChatType::kInfo);
    }
    return false;
}

bool ParseCharCampRight(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCampRightReply> reply = Keep(ReadCharCampRight(packet));
    if (!reply.Succeeded())
    {
        ShowErrorText(kCampRightErrors, reply.error);
        return false;
    }
    if (CCampObject* camp = CCampMgr::GetInstance().GetCamp(reply->campId))
        camp->rights = reply->rights;
    // A popup over a camp closes, since its rights may have changed.
    if (CGameProcess* process = GetGameProcess())
    {
        // The test is on the kind of the popup's target, not on the camp in the reply, so a popup
        // over any siege object closes, even if the reply's camp is unknown. A target of -1 means
        // that there is none.
        if (GetCreatureTypeFromId(static_cast<uint32_t>(process->popup.target)) == CreatureKind::SiegeObject)
        {
            process->popup.open = 0;
            process->popup.target = -1;
        }
    }
    return false;
}

bool ParseCharCastleFlag(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharStateFlagReply> reply = Keep(ReadCharStateFlag(packet));
    if (reply.Succeeded())
        GetGameData().battle.castleFlag = reply->value;
    return false;
}

bool ParseCharCastleTaxInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCastleTaxInfoReply> reply = Keep(ReadCharCastleTaxInfo(packet));
    if (reply.Succeeded())
        if (CCampListDlg* window = GetCampListDlg())
            window->SetList(reply->status, reply->minerals);
    return false;
}

bool ParseCharTakeMaterial(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharTakeMaterialReply> reply = Keep(ReadCharTakeMaterial(packet));
    if (reply.Succeeded())
        TakeMaterial(reply.body);
    else
        ShowErrorText(kMaterialErrors, reply.error);
    return false;
}

bool ParseCharCastleUpgradeInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCastleUpgradeInfoReply> reply = Keep(ReadCharCastleUpgradeInfo(packet));
    if (!reply.Succeeded())
        return false;
    // The position in the collected list is the number of the castle part, so the order of the
    // entries matters.
    if (CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply->castleId))
        for (size_t part = 0; part < reply->collected.size(); ++part)
            castle->SetTaxEntryValue(part, reply->collected[part]);
    return false;
}

bool ParseCharCastleState(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCastleStateReply> reply = Keep(ReadCharCastleState(packet));
    if (!reply.Succeeded())
        return false;
    // State and grade are copied only into a castle that is already listed; this reply never
    // creates one.
    if (CCastle* castle = CCastleMgr::GetInstance().GetCastle(reply->castleId))
    {
        castle->state = reply->state;
        castle->gradeValue = reply->gradeValue;
    }
    return false;
}

bool ParseCharTakeCastleJewel(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharTakeCastleJewelReply> reply = Keep(ReadCharTakeCastleJewel(packet));
    if (reply.Succeeded())
        TakeJewel(reply.body);
    else
        ShowErrorText(kJewelErrors, reply.error);
    return false;
}

bool ParseCharCastleMineral(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCastleMineralReply> reply = Keep(ReadCharCastleMineral(packet));
    if (reply.Succeeded())
        if (CCastleMineralDlg* window = GetCastleMineralDlg())
            window->SetMinerals(reply->castleId, reply->minerals);
    return false;
}

bool ParseCharCastleNotice(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCastleNoticeReply> reply = Keep(ReadCharCastleNotice(packet));
    if (reply.Succeeded())
        CastleNotice(reply.body);
    else
        ShowErrorText(kNoticeErrors, reply.error);
    return false;
}

bool ParseCharOwnCreatureFlag(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharOwnCreatureFlagReply> reply = Keep(ReadCharOwnCreatureFlag(packet));
    if (!reply.Succeeded())
        return false;
    // The grade belongs to the creature that the player controls at this moment, and it is dropped
    // when there is none.
    if (TAVCreature* own = GetCreatureMgr().GetControlledCreature())
        own->marks.grade = reply->grade;
    return false;
}
