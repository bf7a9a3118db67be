/*
 * Handles the four battle ground replies from the server: the room list, the battle result, the
 * move to another zone and the mileage exchange. Each parser reads its packet into a reply, checks
 * that it succeeded, passes the data to dialogs, game data or the player's character, and returns
 * false on every path. The result and move handlers share one remembered screen effect: a result
 * stores it, and a later move to zone 11 deletes it. The player's side in the game data decides
 * both which result is played and where the character is placed.
 */
#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/sound/StreamingSound.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/game/process/ZoneEntry.h"
#include "client/gui/core/GUIManager.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/ui/battleground/BGExchangeDlg.h"
#include "client/ui/battleground/BGResultDlg.h"
#include "client/ui/battleground/BGRoomListDlg.h"
#include "client/ui/battleground/BGScoreDlg.h"
#include "client/ui/battleground/BGStatusDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "common/base/Format.h"

#include <optional>

namespace
{
using namespace siege;

// Pairs a reply's error code with the number of the text to show, so a move refused with code 2
// shows text 2347.
constexpr ErrorText kMoveErrors[] = {{2, 2347}, {3, 2348}};
constexpr ErrorText kExchangeErrors[] = {{2, 2349}, {3, 2350}, {4, 2351}, {6, 2353}};
constexpr float kResultEffectRise = 175.0f;
constexpr float kResultEffectScale = 0.3f;

// The %s takes the install folder. PlayResult stops exactly these streams before the result music,
// so a battle track missing here would keep playing under it.
constexpr const char* kBattleMusic[] = {
    "%s\\sound\\am\\BG Client\\BG Client - 5 minutes remain.ogg",
    "%s\\sound\\am\\BG Client\\BG Client - Conquer.ogg",
    "%s\\sound\\am\\BG Client\\BG Client - Death match.ogg",
};

/// Where a side starts in a battle zone, and where an observer's camera looks from.
struct StartingPoint
{
    int32_t side;
    int32_t zone;
    CVector3 position;
    float direction;
    bool showStatus;
    // Empty when the zone has no observer view, as in both rows for zone 11; the free camera is
    // then not switched on.
    std::optional<CVector3> observerPoint;
};

// Looked up by side and zone together, and the first match wins, so each pair should appear once.
// A zone without a row for the player's side leaves the character where it was.
const StartingPoint kStartingPoints[] = {
    {0, 10, {110571, 3300, 96689}, 0.015f, true, CVector3{110571, 3500, 96689}},
    {0, 11, {216448, 121000, 100428}, 1.58f, false, std::nullopt},
    {0, 13, {109694, 8600, 97979}, 0.067f, true, CVector3{110571, 9000, 96689}},
    {1, 10, {110577, 3300, 123987}, 3.145f, true, CVector3{110577, 3500, 123987}},
    {1, 11, {211838, 113141, 184065}, 1.58f, false, std::nullopt},
    {1, 13, {110129, 8600, 123520}, 3.094f, true, CVector3{110129, 9000, 123520}},
};

constexpr int32_t kLastBattleZone = 11;

/// The result effect of the last battle, kept until the move to the last battle zone.
const CEffectScript*& ResultEffect()
{
    // Only a borrowed pointer: the effect manager owns the effect. Returning a reference lets
    // callers both read and replace it.
    static const CEffectScript* effect = nullptr;
    return effect;
}

std::string InDataFolder(const char* format)
{
    return Format(format, GetDataPaths().InstallFolder);
}

// Draw is tested first, then the player's own side; any other value keeps the losing effect and
// music set as defaults.
void PlayResult(uint8_t winner)
{
    const int32_t side = GetGameData().battle.side;
    const char* effectName = "inter_loser.esf";
    const char* music = "\\sound\\am\\BG Client\\BG Client - Lose.ogg";
    if (winner == BattleResultRecord::kDraw)
    {
        effectName = "inter_draw.esf";
        music = "\\sound\\am\\BG Client\\BG Client - Draw.ogg";
    }
    else if (winner == side)
    {
        effectName = "inter_winner.esf";
        music = "\\sound\\am\\BG Client\\BG Client - Win.ogg";
    }

    auto effect = std::make_unique<CEffectScript>();
    effect->SetSound2D(true);
    // If the effect file fails to load, only the picture is skipped; the music below still
    // changes.
    if (effect->Load(effectName, true))
    {
        // Centred across and 175 above the middle: a 1024 by 768 screen gives (512, 209). Without
        // a GUI manager the point stays at (0, 0).
        float x = 0;
        float y = 0;
        if (const CGUIManager* gui = CGUIManager::GetInstance())
        {
            x = static_cast<float>(gui->GetScreenWidth()) / 2;
            y = static_cast<float>(gui->GetScreenHeight()) / 2 - kResultEffectRise;
        }
        // The result effects are screen effects: the effect manager places them at their screen point.
        effect->SetScreenPoint({x, y});
        effect->SetScale(kResultEffectScale);
        // The move empties the local pointer, so the returned one must be kept to delete the
        // effect later.
        ResultEffect() = GetEffectMgr().AddScriptEffect(std::move(effect));
    }

    CSoundMgr& sounds = CSoundMgr::GetInstance();
    for (const char* format : kBattleMusic)
        if (CStreamingSound* stream = sounds.GetStreamingSound(InDataFolder(format)))
            stream->Stop();
    if (CStreamingSound* stream = sounds.GetStreamingSound(GetDataPaths().InstallFolder + music))
        stream->Play();
}

void ForgetResultEffect()
{
    // Clearing the pointer after the deletion means that a second call finds null and does not
    // delete the same effect twice.
    if (ResultEffect())
        GetEffectMgr().DeleteScriptEffect(ResultEffect());
    ResultEffect() = nullptr;
    if (CGameScene* scene = GetGameScene())
        if (CBGScoreDlg* score = scene->GetBGScoreDlg())
            score->Show(false);
}

void MoveToBattleZone(const CharBGMoveZoneReply& reply)
{
    CNetworkData& network = GetNetworkData();
    CGameData& game = GetGameData();
    // The old zone must be saved before the next line overwrites it; in the reverse order both
    // fields would hold the new zone.
    network.zone.zoneValue = network.zone.zone;
    network.zone.zone = reply.zone;
    // The zone's scripts and picture belong to the running program.
    if (CClientApp* app = FindClientApp())
    {
        LoadGameScripts(reply.zone);
        if (CLoadingScreen* loading = app->GetLoadingScreen())
            loading->Load(reply.zone);
    }
    game.phase = GamePhase::EnteringWorld;
    game.characterSelect.step = EntryStep::kInWorld;
    if (CGameScene* scene = GetGameScene())
        if (CLargeMapDlg* map = scene->Get<CLargeMapDlg>())
        {
            map->ReloadZoneMap();
            map->Show(false);
        }
    if (CGameScene* scene = GetGameScene())
        if (CBGRoomListDlg* rooms = scene->GetBGRoomListDlg())
            rooms->Show(false);

    // Zone, phase and dialogs are already updated here. Without a character or its model, only the
    // placement and the steps tied to a starting point are skipped.
    TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    if (!own || !own->GetModel())
        return;
    for (const StartingPoint& point : kStartingPoints)
    {
        if (point.side != game.battle.side || point.zone != reply.zone)
            continue;
        own->GetModel()->SetPosition(point.position);
        own->GetModel()->SetDirection(point.direction);
        if (CGameScene* scene = GetGameScene())
            if (CBGStatusDlg* status = scene->GetBGStatusDlg())
                status->Show(point.showStatus);
        CCharacterControl* control = FindCharacterControl();
        // Needs all three: a view point for this zone, a reply that marks the player as observer,
        // and a character control to carry the free camera.
        if (point.observerPoint && reply.observer && control)
        {
            control->freeCamera.on = true;
            control->freeCamera.position = own->GetPosition();
            control->freeCamera.direction = own->GetDirection();
            // The observer's eye starts at the zone's fixed point above the side's start and flies from there.
            CViewCamera::GetInstance().SetPosition(*point.observerPoint);
        }
        if (point.zone == kLastBattleZone)
        {
            if (point.side == 0 && control)
                control->freeCamera.on = false;
            ForgetResultEffect();
        }
        return;
    }
}

CBGStatusDlg::Status StatusOf(const BattleRoomRecord& room)
{
    // Index 0 of the paired arrays fills the first side's fields and index 1 the second's.
    // Designated initializers must follow the order in which Status declares its members.
    return {.roomMode = room.mode,
            .minutesLeft = room.minutesLeft,
            .modeValue = room.modeValue,
            .firstValue = room.sideValues[0],
            .secondValue = room.sideValues[1],
            .firstScore = room.scores[0],
            .secondScore = room.scores[1]};
}

} // namespace

bool ParseCharBGRoomList(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharBGRoomListReply> reply = Keep(ReadCharBGRoomList(packet));
    CGameScene* scene = GetGameScene();
    if (!reply.Succeeded() || !scene)
        return false;
    // A reply about the player's own game updates only the status dialog, from its first room, and
    // leaves the room list alone.
    if (reply->ownGame)
    {
        if (CBGStatusDlg* status = scene->GetBGStatusDlg(); status && !reply->rooms.empty())
            status->SetStatus(StatusOf(reply->rooms.front()));
        return false;
    }
    CBGRoomListDlg* list = scene->GetBGRoomListDlg();
    if (!list)
        return false;
    // Open flags are reported for all rooms before the list is cleared and refilled. Positions
    // here count from 0, while AddRoom numbers rooms from 1 in a uint8_t, which holds at most 255.
    for (size_t index = 0; index < reply->rooms.size(); ++index)
        list->NoteRoomChange(static_cast<int>(index), reply->rooms[index].open);
    list->ClearRooms();
    for (size_t index = 0; index < reply->rooms.size(); ++index)
        list->AddRoom(static_cast<uint8_t>(index + 1), reply->rooms[index]);
    return false;
}

bool ParseCharBGResult(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharBGResultReply> reply = Keep(ReadCharBGResult(packet));
    if (!reply.Succeeded())
        return false;
    CGameScene* scene = GetGameScene();
    // Results that are not for the player's own game only fill the result table, one row per
    // record, with no music, effect or camera change.
    if (!reply->ownGame)
    {
        if (CBGResultDlg* results = scene ? scene->GetBGResultDlg() : nullptr)
        {
            for (size_t index = 0; index < reply->results.size(); ++index)
                results->SetRow(static_cast<int>(index), reply->results[index]);
            results->Show(true);
        }
        return false;
    }
    // Guards the front() calls below, which are undefined on an empty list.
    if (reply->results.empty())
        return false;
    if (CBGScoreDlg* score = scene ? scene->GetBGScoreDlg() : nullptr)
    {
        score->SetRecord(reply->results.front());
        score->Show(true);
    }
    // Ends the free camera once the battle is decided, even when there is no scene to show the
    // score.
    if (CCharacterControl* control = FindCharacterControl())
        control->freeCamera.on = false;
    PlayResult(reply->results.front().outcome);
    return false;
}

bool ParseCharBGMoveZone(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharBGMoveZoneReply> reply = Keep(ReadCharBGMoveZone(packet));
    if (reply.Succeeded())
        MoveToBattleZone(reply.body);
    else
        ShowErrorText(kMoveErrors, reply.error);
    return false;
}

// A quote shows the reward and enables the exchange button; a finished exchange stores the new
// mileage and refreshes the figures without touching the button. A failure disables the button and
// shows the error text.
bool ParseCharBGExchange(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharBGExchangeReply> reply = Keep(ReadCharBGExchange(packet));
    const CGameScene* scene = GetGameScene();
    CBGExchangeDlg* exchange = scene ? scene->GetBGExchangeDlg() : nullptr;
    if (reply.Succeeded())
    {
        // The mileage is stored even when the dialog does not exist, so the game data does not
        // depend on the window.
        if (reply->step == BattleExchangeStep::Done)
            GetGameData().status.character.profile.mileage = reply->mileage;
        if (exchange && (reply->step == BattleExchangeStep::Quote || reply->step == BattleExchangeStep::Done))
            exchange->SetInfo(reply->rewardKind, reply->rewardAmount, reply->mileage);
        if (exchange && reply->step == BattleExchangeStep::Quote)
            exchange->EnableExchange(true);
        return false;
    }
    if (exchange)
        exchange->EnableExchange(false);
    ShowErrorText(kExchangeErrors, reply.error);
    return false;
}
