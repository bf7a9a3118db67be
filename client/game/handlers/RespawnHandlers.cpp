// The own character's respawn, the choice of a respawn point and the wait for it.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureAction.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/FightSupport.h"
#include "client/game/process/ZoneEntry.h"
#include "client/gui/core/GUIRadioGroup.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/respawn/RespawnQueueDlg.h"
#include "client/ui/respawn/RespawnWaitDlg.h"

namespace
{
using namespace fight;

// Text table numbers of the boxes for a refused respawn and a refused place in the queue.
constexpr int kRespawnRefused = 3458;
constexpr int kQueueRefused = 1581;

// Does nothing without a socket.
void SetStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}

CLargeMapDlg* LargeMap()
{
    CGameScene* scene = GetGameScene();
    return scene ? scene->GetLargeMapDlg() : nullptr;
}

// Finds a window of the scene by its type; null when there is no scene, so callers test only the
// one result.
template <class Kind>
Kind* Window()
{
    CGameScene* scene = GetGameScene();
    return scene ? scene->Get<Kind>() : nullptr;
}

template <class Window>
void Hide()
{
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* window = scene->GetWindow<Window>())
            window->Show(false);
}

// Closes what the choice of a respawn point may have left open. The map itself stays as it is and
// only loses its markers.
void HideRespawnWindows()
{
    Hide<CRespawnAreaDlg>();
    Hide<CRespawnWaitDlg>();
    if (CLargeMapDlg* map = LargeMap())
        map->ClearMarkers();
}

// Zones in which a respawn goes through the queue, and whose queue therefore has to be reset
// afterwards.
bool IsQueueZone(int32_t zone)
{
    return zone == 3 || zone == 6;
}
} // namespace

bool ParseCharRespawn(CGameEventHandler& /*link*/, PacketBytes packet)
{
    CNetworkData& network = GetNetworkData();
    CGameData& game = GetGameData();
    // The lock, the client status and the countdown are released before the packet is read, so the
    // wait ends even when the respawn is refused.
    network.awaitedReplyLock = 0;
    SetStatus(ClientStatus::Idle);
    game.StartRespawnCountdown(0);

    const auto reply = Keep(ReadCharRespawn(packet));
    if (!reply.Succeeded())
    {
        HideRespawnWindows();
        // Only error 2 has a text; other failures just close the windows.
        if (reply.error == 2)
            CMessageBox::Create().Show(TableText(kRespawnRefused), MessageBoxStyle::kNotice);
        return false;
    }
    const CharRespawnReply& respawn = reply.body;
    if (respawn.characterId != OwnCharacterId())
        return true;

    // While the zone holds the return value, the real zone is in zoneValue. It has to be put in
    // place first, because the scripts are loaded by it, and the queue test further down reads it
    // as well.
    if (network.zone.zone == kReturnZone)
    {
        network.zone.zone = network.zone.zoneValue;
        LoadGameScripts(network.zone.zone);
        if (CLargeMapDlg* map = LargeMap())
            map->ReloadZoneMap();
        game.phase = GamePhase::EnteringWorld;
    }
    game.SetControllable(1);
    // A question still pending from before the respawn is dropped together with its boxes.
    if (game.answers.IsAuthorizationPending())
    {
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        game.answers.ClearAuthorization();
    }
    // The status takes the new values before the creature is looked for, so they are kept even if
    // the character isn't in the world yet.
    game.status.character.hitPoints = respawn.hitPoints;
    game.status.character.mana = respawn.mana;
    game.status.character.experience = respawn.experience;
    game.status.character.gold = respawn.gold;

    TAVCreature* own = FindCreature(OwnCharacterId());
    CharData* record = FindRecord(OwnCharacterId());
    if (!own || !record)
        return true;
    // The character's record holds its own hit points and mana, which must agree with the status.
    record->vitals.hitPoints = respawn.hitPoints;
    record->vitals.mana = respawn.mana;

    // The server counts in metres, the world in its own units. The scaled point serves both the
    // creature and the effect.
    const CVector3 at = respawn.position * kMetresToWorld;
    own->Respawn();
    if (own->GetModel())
        own->SetPosition(at);
    auto effect = std::make_unique<CEffectScript>();
    if (CEffectScript* added = CSceneLayer::AddWorldEffect(std::move(effect)))
    {
        added->Load("respawn.esf", game.GetEffectSwitches().own);
        // Read back from the creature, not taken from the packet: without a model the creature
        // wasn't moved, so start and end of the effect can differ.
        const CVector3 end = own->GetPosition();
        added->SetStartPosition(at.x, at.y, at.z);
        added->SetEndPosition(end.x, end.y, end.z);
    }
    own->SetHitTime(false);
    // Puts the stored queue value back to 0 and closes both the queue window and the point
    // selection on the map.
    if (IsQueueZone(network.zone.zone))
    {
        GetSocialRequestState().respawnQueue = 0;
        Hide<CRespawnQueueDlg>();
        if (CLargeMapDlg* map = LargeMap())
            map->ResetPointSelect(0);
    }
    HideRespawnWindows();
    // Sent after the position has been set, so the message carries the place of the respawn and
    // not that of the fall.
    SendOwnMove(CreatureAction::Respawn, CreatureAction::Respawn, own->GetDirection(), own->GetPosition());
    return true;
}

bool ParseCharRespawnQueue(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharRespawnQueue(packet));
    // This refusal ends the queueing: the stored value returns to 0 and the progress stops. Other
    // errors leave both alone.
    if (reply.error == 2)
    {
        CMessageBox::Create().Show(TableText(kQueueRefused), MessageBoxStyle::kNotice);
        GetSocialRequestState().respawnQueue = 0;
        if (CRespawnQueueDlg* queue = Window<CRespawnQueueDlg>())
            queue->StopProgress();
        return false;
    }
    if (!reply.Succeeded())
        return false;
    if (CRespawnQueueDlg* queue = Window<CRespawnQueueDlg>())
    {
        queue->SetData(reply.body);
        queue->Show(true);
    }
    return true;
}

// After the wait is cancelled the player is taken back to the map, with the point from the reply
// passed to the selection.
bool ParseCharRespawnWaitCancel(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharRespawnWaitCancel(packet));
    if (!reply.Succeeded())
        return false;
    if (CLargeMapDlg* map = LargeMap())
    {
        map->EnterPointSelect(reply->pointIndex);
        map->Show(true);
    }
    return true;
}

bool ParseCharRespawnInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharRespawnInfo(packet));
    if (!reply.Succeeded())
        return false;
    CGameData& game = GetGameData();
    // The buttons on the map are built after this list has been filled anew; points from an
    // earlier fall must not remain in it.
    game.battle.respawnPoints.clear();
    for (const RespawnPointRecord& point : reply->points)
        game.battle.respawnPoints.push_back({point.id, point.position});
    Hide<CRespawnAreaDlg>();
    if (CLargeMapDlg* map = LargeMap())
    {
        map->BuildRespawnButtons();
        map->Show(true);
        // Selecting the tab and selecting the panel are separate steps, and both are set to the
        // first so that they agree.
        map->Get<CGUIRadioGroup>(CLargeMapDlg::Control::Tabs).Select(0);
        map->SelectPanel(0);
        map->SetRespawnPointMode(1);
    }
    // Takes movement away from the player while a point is chosen; a successful ParseCharRespawn
    // makes the character controllable again.
    game.SetWorldInputFlag(0);
    game.SetControllable(0);
    // The interface mark says that the windows, not the world, have the cursor while the point is chosen.
    if (const CGameScene* scene = GetGameScene(); scene && game.input.modal == 0)
        game.input.interfaceMark = scene->AnyCursorWindowShown() ? 1 : 0;
    return false;
}

bool ParseCharRespawnAreaInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharRespawnAreaInfo(packet));
    if (!reply.Succeeded())
        return false;
    if (CLargeMapDlg* map = LargeMap())
    {
        // The keep-points mark is set after the hiding: it concerns the next one.
        map->Show(false);
        map->SetKeepPoints(1);
    }
    // The wait window is filled and its progress reset before it is shown, so it doesn't open with
    // the figures of an earlier wait.
    if (CRespawnWaitDlg* wait = Window<CRespawnWaitDlg>())
    {
        const CharRespawnAreaInfoReply& area = reply.body;
        // Made a plain 1 or 0, since the window takes it as a byte both with the data and for the
        // progress.
        const uint8_t running = area.running ? 1 : 0;
        wait->SetData(area.pointId, area.waitingCount, area.hours, area.minutes, area.seconds, running);
        wait->ResetProgress(running);
        wait->Show(true);
        wait->SetOpenedWithMap(1);
    }
    CGameData& game = GetGameData();
    game.SetWorldInputFlag(0);
    game.SetControllable(0);
    return false;
}
