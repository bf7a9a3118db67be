// A click on another character: a player's stall or menu, an NPC's menu, or the menu or window of a castle or camp
// object, greyed by the player's guild rank.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillTargets.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StallPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/CampCmdDlg.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr BYTE kUseKey = 'E';
// OnClickCharacter refuses an NPC only when he is farther than this, so a distance of exactly 1000
// still opens his menu.
constexpr float kNPCReach = 1000.0f;
// Both masks are compared whole in IsNativeNPC, not bit by bit: a popup entry that carries other
// bits besides these does not count as a match.
constexpr uint32_t kHumanOnlyMask = 0xFF0000;
constexpr uint32_t kOrmunOnlyMask = 0xFFF;
constexpr uint8_t kMasterRank = 1;

// Object states.
constexpr uint8_t kConfirmState = 5;
constexpr uint8_t kRuinedState = 6;
constexpr uint8_t kClosedShopState = 4;

// Keeps the use key from acting while its letter is being typed into the chat. Without a chat
// window the result is false and the key works.
bool ChatHasFocus()
{
    const CChatDlg* chat = GetChatDlg();
    return chat && chat->IsInputFocused();
}

// Takes null so that a caller can pass on the result of a window lookup that found no scene.
void ShowSlot(CGUIWindow* window)
{
    if (window)
        window->Show(true);
}

void HideWindows()
{
    if (CGameScene* scene = GetGameScene())
        scene->SetAllWindowsVisible(false);
}

// One popup entry whose class mask equals the other race's mask is enough to make the NPC foreign.
// Race 0 is turned away by 0xFF0000 and race 1 by 0xFFF; any other race passes, and so does an NPC
// without popup entries.
bool IsNativeNPC(const CNPCInfo& npc, uint8_t race)
{
    const uint32_t foreignMask = race == 0 ? kHumanOnlyMask : race == 1 ? kOrmunOnlyMask : 0;
    return foreignMask == 0 || std::none_of(npc.popups.begin(), npc.popups.end(),
                                            [&](const NPCPopup& popup) { return popup.classMask == foreignMask; });
}

/// Right 0 of the castle of that identifier, or else of its camp; nothing while the client knows neither.
std::optional<uint8_t> FindHoldingLimit(uint32_t homeId)
{
    // The castle is asked first, so a camp counts only when no castle answers to the identifier.
    if (const CCastle* castle = CCastleMgr::GetInstance().GetCastle(homeId))
        return castle->rights[0];
    if (const CCampObject* camp = CCampMgr::GetInstance().FindCamp(homeId))
        return camp->rights[0];
    return std::nullopt;
}

// The kinds whose menu OnClickObject picks after comparing guilds, and the ones that
// GreyObjectMenu works on. A kind added here also needs its branch in both, or it falls into their
// world weapon case.
bool IsCastleObjectKind(uint16_t kind)
{
    return kind == kCampKind || kind == kMiningCampKind || kind == kCampShopKind || kind == kFirstWorldWeaponKind ||
           kind == kSecondWorldWeaponKind;
}
} // namespace

// Sorts the input first, then hands over by the kind of creature. The result does not simply tell
// whether something opened: a click on the own stall's label gives true and does nothing, while
// the siege arms window that OnClickObject shows comes with false.
bool CGameProcess::OnClickCharacter(int32_t creatureId, bool pickedByLabel)
{
    const CInputState& input = CInputState::GetInstance();
    // A release clicks the creature only where its press went down on him too: one that began on the ground, such as
    // that of a held run, or in a window, and ends over him by chance is none.
    const bool released = input.IsLButtonEdge() && targets.leftPressed == creatureId;
    const bool usePressed = input.IsKeyDownEdge(kUseKey) && !ChatHasFocus();
    if (!released && !usePressed)
        return false;
    // A click is Shift's when Shift is held as the button goes up, or was as it went down: a hand that pressed Shift
    // first lets the key go as soon as the button.
    const bool shift = input.IsKeyDown(VK_SHIFT) || (released && input.WasKeyDownAtPress(MouseButton::Left, VK_SHIFT));

    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    TAVCreature* own = creatures.GetCreature(ownId);
    const CharData* ownRecord = creatures.GetCharDataMgr().GetCharData(ownId);
    // The own creature is needed for the distance to an NPC. Without it or its record no click is
    // answered, whatever was clicked.
    if (!own || !ownRecord)
        return false;
    const auto id = static_cast<uint32_t>(creatureId);
    // A relation of 0 ends the click for every kind. A relation of 1 is turned away further down
    // for NPCs and siege objects, but not for players.
    const int32_t relation = GetRelationToOwnCharacter(id);
    if (relation == 0)
        return false;
    TAVCreature* creature = creatures.GetCreature(id);
    const CharData* record = creatures.GetCharDataMgr().GetCharData(id);

    switch (GetCreatureTypeFromId(id))
    {
    case CreatureKind::Player:
        if (!creature || !record)
            return false;
        if (released)
        {
            // A stall is entered by a plain click, without Shift, but only through the label. A
            // click on the figure of a player with a stall goes on to the Shift test, as does a
            // label without a stall title.
            if (pickedByLabel && !record->stallTitle.empty())
            {
                if (id == ownId)
                    return true;
                HideWindows();
                CancelStallEnter();
                SendCharStallEnter(GameLink(), ownId, id);
                return true;
            }
            if (!shift)
                return false;
        }
        // The use key opens no player menu. When the key and a Shift release fall into the same
        // frame, the key wins and the menu stays shut.
        if (usePressed || id == ownId)
            return false;
        return BuildPopupMenu(PopupKind::kPlayer, creatureId, 0);

    case CreatureKind::Npc:
    case CreatureKind::StructureMonster:
        if (relation == 1 || !creature)
            return false;
        // From afar his name, his board and the use key open nothing; a press on his figure sends the character to
        // him, whose menu then opens on arrival.
        if (Vec3Distance(own->GetPosition(), creature->GetPosition()) > kNPCReach)
            return false;
        return OpenNPCMenu(creatureId);

    case CreatureKind::SiegeObject:
        if (relation == 1 || !creature || !record)
            return false;
        return OnClickObject(*creature, *record, released, pickedByLabel, shift, usePressed);

    default:
        return false;
    }
}

// Used by the direct click and by OpenMenuOnArrival. The distance is not tested here:
// OnClickCharacter does so before calling, and arrival relies on the character having run up to
// him.
bool CGameProcess::OpenNPCMenu(int32_t creatureId)
{
    const auto id = static_cast<uint32_t>(creatureId);
    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(id);
    if (!npc)
        return false;
    if (!IsNativeNPC(*npc, GetClassRace(GetGameData().status.character.profile.classId)))
    {
        // A foreign NPC also closes a menu that is already open, unlike the other refusals in this
        // method, which return without closing it.
        ClosePopupMenu();
        return false;
    }
    if (id == siege::kCampNpcId && !siege::CampNpcServes(true))
        return false;
    if (!BuildNPCPopupMenu(npc, creatureId))
        return false;
    // His menu follows him on the screen and is answered where he stands: a run that goes on by itself, which the use
    // key does not end as a press does, ends with it.
    if (GetGameData().GetWorldInputFlag() != 0)
        GetCharacterControl().GetPlayerControl().EndRunOn();
    return true;
}

void CGameProcess::OpenMenuOnArrival(int32_t creatureId)
{
    // A click within reach is answered by its release; what the character ran to from farther opens once it is there.
    const CInputState& input = CInputState::GetInstance();
    if (input.IsButtonDown(MouseButton::Left) || input.IsLButtonEdge())
        return;
    const auto id = static_cast<uint32_t>(creatureId);
    const int32_t relation = GetRelationToOwnCharacter(id);
    const CreatureKind kind = GetCreatureTypeFromId(id);
    // This path does not pass through OnClickCharacter, so the kind, relation and existence tests
    // are made again. Players and siege objects open nothing on arrival.
    if ((kind == CreatureKind::Npc || kind == CreatureKind::StructureMonster) && relation != 0 && relation != 1 &&
        GetCreatureMgr().GetCreature(id))
        OpenNPCMenu(creatureId);
}

// Narrows the click down in steps: input, object state, menu by kind, guild, the rules of
// CanUseObjectMenu. The menu is built only after all of them, and greyed last.
bool CGameProcess::OnClickObject(TAVCreature& object, const CharData& record, bool released, bool pickedByLabel,
                                 bool shift, bool usePressed)
{
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    const uint32_t id = object.GetId();
    if (released)
    {
        if (pickedByLabel && id == ownId)
            return true;
        if (!shift)
            return false;
    }
    // As with players, the use key opens nothing, so what gets past this line is a release with
    // Shift on an object other than the own one.
    if (usePressed || id == ownId)
        return false;

    const CreatureSiege& siege = object.siege;
    const uint8_t state = siege.stage;
    const uint16_t kind = siege.kindCode;
    // Holds for every kind of object. States 0, 5 and those from 7 up go on.
    if (state == 1 || state == 2 || state == 3 || state == 4 || state == kRuinedState)
        return false;
    // A world weapon in state 0 opens nothing during sub-stages 1 and 3; in sub-stages 0 and 2 it
    // goes on to the menu.
    if ((kind == kFirstWorldWeaponKind || kind == kSecondWorldWeaponKind) && state == 0 &&
        (siege.subStage == 1 || siege.subStage == 3))
        return false;

    CGameScene* scene = GetGameScene();
    // The clicked object is noted before the window is shown, and is noted even when there is no
    // scene to show it in.
    const auto showSiegeArms = [&] {
        popup.siegeClick = static_cast<int32_t>(id);
        ShowSlot(scene ? scene->GetWindow<CSiegeArmsDlg>() : nullptr);
    };
    int32_t menuKind = 0;
    // The menu constants do not follow the names of the kinds: kCastleGateKind gets
    // kCampStructure, while kCastleObjectKind gets kCastleGate. Go by the pairs here when changing
    // a menu.
    switch (kind)
    {
    case kCastleEmblemKind:
        if (state == kConfirmState)
            return false;
        menuKind = PopupKind::kCampGate;
        break;
    case kCastleGateKind:
        menuKind = PopupKind::kCampStructure;
        break;
    case kCastleFacilityKind:
        menuKind = PopupKind::kGuardTower;
        break;
    case kCastleObjectKind:
        menuKind = PopupKind::kCastleGate;
        break;
    case kCastleTowerKind:
        menuKind = PopupKind::kCastleArmsFactory;
        break;
    case kShortCastleWeaponKind:
        menuKind = PopupKind::kShortCastleWeapon;
        break;
    case kLongCastleWeaponKind:
        menuKind = PopupKind::kLongCastleWeapon;
        break;
    case kShortSiegeWeaponKind:
    case kLongSiegeWeaponKind:
        // Short and long siege weapons answer their owner alone. In state 5 he gets the arms
        // window in place of the menu.
        if (siege.ownerId != ownId)
            return false;
        if (state == kConfirmState)
        {
            showSiegeArms();
            return false;
        }
        menuKind = kind == kShortSiegeWeaponKind ? PopupKind::kShortSiegeWeapon : PopupKind::kLongSiegeWeapon;
        break;
    case kDropShipKind:
        // Unlike the siege weapons, a drop ship outside state 5 asks for no ownership here and
        // leaves that to CanUseObjectMenu. In state 5 the owner gets the arms window and others
        // get nothing.
        if (state != kConfirmState)
        {
            menuKind = PopupKind::kDropShip;
            break;
        }
        if (siege.ownerId == ownId)
            showSiegeArms();
        return false;
    default:
        // Camp kinds pass with menuKind still 0, because their menu is chosen below, once the
        // guilds have been compared. A kind unknown to both lists ends here.
        if (!IsCastleObjectKind(kind))
            return false;
        break;
    }

    const uint32_t ownGuild = StripGuildPending(static_cast<int32_t>(GetGameData().status.character.profile.guildId));
    const uint32_t objectGuild = record.standing.guildId;
    if (IsCastleObjectKind(kind))
    {
        // For another guild's camp shop the click enters the shop as a stall and builds no menu,
        // so popup.target is set by hand. Other objects of a foreign guild go on, and
        // CanUseObjectMenu decides about them.
        if (ownGuild != objectGuild)
        {
            if (kind == kCampShopKind)
            {
                if (state != kClosedShopState)
                {
                    HideWindows();
                    popup.target = static_cast<int32_t>(id);
                    RequestStallEnter(id);
                }
                return true;
            }
        }
        else if (GetOwnGuildRank() == kMasterRank && state == kConfirmState)
        {
            // In state 5 the master of the owning guild gets the confirmation window instead of a
            // menu. The click counts as answered even if that window cannot be found.
            if (CCampCmdDlg* confirmation = scene ? scene->GetCampCmdDlg() : nullptr)
            {
                confirmation->SetCamp(siege.homeId);
                confirmation->Show(true);
            }
            return true;
        }
        if (state == kRuinedState)
            return false;
        menuKind = kind == kCampKind         ? PopupKind::kCastleEmblem
                   : kind == kMiningCampKind ? PopupKind::kMiningCamp
                   : kind == kCampShopKind   ? PopupKind::kCampShop
                                             : PopupKind::kWorldWeapon;
    }

    // A missing own record does not stop the menu; the nation is then passed to the rules as 0.
    const CharData* ownRecord = GetCreatureMgr().GetCharDataMgr().GetCharData(ownId);
    const ObjectMenuParties parties{
        .kind = kind,
        .ownId = ownId,
        .ownerId = siege.ownerId,
        .ownGuild = ownGuild,
        .objectGuild = objectGuild,
        .ownNation = ownRecord ? ownRecord->identity.nation : 0,
        .objectNation = record.identity.nation,
        .ownRank = GetOwnGuildRank(),
    };
    if (!CanUseObjectMenu(parties))
        return false;
    if (!BuildPopupMenu(menuKind, static_cast<int32_t>(id), 0))
        return false;
    // Comes after BuildPopupMenu because it works on the entries of the menu just built.
    GreyObjectMenu(object, record);
    return true;
}

void CGameProcess::GreyObjectMenu(TAVCreature& object, const CharData& record)
{
    const uint16_t kind = object.siege.kindCode;
    if (!IsCastleObjectKind(kind))
        return;
    // The two helpers differ in the second argument: grey passes the entry's own command, refuse
    // passes kRefused, which RunObjectCommand answers with the not-allowed notice.
    const auto grey = [this](int32_t command) { GreyPopupEntry(command, command); };
    const auto refuse = [this](std::initializer_list<int32_t> commands) {
        for (const int32_t command : commands)
            GreyPopupEntry(command, PopupCommand::kRefused);
    };
    const uint8_t step = object.siege.upgradeStep;
    const bool fullHealth = record.vitals.hitPoints >= record.vitals.maxHitPoints;
    if (step == kTopUpgradeStep)
        grey(PopupCommand::kUpgrade);
    // Matches RunObjectCommand, which answers a change to shop or mine at step 0 with a notice.
    if (kind == kCampKind && step == 0)
    {
        grey(PopupCommand::kChangeToShop);
        grey(PopupCommand::kChangeToMine);
    }
    if (fullHealth)
        grey(PopupCommand::kRepair);

    const uint8_t rank = GetOwnGuildRank();
    const bool worldWeapon = kind == kFirstWorldWeaponKind || kind == kSecondWorldWeaponKind;
    // The master is refused nothing by rank. His world weapon entries are greyed by sub-stage
    // instead, in line with RunObjectCommand: material can be loaded in sub-stage 0 and the weapon
    // used in sub-stage 2.
    if (rank == kMasterRank)
    {
        if (!worldWeapon)
            return;
        switch (object.siege.subStage)
        {
        case 0:
            grey(PopupCommand::kWorldWeapon);
            break;
        case 1:
        case 3:
            grey(PopupCommand::kSiegeMaterial);
            grey(PopupCommand::kWorldWeapon);
            break;
        case 2:
            grey(PopupCommand::kSiegeMaterial);
            break;
        default:
            break;
        }
        return;
    }

    using namespace PopupCommand;
    // Below master, rights and the camp question are refused at any rank, before the holding's own
    // limit is looked at. The default case stands for both world weapon kinds, since other kinds
    // have left at the top.
    switch (kind)
    {
    case kCampKind:
        refuse({kCampRights, kCampQuestion});
        break;
    case kMiningCampKind:
        refuse({kCampList, kCampRights, kCampQuestion});
        break;
    case kCampShopKind:
        refuse({kCampShopManage, kCampRights, kCampQuestion});
        break;
    default:
        refuse({kSiegeMaterial, kWorldWeapon, kCampRights, kCampQuestion});
        break;
    }
    // Right 0 of the camp (or of the castle that the identifier names) is the lowest rank that may still upgrade,
    // convert and repair.
    if (const std::optional<uint8_t> limit = FindHoldingLimit(object.siege.homeId);
        limit && rank != 0 && rank <= *limit)
        return;
    // With a limit of 3, ranks 2 and 3 have returned above, while rank 4 arrives here. So do rank
    // 0, which the limit does not cover, and any rank below master while neither castle nor camp
    // is known.
    switch (kind)
    {
    case kCampKind:
        refuse({kUpgrade, kChangeToShop, kChangeToMine, kRepair});
        break;
    case kMiningCampKind:
        refuse({kUpgrade, kChangeToEmblem, kChangeToShop, kRepair});
        break;
    case kCampShopKind:
        refuse({kUpgrade, kChangeToEmblem, kChangeToMine, kRepair});
        break;
    default:
        refuse({kUpgrade, kRepair});
        break;
    }
}
