/*
 * Carries the player between nation choice, character select and world, and holds the state that
 * outlives each scene. The first object made installs itself as the shared instance and hooks
 * itself into the message boxes and the interface, so its destructor has to undo both. Entering
 * the select makes the game process and loads its world; going back closes the game link, logs in
 * again and marks a re-entry, which keeps the scene's windows from being built twice. The
 * countdown starters only set times and related flags here; the counting is done elsewhere.
 */
#include "client/core/GameData.h"

#include "client/core/CharacterCallbacks.h"
#include "client/core/ClientApp.h"
#include "client/core/GameStatusHost.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/sound/Sound.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/link/AuthLink.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/msgbox/MessageBoxHooks.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityPartyPanel.h"
#include "client/ui/community/ContactPanel.h"
#include "client/ui/guild/GuildDlg.h"
#include "common/base/Clock.h"
#include "common/base/GameTimers.h"

namespace
{
// Borrowed, not owned: the constructor sets it and the destructor of the same object clears it.
CGameData* g_gameData = nullptr;

constexpr int kClassNameText = 450;
constexpr uint16_t kLastNamedClass = 24;

/// Above this user level the quit and return countdowns are short.
constexpr uint16_t kPrivilegedUserLevel = 1;
constexpr int32_t kPrivilegedCountdown = 3000;

// Zero passes through unchanged, so a stop still stops. At user level 2 a request for 10000 gives
// 3000, and so does one for 1000; at level 1 both stay as asked.
int32_t CountdownForUserLevel(int32_t milliseconds)
{
    const CNetworkData* network = FindNetworkData();
    if (network && network->account.userLevel > kPrivilegedUserLevel && milliseconds > 0)
        return kPrivilegedCountdown;
    return milliseconds;
}

constexpr uint32_t kReconnectPause = 3000;

/// Code that has just switched scenes runs the next update at once, from inside the current frame.
void UpdateAppOnce()
{
    if (CClientApp* app = FindClientApp())
        app->Update();
}

/// 0 stops it; another value starts it only when it is not running.
void StartIfIdle(int32_t& countdown, int32_t milliseconds)
{
    // With 1200 left on a running countdown, a new request for 5000 leaves the 1200.
    if (milliseconds == 0)
        countdown = 0;
    else if (countdown == 0)
        countdown = milliseconds;
}

/// A count that a walk or a fight ends must begin with the character standing: what it did before would stop the count
/// at once, before the player saw it begin.
void StandStillForCount(int32_t milliseconds)
{
    // Stopping a countdown must not interrupt what the character is doing.
    if (milliseconds == 0)
        return;
    if (CCharacterControl* control = FindCharacterControl())
        control->StandStill();
}
} // namespace

CGameData::CGameData() : m_statusHost(std::make_unique<CGameStatusHost>())
{
    // A second object leaves the first one installed, hooks included.
    if (!g_gameData)
    {
        g_gameData = this;
        InstallHooks();
    }
    playTime.playStart = UnixTime();
    playTime.secondStart = playTime.playStart;
    // The switches are derived from the default options here, so they agree with the record even
    // before an options file is loaded.
    m_effectSwitches = DeriveEffectSwitches(m_options.effectRelations);
    m_statusEffectSwitches = DeriveStatusEffectSwitches(m_options.statusEffectView);
}

CGameData::~CGameData()
{
    // Boxes keep pointers to answer words here and in the game process.
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    // Ground items have instances in the scene, so they are cleared while the scene layer still
    // exists; the game process goes before the layer too.
    ClearFieldItems();
    FreeTips();
    m_gameProcess.reset();
    m_sceneLayer.reset();
    if (g_gameData == this)
    {
        RemoveHooks();
        g_gameData = nullptr;
    }
}

// The hooks capture this object, so they must be taken down before it is destroyed.
void CGameData::InstallHooks()
{
    SetStatusHost(m_statusHost.get());
    MessageBoxHooks& hooks = TheMessageBoxHooks();
    hooks.closePopupMenu = [this] {
        if (m_gameProcess)
        {
            m_gameProcess->popup.open = 0;
            m_gameProcess->popup.hovered = -1;
        }
    };
    hooks.blockWorldInput = [this] {
        // The first word is raised only while the second is 0.
        if (input.inputBlocking[1] == 0)
            input.inputBlocking[0] = 1;
    };
    hooks.clearPendingQuestions = [this] { pending.useItem = {}; };
    TheGUIHooks().isWorldOverlayAt = [this](int x, int y) {
        return m_gameProcess && m_gameProcess->PopupMenuTakesPointerAt(x, y);
    };
}

// Puts back the default-made value of just the hooks set in `InstallHooks`, leaving other members
// of the shared hook tables as they are.
void CGameData::RemoveHooks()
{
    SetStatusHost(nullptr);
    MessageBoxHooks& hooks = TheMessageBoxHooks();
    const MessageBoxHooks idle;
    hooks.closePopupMenu = idle.closePopupMenu;
    hooks.blockWorldInput = idle.blockWorldInput;
    hooks.clearPendingQuestions = idle.clearPendingQuestions;
    TheGUIHooks().isWorldOverlayAt = GUIHooks().isWorldOverlayAt;
}

void CGameData::SetSceneLayer(std::unique_ptr<CSceneLayer> layer)
{
    m_sceneLayer = std::move(layer);
}

int CGameData::CreateGameProcess(int32_t nation)
{
    // The world that the select and the game share is made with the first of them.
    if (CClientApp* app = FindClientApp())
        app->CreateSceneLayer();
    account.nationChoice = nation;
    own.race = nation;
    if (!account.nationChosen)
    {
        // The request numbers nations from 1: nation 0 is sent as 1, nation 1 as 2, and another
        // value as 0.
        const uint8_t chosen = nation == 0 ? 1 : nation == 1 ? 2 : 0;
        RequestSelectAccountNation(1, chosen);
    }
    // An existing process is kept, so calling this again does not lose its state.
    if (!m_gameProcess)
        m_gameProcess = std::make_unique<CGameProcess>();
    // `ReturnToCharacterSelect` sets the re-entry mark; the scene's windows then exist already and
    // are not created again.
    if (account.relogin == 0)
        if (CGameScene* scene = GetGameScene())
            scene->Create();
    if (!m_gameProcess)
        return 0;
    InstallFieldItemPickUp(GetControlCallbacks());
    return 1;
}

void CGameData::DestroyGameProcess()
{
    if (!m_gameProcess)
        return;
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    m_gameProcess.reset();
}

void CGameData::EnterCharacterSelect()
{
    // A profile identifier of 0 marks an empty slot. The first used slot decides the race for the
    // whole select.
    const auto slot = std::find_if(characterSelect.slots.begin(), characterSelect.slots.end(),
                                   [](const CharacterSlotRecord& record) { return record.profile.id != 0; });
    if (slot == characterSelect.slots.end())
    {
        // Clearing the mark makes the next `CreateGameProcess` send the nation choice.
        account.nationChosen = false;
        account.nation = 0;
        phase = GamePhase::NationChoice;
        GetSceneMgr().SetScene(2);
        return;
    }
    CreateGameProcess(slot->profile.race);
    if (m_gameProcess)
        m_gameProcess->LoadCharSelectWorld();
    GetSceneMgr().SetScene(3);
    // Back from the world the creation window is kept; after the relog command another account may be of the other
    // race, for which the window is made anew.
    if (CCharSelectScene* select = FindCharSelectScene())
        select->SetChoice(slot->profile.race);
    // A negative result means that the scene was not created, so the immediate update is skipped.
    if (GetSceneMgr().CallCreate() < 0)
        return;
    UpdateAppOnce();
}

void CGameData::ReturnToCharacterSelect()
{
    // The character select shows the look of death when the player leaves dead; the status is reset when the
    // authentication link opens again, so its hit points are kept here.
    characterSelect.currentHitPoints = status.character.hitPoints;
    if (CClientSocket* socket = CClientSocket::GetInstance())
    {
        socket->SetStatus(ClientStatus::ConnectingGameLink);
        socket->CloseLink(LinkSlot::Game);
    }
    if (characterSelect.returnFlag)
    {
        // Lowered before the nested update, so that code run from it does not see the return as
        // still pending.
        characterSelect.returnFlag = false;
        UpdateAppOnce();
    }
    // Blocks the calling thread: no frame is drawn until the pause is over.
    SleepFor(kReconnectPause);
    ConnectAuthLink();
    // The old slots are dropped so that `EnterCharacterSelect` cannot pick a character from the
    // list of the previous login.
    characterSelect.slots = {};
    characterSelect.slotGuilds = {};
    account.nationChosen = false;
    account.relogin = 1;
    UpdateAppOnce();
    GetCharacterControl().ClearDuelTargets();
}

// May run when some windows do not exist, hence the null test on each panel before it is touched.
void CGameData::ClearWorldState()
{
    if (CGameScene* scene = GetGameScene())
        scene->SetAllWindowsVisible(false);
    if (CGuildDlg* guild = GetGuildDlg())
        guild->Reset();
    GetGuildTable().Clear();
    if (CCommunityPartyPanel* party = GetCommunityPartyPanel())
    {
        party->ClearList();
        party->ClearSelection();
    }
    if (CFriendPanel* friends = GetFriendPanel())
        friends->ClearDetail();
    if (CRejectPanel* rejects = GetRejectPanel())
        rejects->ClearDetail();
    if (CChatDlg* chat = GetChatDlg())
        chat->ClearMessages();
    countdowns.respawn = 0;
    for (const SpecialSlot slot :
         {SpecialSlot::UpgradeTarget, SpecialSlot::UpgradeMaterial, SpecialSlot::AwaitingUse, SpecialSlot::GraftTarget,
          SpecialSlot::GraftMaterial, SpecialSlot::GraftResult, SpecialSlot::Compensation})
        status.SetSpecialItem(slot, nullptr);
    if (CCharSelectDlg* select = CCharSelectDlg::GetInstance())
        select->SetButtonsVisible(false);
    // -1 stands for no slot chosen; 0 would be a valid index.
    characterSelect.selectedSlot = -1;
    cursor.shown = 1;
    input.interfaceMark = 1;
    // The character entered next may be of another guild or of none: his standing is the server's to give anew.
    GetOwnGuildStanding() = {};
    if (CSound* heartbeat = CSoundMgr::GetInstance().GetSound(GetDataPaths().SoundEffectMsndPath + kHeartbeatSound, 1))
        heartbeat->Stop();
}

void CGameData::UpdateBlink()
{
    // However many ticks have gathered, the state flips once per call: three ticks still give one
    // change.
    if (GetTimerTicks(GameTimer::Blink) >= 1)
        blink = !blink;
}

void CGameData::StartLogoutCountdown(int32_t milliseconds)
{
    // Unlike the quit and character-select countdowns, this one is not shortened for higher user
    // levels.
    countdowns.logout = milliseconds;
    StandStillForCount(milliseconds);
}

void CGameData::StartQuitCountdown(int32_t milliseconds)
{
    countdowns.quit = CountdownForUserLevel(milliseconds);
    if (milliseconds == 0)
        return;
    // The layout is saved as the countdown starts, while the windows are still in place; a stop
    // returns above and saves nothing.
    if (const CGameScene* scene = GetGameScene())
        scene->SaveWindowPositions();
    StandStillForCount(milliseconds);
}

void CGameData::StartCharSelectCountdown(int32_t milliseconds)
{
    countdowns.charSelect = CountdownForUserLevel(milliseconds);
    // Follows the requested time, so a cancelled countdown also lowers the flag that
    // `ReturnToCharacterSelect` tests.
    characterSelect.returnFlag = milliseconds != 0;
    StandStillForCount(milliseconds);
}

void CGameData::StartDelayedItemUse(int32_t milliseconds)
{
    // Only the time is set here; the item is the caller's to store. A repeated call keeps the
    // running time but still makes the character stand.
    StartIfIdle(countdowns.delayedUse, milliseconds);
    if (milliseconds == 0)
        delayedUse.item = nullptr;
    StandStillForCount(milliseconds);
}

void CGameData::StartDelayedItemUseAlt(int32_t milliseconds)
{
    // Has its own time and item, so it neither stops nor delays the other delayed use.
    StartIfIdle(countdowns.delayedUseAlt, milliseconds);
    if (milliseconds == 0)
        delayedUse.altItem = nullptr;
    StandStillForCount(milliseconds);
}

void CGameData::StartNoticeCountdown(int32_t milliseconds)
{
    StartIfIdle(countdowns.selection, milliseconds);
}

void CGameData::StartAuthorizePanelCountdown(int32_t milliseconds, int32_t value)
{
    // A stop always stores `value`. A start stores it only when nothing is running, so a running
    // countdown keeps both its time and its value.
    if (milliseconds == 0)
    {
        countdowns.authorizePanel = 0;
        countdowns.authorizePanelValue = value;
    }
    else if (countdowns.authorizePanel == 0)
    {
        countdowns.authorizePanel = milliseconds;
        countdowns.authorizePanelValue = value;
    }
}

void CGameData::StartRespawnCountdown(int32_t milliseconds)
{
    countdowns.respawn = milliseconds;
}

void CGameData::StartTipCountdown(int32_t interval)
{
    countdowns.tip = interval;
}

SlotPtr CGameData::SetPickedItem(SlotPtr item, bool withSound)
{
    // Decided before the move below, after which `item` is null and the test would always fail.
    const bool click = withSound && item;
    SlotPtr previous = std::exchange(m_pickedItem, std::move(item));
    if (click)
        PlayClickSound();
    return previous;
}

CGameData& GetGameData()
{
    // Dereferenced without a test; code that may run before the state is made or after it is
    // destroyed uses `FindGameData`.
    return *g_gameData;
}

CGameData* FindGameData()
{
    return g_gameData;
}

void SetGameData(CGameData* data)
{
    // Changes the pointer alone: the previous object is not deleted, and no hooks are installed or
    // removed.
    g_gameData = data;
}

CGameProcess* GetGameProcess()
{
    return g_gameData ? g_gameData->GetGameProcess() : nullptr;
}

const std::string& GetClassNameText(uint16_t classId)
{
    // Class 1 reads text 451 and class 24 text 474; 0 and 25 both fall back to 450.
    return TableText(classId >= 1 && classId <= kLastNamedClass ? kClassNameText + classId : kClassNameText);
}
