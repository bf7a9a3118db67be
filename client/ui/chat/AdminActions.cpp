/*
 * Carries out the plans that PlanAdminCommand makes from chat lines. RunAdminPlan turns away
 * refused and ignored plans first, then switches on the action: some plans only go to the server
 * through Send, some only change this client, and some do both. The plan arrives const, so where a
 * request still has to be completed, as for the relation report and the goto point, a copy is
 * filled in and sent. The handlers work on the global game data, network data and creature
 * manager, and talk to the player through Print.
 */
#include "client/ui/chat/AdminActions.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/BodyModels.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/link/AuthLink.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/AdminCommands.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/Format.h"
#include "common/base/GameClock.h"

#include <cstdio>
#include <numbers>

namespace
{
// The text of level 2; level 3 prints 574 + 3 - 2 = 575 and level 4 prints 576.
constexpr int kFirstLevelText = 574;

// Without a chat window the line is dropped, so callers need no check of their own.
void Print(std::string_view text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, GetNetworkData().ownCharacterId, type);
}

void Refuse()
{
    Print(TableText(kCommandRefusedText), ChatType::kNotice);
}

// Request() returns a copy whose name points into plan.name, so the plan has to live until the
// send call returns.
void Send(const AdminPlan& plan)
{
    SendCharAdminCmd(GameLink(), plan.Request());
}

void PrintPosition()
{
    TAVCreature* own = GetCreatureMgr().GetCreature(GetNetworkData().ownCharacterId);
    if (!own)
        return;
    // The printed direction is turned by half a circle and a negative result is brought back by a
    // full one: pi/2 becomes -pi/2 and prints as 3*pi/2, about 4.712.
    double direction = own->GetDirection() - std::numbers::pi;
    if (direction < 0)
        direction += 2 * std::numbers::pi;
    const CVector3 at = own->GetPosition();
    // Positions are printed in hundredths of a world unit count, so 12345 shows as 123.45.
    Print(Format("X = %f, Y = %f, Z = %f, Dir = %f", at.x * 0.01, at.y * 0.01, at.z * 0.01, direction),
          ChatType::kInfo);
}

/// Prints the first missing piece and refuses, or asks the server how the named character stands to the player.
void ReportRelation(const AdminPlan& plan)
{
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    CCharDataManager& records = GetCreatureMgr().GetCharDataMgr();
    const CharData* rival = records.GetCharDataByName(plan.name);
    // The order of the tests matters: the last one reads rival->id, which is possible only after
    // the test before it has found the record. Only the first gap is reported.
    const char* missing = nullptr;
    if (!GetCreatureMgr().GetCreature(ownId))
        missing = "Not Self Creature";
    else if (!records.GetCharData(ownId))
        missing = "Not Self Data";
    else if (!rival)
        missing = "Not Rival Data";
    else if (!GetCreatureMgr().GetCreature(rival->id))
        missing = "Not Rival Creature";
    if (missing)
    {
        Print(missing, ChatType::kInfo);
        return Refuse();
    }
    // A copy, because the plan is const; its name still points into plan.name.
    CharAdminCmdRequest request = plan.Request();
    // The relation first: the detail byte that goes with it is the one that this evaluation leaves behind.
    request.amount = static_cast<uint32_t>(GetRelationToOwnCharacter(rival->id));
    request.subject = static_cast<uint16_t>(CRelationRules::GetInstance().GetMode());
    // Mode 0 sends the detail byte with a zero zone; in any other mode both fields stay as the
    // plan set them.
    if (request.subject == 0)
    {
        request.zone = 0;
        request.channel = GetGameData().display.relationDetail;
    }
    SendCharAdminCmd(GameLink(), request);
}

/// The body of the player's race and sex.
const char* OwnBody(const CGameData& game)
{
    return BodyModelOf(game.own.race, game.status.character.profile.sex == 1);
}

/// The game master's body, or the player's own again, with the respawn effect from the old place to the new.
void ChangeForm(const AdminPlan& plan, bool gameMaster)
{
    // Tested before anything else, so that outside control mode 0 neither the model changes nor a
    // request goes out.
    if (GetCharacterControl().GetControlMode() != 0)
        return Refuse();
    CGameData& game = GetGameData();
    TAVCreature* own = GetCreatureMgr().GetCreature(GetNetworkData().ownCharacterId);
    bool changed = false;
    if (own)
    {
        // Read before the model is replaced, since the new model is placed and turned by these
        // values and the effect starts from this point.
        const CVector3 position = own->GetPosition();
        const float direction = own->GetDirection();
        EquipmentNames parts;
        if (!gameMaster)
        {
            // An empty slot leaves its entry in parts as constructed, so the index in parts
            // remains the equipment slot.
            for (size_t slot = 0; slot < parts.size(); ++slot)
                if (const CSlotItem* item = game.status.GetEquipItem(slot))
                    parts[slot] = std::string(CItemMgr::GetInstance().GetItemName(item->GetProtoID()));
        }
        const char* body = gameMaster ? kGameMasterBody : OwnBody(game);
        own->SetModelName(body);
        if (CY3DGeneralChrModel* model = GetCreatureMgr().ReplaceModel(*own, body))
        {
            changed = true;
            model->SetPosition(position);
            model->SetDirection(direction);
            if (gameMaster)
            {
                model->SetMotionSheet("NO_WEAPON");
                own->ChangeEquipment({}, 0, true);
            }
            else
            {
                // The weapons go to the back; the chosen weapon set stays as the server knows it.
                own->SetWeaponState(WeaponState::Away);
                own->ChangeEquipment(parts, game.GetEquipmentGradeMask(), true);
            }
            // The effect is optional: when its script does not load, the change of form still
            // counts and the mark below is still set.
            auto script = std::make_unique<CEffectScript>();
            if (script->Load("respawn.esf", gameMaster && game.effects.quality[0] != 0))
            {
                const CVector3 to = own->GetPosition();
                script->SetStartPosition(position.x, position.y, position.z);
                script->SetEndPositions(&to, 1);
                CSceneLayer::AddWorldEffect(std::move(script));
            }
            own->marks.gmForm = gameMaster;
        }
    }
    // The request goes out even when no model was replaced here; the refusal text that follows
    // then tells only of the change on this client.
    Send(plan);
    if (!changed)
        Refuse();
}

/// "/goto": the request's point stands a little above the ground under it, in the request's metres.
AdminPlan GotoPlan(AdminPlan plan)
{
    // In world units, so it is added to the ground's height before the division back to metres.
    constexpr double kAboveGround = 15.0;
    // The point is typed in metres; the ground is looked up where it lies in the world.
    const double ground =
        CTerrain::GetInstance().GetHeight(plan.point.x * kMetresToWorld, plan.point.z * kMetresToWorld);
    plan.request.position = {plan.point.x, static_cast<float>((ground + kAboveGround) / kMetresToWorld), plan.point.z};
    return plan;
}

void ShowInterface(bool shown)
{
    // The flag is stored even when there is no game scene whose windows could be switched.
    GetGameData().display.interfaceHidden = !shown;
    if (CGameScene* scene = GetGameScene())
        scene->ShowWindows(shown);
}

/// Back to the login screen without ending the client.
void Relogin()
{
    // The order matters: the world state and the game link go first, then the scene changes, then
    // the world is unloaded. The authentication link is opened only after account.relogin has been
    // set, and the splash scene is created last.
    CGameData& game = GetGameData();
    game.ClearWorldState();
    CClientSocket* socket = CClientSocket::GetInstance();
    // The socket, the application and the scene manager may each be absent; the steps that need
    // one are then left out and the rest still runs.
    if (socket)
        socket->CloseLink(LinkSlot::Game);
    CClientApp* app = FindClientApp();
    if (app)
        app->Update();

    CSceneMgr* scenes = HasSceneMgr() ? &GetSceneMgr() : nullptr;
    if (scenes)
    {
        // The cast gives null both for a scene that is not found and for one of another type.
        if (auto* login = dynamic_cast<CLoginScene*>(scenes->FindScene(CScene::kLogin)))
            login->SetLoggedIn(false);
        scenes->SetScene(CScene::kSplash);
    }
    game.phase = GamePhase::None;
    // 1 would have the authentication link log in again by itself, as the return to character select does.
    game.account.relogin = 2;

    UnloadWorld();
    CBgmMgr::GetInstance().Reset();
    BaseGraphicsLayer::SetClearColor(0xFF000000);

    ConnectAuthLink();
    if (CScene* splash = scenes ? scenes->FindScene(CScene::kSplash) : nullptr)
        splash->Create();
}
} // namespace

// The file is opened and closed for each line; the append mode creates it when it does not exist
// and otherwise writes at its end. Monster 501 at 12.5 and 30 adds "501,12.500000,30.000000".
void AppendMonsterLog(const char* path, int monster, float x, float z)
{
    std::FILE* file = std::fopen(path, "a+t");
    if (!file)
        return;
    const std::string line = Format("%d,%f,%f\n", monster, x, z);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void RunAdminPlan(const AdminPlan& plan)
{
    // A refusal outranks an ignored plan, and both leave before anything is sent or changed. The
    // switch below has no default, so a new action does nothing until it gets a case.
    if (plan.refused)
        return Refuse();
    if (plan.ignored)
        return;
    CGameData& game = GetGameData();
    switch (plan.action)
    {
    case AdminAction::Send:
        return Send(plan);
    case AdminAction::CreateMob:
        Send(plan);
        // The log takes x and z as they were typed and leaves out the height; no result of the
        // request is looked at first.
        return AppendMonsterLog("MobLog.txt", static_cast<int>(plan.number), plan.request.position.x,
                                plan.request.position.z);
    case AdminAction::GmForm:
    case AdminAction::PcForm:
        return ChangeForm(plan, plan.action == AdminAction::GmForm);
    case AdminAction::Relation:
        return ReportRelation(plan);
    case AdminAction::Goto:
        return Send(GotoPlan(plan));
    case AdminAction::ShowInfo:
        // Any value but 0 turns the display off, so the command alternates between 0 and 1.
        game.display.stateDisplay = game.display.stateDisplay ? 0 : 1;
        return;
    case AdminAction::Fps:
        game.display.frameRate = game.display.frameRate ? 0 : 1;
        return;
    case AdminAction::Relogin:
        return Relogin();
    case AdminAction::MovieMode:
        return ShowInterface(false);
    case AdminAction::GameMode:
        return ShowInterface(true);
    case AdminAction::Position:
        return PrintPosition();
    case AdminAction::Zone:
        // This goes out as a zone-move packet of its own, so plan.request and its sub-code are not
        // used.
        SendCharMoveZone(GameLink(), static_cast<uint8_t>(plan.number), kAnyChannel, plan.point);
        return;
    case AdminAction::CameraSpeed:
        GetCharacterControl().freeCamera.speed = static_cast<float>(plan.number);
        return;
    case AdminAction::AdminLevel: {
        const int level = GetNetworkData().account.userLevel;
        // A level outside 2 to 4 prints nothing, which keeps the index within the three level
        // texts.
        if (level >= 2 && level <= 4)
            Print(TableText(kFirstLevelText + level - 2), ChatType::kInfo);
        return;
    }
    case AdminAction::SetWeather:
        // The clock starts now at that hour; a day has 24 of them, so 25 is one o'clock.
        SetGameClock(static_cast<uint32_t>(plan.number * kGameHourMilliseconds));
        UpdateGameClock();
        return;
    }
}
