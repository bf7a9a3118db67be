// One frame: the update step and the render step.

#include "client/core/ClientApp.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillTargets.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/SlotTooltipList.h"
#include "client/gamedata/quest/QuestData.h"
#include "client/gamedata/war/WarState.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/LoginRequests.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/WarPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/quest/QuestText.h"
#include "client/ui/siege/SiegeTexts.h"
#include "common/base/AppTimer.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/GameTimers.h"
#include "common/base/Installation.h"
#include "common/base/RandomRange.h"

#include <shellapi.h>
#include <string>
#include <utility>

namespace
{

// Row numbers of the text table, looked up through TableText.
enum class Text
{
    KeptItemDropped = 124,
    GuildInvitationQuestion = 2977,
    TakeOverNotice = 905,
};

// Tested as a bit, not as a whole value: a sale answer without it neither sells nor forgets the
// kept item.
constexpr int32_t kDeclined = 0x10;
// Covers the bits 0x01 and 0x02. Either one is enough for the two notices that end the program; a
// word with neither leaves them waiting.
constexpr int32_t kAnyAnswer = 0x03;
// Compared with a difference of TickCount values, so it is in the same unit as those.
constexpr uint32_t kTakeOverWait = 15000;
// Longer than the wait of 15000, so the notice's own timeout does not end it before the login
// request goes out.
constexpr uint32_t kTakeOverBoxTime = 100000;
/// The temporary inventory's first place, where a kept item waits.
constexpr ItemPosWord kKeptItemPosition = 11;

// Without a socket there is no status to keep, and the call does nothing.
void SetClientStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}

/// The class that a class change leads to from the current one; 0 for none.
uint8_t NextClass(uint16_t current)
{
    // Both ends belong to each range: 5 and 6 give 1, 19 to 21 give 17. A class between the
    // ranges, such as 13, falls through to 0, and HandleAnswers then sends no request.
    if (current >= 5 && current <= 6)
        return 1;
    if (current >= 7 && current <= 8)
        return 2;
    if (current >= 9 && current <= 10)
        return 3;
    if (current >= 11 && current <= 12)
        return 4;
    if (current >= 19 && current <= 21)
        return 17;
    if (current >= 22 && current <= 24)
        return 18;
    return 0;
}

/// Where the town respawn puts a character of the nation in the zone.
CVector3 TownPosition(int32_t zone, uint8_t nation)
{
    // Nation 0 takes the first point and every other value the second. In zone 4, nation 0 gets
    // (1870.78, 14.2, 1601.52).
    if (zone == 4)
        return nation == 0 ? CVector3(1870.78f, 14.2f, 1601.52f) : CVector3(674.59f, 9.45f, 1457.43f);
    if (zone == 5)
        return nation == 0 ? CVector3(934.73f, 44.79f, 2719.47f) : CVector3(3041.62f, 103.18f, 878.35f);
    // Zones without a town point here get a default vector, the same value that the ordinary
    // respawn sends.
    return {};
}

// The result can be null, before there is a scene manager for one; both callers test it.
CScene* CurrentScene()
{
    return HasSceneMgr() ? GetSceneMgr().GetCurrent() : nullptr;
}

} // namespace

// The order matters: messages, timers and input are brought up to date first, then keys and
// answers are handled, and only then do quests, scene and effects run. Two steps can end the
// update early, HandleScreenKeys through its stop flag and HandleAnswers through its result.
void CClientApp::Update()
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->Update(CClientSocket::kMessagesPerFrame);
    // No timing-statistics object is kept (nothing would ever create one), so the frame has no measurement to count.
    // The control's tooltip stays: the window procedure clears it before each message, and the mouse move that set it
    // is the last message before this frame, so clearing it here would keep every tooltip from being drawn.
    // The slot under the mouse makes its tooltip the hovered one again while it draws.
    HoveredSlotTooltip() = nullptr;
    // Comes before GetTimerTicks is read below, just as the input update comes before
    // HandleScreenKeys looks for key edges.
    UpdateFrameTimers();
    CInputState::GetInstance().Update();
    if (CGUIManager* gui = CGUIManager::GetInstance())
        gui->SettlePresses();

    // Set only when F12 is refused because of an open message box. The other early returns of
    // HandleScreenKeys leave it false, and the frame goes on.
    bool stop = false;
    HandleScreenKeys(stop);
    if (stop)
        return;

    // With less than one whole tick the countdowns are left alone in this frame. The game data
    // counts in ticks, while the social state and the war state take milliseconds, hence the
    // conversion; the social state gets them with the fraction cut off.
    if (const float ticks = GetTimerTicks(GameTimer::Game); ticks >= 1)
    {
        const float milliseconds = ticks * kMillisecondsPerGameTick;
        if (m_socialState)
            m_socialState->Update(static_cast<int32_t>(milliseconds));
        if (m_gameData)
            m_gameData->UpdateCountdowns(ticks);
        CWarState::GetInstance().CountDownA(milliseconds);
        CWarState::GetInstance().CountDownB(milliseconds);
    }
    // Stands outside the tick condition, so it runs even in frames too short for a game tick.
    if (m_gameData)
        m_gameData->UpdateBlink();
    // A handled answer ends the update here: guild answers, quests, scene, effects and health
    // ratio wait for a later frame. A new step that must run in every frame has to stand above
    // this line.
    if (HandleAnswers())
        return;
    if (const CGameScene* scene = GetGameScene())
        if (CGuildDlg* guild = scene->GetGuildDlg())
            guild->ProcessAnswers();
    UpdateQuests();
    if (CScene* scene = CurrentScene())
        scene->Update();
    if (m_gameData)
        m_gameData->UpdateEffects();
    UpdateHealthRatio();
}

// F12 hides or shows the in-game windows, and the snapshot key saves a picture. The keys are
// tested in one chain, so when both go down in the same frame only F12 counts.
void CClientApp::HandleScreenKeys(bool& stop)
{
    const CInputState& input = CInputState::GetInstance();
    if (input.IsKeyDownEdge(VK_F12))
    {
        CGameScene* scene = GetGameScene();
        // The stall window stands for the in-game windows: without it they have not been built. Once built they stay,
        // and the character select, which the network data does not count as zone 15, is no place to hide them.
        const bool inWorld = m_sceneMgr && m_sceneMgr->GetCurrentIndex() == CScene::kGame;
        if (!m_networkData || m_networkData->zone.zone == 15 || !scene || !m_gameData || !inWorld)
            return;
        // An open stall window blocks the switch in both directions, hiding and showing.
        if (const CGUIWindow* stall = scene->GetWindow<CStallDlg>(); !stall || stall->IsVisible())
            return;
        if (!m_gameData->display.interfaceHidden)
        {
            // Only hiding is refused while a box is open; showing the windows again works with
            // one. The stop flag also keeps the rest of this frame's update, the answers included,
            // from running.
            if (CMessageBoxMgr::GetInstance().IsAnyOpen())
            {
                stop = true;
                return;
            }
            // The flag and the windows change together. SaveScreenshot reads the flag too, to
            // choose where its notice line goes.
            m_gameData->display.interfaceHidden = true;
            scene->ShowWindows(false);
        }
        else
        {
            m_gameData->display.interfaceHidden = false;
            scene->ShowWindows(true);
        }
    }
    else if (input.IsKeyDownEdge(VK_SNAPSHOT))
        SaveScreenshot();
}

namespace
{
/// Asks the player about a guild's invitation once the inviter, its guild and the guild window are known, and only
/// for a guild of the player's nation; until then the question waits.
void AskGuildInvitation(GuildInvitation& invitation, uint8_t nation)
{
    // Each early return below leaves the state at kWaiting, so HandleAnswers calls again in a
    // later frame and the lookups start afresh.
    const CGameScene* scene = GetGameScene();
    const CGuildDlg* window = scene ? scene->GetGuildDlg() : nullptr;
    const CharData* inviter = GetCharDataMgr().GetCharData(invitation.inviter);
    if (!window || !GetCreatureMgr().GetCreature(invitation.inviter) || !inviter)
        return;
    // The inviter's guild id may carry a pending mark. It is taken off first, since the list is
    // searched by the plain id.
    const CGuildRecord* guild = window->GetListPanel().FindGuild(
        static_cast<int32_t>(StripGuildPending(static_cast<int32_t>(inviter->standing.guildId))));
    if (!guild || guild->wire.head.nation != nation)
        return;
    // Cleared before the box is tied to it, so that an answer left from an earlier question cannot
    // count for this one.
    invitation.answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(Format(TableText(Text::GuildInvitationQuestion), inviter->name, TerminatedGuildName(guild->wire.head)),
             MessageBoxStyle::kYesNo);
    // The box keeps a pointer into the invitation, so the invitation must outlive it.
    // HandleAnswers passes the one held in the social request state, not a local copy.
    box.answer = &invitation.answer;
    // Ends the waiting, so the question is put once and not again in each frame.
    invitation.state = GuildInvitation::kNone;
}
} // namespace

// Works through the answer words in a fixed order, where 0 means that nothing is pending. Most
// blocks clear their word and return true, which leaves later answers for the following frames.
// The take-over timer, the castle notice delay and the guild invitation do not return, so the
// update goes on after them.
bool CClientApp::HandleAnswers()
{
    if (!m_gameData || !m_networkData)
        return false;
    CGameData& game = *m_gameData;
    AnswerWords& answers = game.answers;
    CServerLink& link = GameLink();
    const CreatureId own = m_networkData->ownCharacterId;

    // 1: the class change.
    if (answers.classChange != 0)
    {
        // The word is cleared below whatever the answer was; a request goes out only for an
        // accepted one, and only if the class has a successor.
        if (IsAcceptedAnswer(answers.classChange))
            if (const uint8_t next = NextClass(game.status.character.profile.classId))
                SendCharClassUpgrade(link, own, next);
        answers.classChange = 0;
        return true;
    }
    // 2: the account take-over, 15 seconds after the player agreed.
    if (answers.loginTakeOverTime != 0)
    {
        // The wait must be exceeded, not just reached: agreed at tick 100000, the request goes out
        // at 115001 or later. While the time is set, the else branch is not reached, so a second
        // agreement cannot restart the wait.
        if (TickCount() - answers.loginTakeOverTime > kTakeOverWait)
        {
            // Cleared before the socket is looked up. Without a socket the attempt is given up,
            // not repeated in each frame.
            answers.loginTakeOverTime = 0;
            CClientSocket* socket = CClientSocket::GetInstance();
            if (socket)
            {
                socket->SetStatus(ClientStatus::AuthAccount);
                // The login flags already hold kLoginTakeOverAccount here, added when the player
                // agreed.
                SendAuthAccount(*socket, m_networkData->account.accountName, m_networkData->GetPassword(),
                                static_cast<uint32_t>(m_clientVersion), m_loginFlags);
            }
        }
    }
    else if (answers.loginTakeOver != 0)
    {
        if (IsAcceptedAnswer(answers.loginTakeOver))
        {
            // A time other than 0 is what marks the wait as running, and it sends the next frames
            // into the branch above.
            answers.loginTakeOverTime = TickCount();
            m_loginFlags |= kLoginTakeOverAccount;
            CMessageBox& box = CMessageBox::Create();
            box.Show(TableText(Text::TakeOverNotice), MessageBoxStyle::kNotice);
            box.SetTimeout(static_cast<int>(kTakeOverBoxTime));
        }
        answers.loginTakeOver = 0;
        return true;
    }
    // 3: the quit notice, any answer.
    if ((answers.quitNotice & kAnyAnswer) != 0)
    {
        answers.quitNotice = 0;
        // Posting only queues the message and returns at once, so the phase is set to Leaving
        // without waiting for the window procedure.
        PostMessageA(m_window, WM_DESTROY, 0, 0);
        game.phase = GamePhase::Leaving;
        return true;
    }
    // 4: the web-site notice. An installation without a site's address opens nothing.
    if ((answers.webSiteNotice & kAnyAnswer) != 0)
    {
        answers.webSiteNotice = 0;
        // The temporary string gives ShellExecuteA terminated text and lives until that call has
        // returned.
        if (!kInstallation.webSiteUrl.empty())
            ShellExecuteA(nullptr, "open", std::string(kInstallation.webSiteUrl).c_str(), nullptr, nullptr, SW_SHOW);
        PostMessageA(m_window, WM_DESTROY, 0, 0);
        game.phase = GamePhase::Leaving;
        return true;
    }
    // 5: the respawn question.
    if (answers.respawn != 0)
    {
        // An answer that is neither yes nor no sends nothing, but it is still cleared below.
        if (IsAcceptedAnswer(answers.respawn) || IsDeclinedAnswer(answers.respawn))
        {
            // Yes means the ordinary respawn with a zero position; no means the chosen point with
            // the town position of the current zone and nation.
            const bool here = IsAcceptedAnswer(answers.respawn);
            if (CClientSocket* socket = CClientSocket::GetInstance())
                socket->SetStatus(ClientStatus::Respawn);
            m_networkData->actionState = CNetworkData::kActionRespawn;
            SendCharRespawn(link, own, here ? RespawnKind::Ordinary : RespawnKind::ChosenPoint,
                            here ? CVector3{} : TownPosition(m_networkData->zone.zone, game.account.nation), 0);
        }
        answers.respawn = 0;
        return true;
    }
    // 6: the peace mode.
    if (m_socialState && m_socialState->peaceModeAnswer != 0)
    {
        // The wanted mode was stored when the question was put. Both fields are cleared after any
        // answer, so it cannot carry over to the next question.
        if (IsAcceptedAnswer(m_socialState->peaceModeAnswer))
            SendCharPeaceMode(link, own, m_socialState->requestedPeaceMode != 0);
        m_socialState->peaceModeAnswer = 0;
        m_socialState->requestedPeaceMode = 0;
        return true;
    }
    // 7: selling the item kept for the question. Only a refusal forgets the item; closing the box leaves it.
    if (answers.tradeItem != 0)
    {
        // Partner and position are the ones kept with the question, and exactly one piece is sold.
        if (IsAcceptedAnswer(answers.tradeItem))
            RequestTradeItem({.partnerId = answers.tradeItemPartner,
                              .kind = TradeKind::Sell,
                              .prototypeId = 0,
                              .source = answers.tradeItemPos,
                              .target = 0,
                              .count = 1});
        else if ((answers.tradeItem & kDeclined) != 0)
        {
            answers.tradeItemPartner = 0;
            answers.tradeItemPos = 0;
        }
        answers.tradeItem = 0;
        return true;
    }
    // 8 and 9: dropping the picked item or the kept one. Status 10 holds the world's input until the reply, so it is
    // set only when the request went out.
    if (answers.dropPicked != 0)
    {
        // Looked up when the answer arrives, not when the question was put. If nothing is picked
        // any more, a yes drops nothing and the word is just cleared.
        const CSlotItem* picked = game.GetPickedItem();
        if (IsAcceptedAnswer(answers.dropPicked) && picked)
        {
            // A stackable item goes as the whole stack, any other as 1: a stack of 20 asks for 20.
            const uint8_t count = picked->IsStackable() ? picked->GetCount() : 1;
            const bool sent = RequestPullDown(count, picked->GetPos().word);
            if (sent)
                SetClientStatus(ClientStatus::MoveItem);
            // Marks whether a reply is outstanding, in step with the status: a request that did
            // not go out leaves 0.
            game.requests.pullDown = sent ? 1 : 0;
        }
        answers.dropPicked = 0;
        return true;
    }
    if (answers.dropKept != 0)
    {
        if (IsAcceptedAnswer(answers.dropKept))
        {
            // The count was stored with the question, as the item is no longer the picked one. Its
            // place is fixed, the temporary inventory's first.
            const bool sent = RequestPullDown(answers.dropKeptCount, kKeptItemPosition);
            if (sent)
                SetClientStatus(ClientStatus::MoveItem);
            game.requests.pullDown = sent ? 1 : 0;
            if (CChatDlg* chat = GetChatDlg())
                chat->AddMessage(TableText(Text::KeptItemDropped), own, ChatType::kNotice);
        }
        answers.dropKept = 0;
        answers.dropKeptCount = 0;
        return true;
    }
    // 10: the authorization panel.
    if (answers.authorizePanel != 0)
    {
        // A request cleared by the own death while its box stayed open has no one left to answer.
        if (IsAcceptedAnswer(answers.authorizePanel) && answers.IsAuthorizationPending())
        {
            const int32_t zone = m_networkData->zone.zone;
            // The war zone counts only during war time, a battle ground zone at any time.
            const bool atWar = (zone == kWarZone && CWarState::GetInstance().IsWarTime()) || IsBattleGroundZone(zone);
            // Kind 2 outside a war starts a countdown of 15000 and sends nothing here. In a war it
            // goes out at once, as the other kinds do everywhere.
            if (!atWar && answers.authorizePanelKind == 2)
                game.StartAuthorizePanelCountdown(15000, static_cast<int32_t>(answers.authorizePanelSubject));
            else
                SendCharAuthorizePanel(link, own, answers.authorizePanelSubject,
                                       static_cast<AuthorizeKind>(answers.authorizePanelKind));
        }
        // Runs for each answer, so a refused or outdated request is forgotten as well.
        answers.ClearAuthorization();
        return true;
    }
    // 11: the delay before the castle notice goes out.
    if (answers.castleNoticeDelay != 0 &&
        TickCount() - answers.castleNoticeDelayStart >= static_cast<uint32_t>(answers.castleNoticeDelay))
    {
        // Set to 0 so that the notice goes out once. A delay of 3000 started at tick 50000 is due
        // from 53000 on. There is no return, so an answer further down can still be handled in
        // this frame.
        answers.castleNoticeDelay = 0;
        SendCharCastleNotice(link, own, 2, WarFlagKind::First);
    }
    // 12: the castle notice question.
    if (answers.castleNotice != 0)
    {
        if (IsAcceptedAnswer(answers.castleNotice))
        {
            // The added 1 keeps a draw of 0 from giving a delay of 0, which would mean that no
            // notice is waiting. A draw of 2 gives (2 + 1) * 1000 = 3000.
            answers.castleNoticeDelay = static_cast<int32_t>((RandomRange(5, 0) + 1) * 1000);
            answers.castleNoticeDelayStart = TickCount();
            CMessageBox& box = CMessageBox::Create();
            box.Show(TableText(siegeui::kAnswerSoonText), MessageBoxStyle::kNotice);
            // The box gets the same time as the delay, so it ends about when the notice goes out.
            box.SetTimeout(answers.castleNoticeDelay);
        }
        else
        {
            // An answer other than yes also cancels a delay still running from an earlier yes.
            answers.castleNoticeDelay = 0;
            answers.castleNoticeDelayStart = 0;
        }
        answers.castleNotice = 0;
        return true;
    }
    // 13: the castle notice's confirmation.
    if (answers.castleNoticeConfirm != 0)
    {
        if (IsAcceptedAnswer(answers.castleNoticeConfirm))
            SendCharCastleNotice(link, own, 1, WarFlagKind::Second);
        answers.castleNoticeConfirm = 0;
        return true;
    }
    // 14 and 15: the guild list requests.
    if (answers.guildListA != 0)
    {
        // This request carries both stored values under kind 4. The one below has a single stored
        // value, sends 0 for the other and uses kind 3.
        if (IsAcceptedAnswer(answers.guildListA))
            SendCharGuildList(link, {.characterId = own,
                                     .ownGuildId = game.status.character.profile.guildId,
                                     .otherGuildId = answers.guildListAValues[0],
                                     .value = answers.guildListAValues[1],
                                     .kind = 4});
        answers.guildListA = 0;
        answers.guildListAValues = {};
        return true;
    }
    if (answers.guildListB != 0)
    {
        if (IsAcceptedAnswer(answers.guildListB))
            SendCharGuildList(link, {.characterId = own,
                                     .ownGuildId = game.status.character.profile.guildId,
                                     .otherGuildId = answers.guildListBValue,
                                     .value = 0,
                                     .kind = 3});
        answers.guildListB = 0;
        answers.guildListBValue = 0;
        return true;
    }
    // 16: the guild invitation.
    GuildInvitation& invitation = GetSocialRequestState().guildInvitation;
    // Stands before the answer check: putting the question sets the answer to 0, so an older
    // answer is dropped and not taken for the new invitation.
    if (invitation.state == GuildInvitation::kWaiting)
        AskGuildInvitation(invitation, game.account.nation);
    if (invitation.answer != 0)
    {
        // Here everything but a yes is sent as a refusal, unlike the sale above, where a box
        // closed without a choice changes nothing.
        if (!IsAcceptedAnswer(invitation.answer))
            SendCharGuildCmd(link, invitation.guildId, own, invitation.inviter, GuildCommand::Refuse);
        else if (game.status.character.profile.level < kGuildJoinLevel)
            CMessageBox::Create().Show(Format(TableText(kGuildJoinLevelText), kGuildJoinLevel),
                                       MessageBoxStyle::kNotice);
        else
            SendCharGuildCmd(link, invitation.guildId, own, invitation.inviter, GuildCommand::Joined);
        invitation.answer = 0;
    }
    return false;
}

// Two independent steps based on where the own character stands: first a running quest's position
// trigger is reported, then a quest that starts at this place is requested.
void CClientApp::UpdateQuests()
{
    if (!m_gameData || !m_networkData)
        return;
    CCharStatus& status = m_gameData->status;
    const CreatureId own = m_networkData->ownCharacterId;
    // An id of 0 means that no character is known yet, so no lookup is made.
    TAVCreature* creature = own != 0 ? GetCreatureMgr().GetCreature(own) : nullptr;
    if (!creature)
        return;
    const CVector3 position = creature->GetPosition();
    if (!status.GetRunningQuestIds().empty())
        if (const TriggerMatch match = status.FindPositionTrigger(position); match && match.quest)
        {
            // A reference into the quest itself: the count is sent first and set back to 0
            // afterwards, so the order of the two must stay. An index outside the counters makes
            // at() throw.
            uint32_t& counter = match.quest->counters.at(match.index);
            SendCharOperateTrigger(GameLink(), {.characterId = own,
                                                .questId = match.quest->id,
                                                .phase = static_cast<uint8_t>(match.quest->phaseNumber),
                                                .triggerKind = 2,
                                                .triggerIndex = static_cast<uint8_t>(match.index),
                                                .counter = static_cast<uint8_t>(counter)});
            counter = 0;
        }

    CClientSocket* socket = CClientSocket::GetInstance();
    // The StartQuest status marks a request already on its way. Without this test a new one would
    // go out in each frame spent in the area.
    if (!socket || socket->GetStatus() == ClientStatus::StartQuest ||
        CClientSocket::IsCommandBlocked(Command::CharStartQuest))
        return;
    const CQuestData* quest = status.FindStartableQuest(position);
    if (!quest)
    {
        // Forgets the quest outside any starting area, so that coming back with a full inventory
        // brings the notice again.
        m_roomNoticeQuest = 0;
        return;
    }
    if (status.CanReceiveQuestItems(quest))
    {
        m_roomNoticeQuest = 0;
        // The status changes only if the request was sent. Otherwise the test above would hold
        // back further attempts with no reply to wait for.
        if (SendCharStartQuest(GameLink(), own, 0, quest->id))
            socket->SetStatus(ClientStatus::StartQuest);
    }
    else if (std::exchange(m_roomNoticeQuest, quest->id) != quest->id)
    {
        // Once for each entry into the quest's area, not in every frame spent there.
        CMessageBox::Create().Show(TableText(questui::kNoRoomForItemsText), MessageBoxStyle::kNotice);
    }
}

// Publishes the own character's health to the scene layer as a fraction: 300 of 1200 hit points
// give 0.25. Before the character is in the world the last value stays.
void CClientApp::UpdateHealthRatio()
{
    if (!m_gameData || m_gameData->characterSelect.step != EntryStep::kInWorld)
        return;
    const uint16_t maximum = m_gameData->status.GetFinalStatus().maxHP;
    const uint16_t current = m_gameData->status.character.hitPoints;
    // A maximum of 0 comes before the status is known: the character counts as unhurt then.
    CSceneLayer::PlayerHealthRatio = maximum == 0 ? 1.0f : static_cast<float>(current) / maximum;
    const TAVCreature* own = m_networkData ? GetCreatureMgr().GetCreature(m_networkData->ownCharacterId) : nullptr;
    // The warning effect overrides the fraction just worked out: while it is set the ratio is 0,
    // however many hit points are left.
    if (own && own->GetEffect() && own->GetEffect()->IsEnchantSet(StatusEffect::HealthWarning))
        CSceneLayer::PlayerHealthRatio = 0;
}

// Draws one frame and presents it. The cursor comes in one of two ways, chosen by
// cursor.resources: painted into the frame, or set as the system cursor after the flip.
void CClientApp::Render()
{
    if (!m_device)
        return;
    // The scene layer keeps no per-frame render counters, so a render step has none to reset.
    m_graphics.ClearView();
    m_device->BeginScene();
    RenderScene();
    // Must follow RenderScene: Update clears the hovered slot tooltip, and the slot under the
    // mouse sets it again while it draws. Worked out earlier, the hint cursor would miss it.
    const int state = WorkOutCursorState();
    // Drawn last before EndScene, so the cursor lies over everything else in the frame. This way
    // uses cursor.kind and not the state worked out above.
    if (m_gameData && m_gameData->cursor.resources == 0 && m_gameData->cursor.shown != 0)
    {
        const POINT cursor = CInputState::GetInstance().GetCursorPosition();
        m_gameData->DrawSoftwareCursor(m_device, static_cast<int16_t>(cursor.x), static_cast<int16_t>(cursor.y),
                                       m_gameData->cursor.kind, 255);
    }
    m_device->EndScene();
    m_graphics.Flip();
    if (m_gameData && m_gameData->cursor.resources != 0)
    {
        SetCursorForState(state);
        ShowSystemCursor(m_gameData->cursor.shown != 0);
    }
}

// Gives a number from 0 to 7, which SetCursorForState uses as an index. Later tests override
// earlier ones, so their order is the priority.
int CClientApp::WorkOutCursorState() const
{
    if (!m_gameData)
        return 0;
    // A special cursor kind settles the matter at once: repair gives 5, any other kind but 0 gives
    // 0, and tooltips or targets are not looked at.
    if (m_gameData->cursor.kind == kRepairCursor)
        return 5;
    if (m_gameData->cursor.kind != 0)
        return 0;
    // A control's hint and an item's tooltip never show together; either gives the hint cursor.
    int state = CurrentTooltip() || HoveredSlotTooltip()                     ? 6
                : CInputState::GetInstance().IsButtonDown(MouseButton::Left) ? 1
                                                                             : 0;
    // The three cases replace the hint or button state; if none applies, that state stays. With
    // the left button down over a target the result is 3 or 4, not 1.
    if (const CGameProcess* process = m_gameData->GetGameProcess())
    {
        if (m_gameData->GetPickedItem() && !CMessageBoxMgr::GetInstance().IsAnyOpen())
            state = 2;
        else if (process->hold)
            state = 7;
        else if (const int32_t target = process->targets.hover; target >= 0)
            state = GetRelationToOwnCharacter(static_cast<CreatureId>(target)) != 0 ? 4 : 3;
    }
    return state;
}

void CClientApp::SetCursorForState(int state)
{
    // Cursor resource numbers by state: state 2 loads 108, state 7 loads 111. The range test below
    // must match the length of this table, so a new state needs both changed.
    static constexpr int kCursors[] = {104, 106, 108, 110, 109, 107, 105, 111};
    if (state < 0 || state > 7)
        return;
    // If the resource cannot be loaded, the present cursor stays. Cursors from LoadCursorA are
    // shared, so none is destroyed here.
    if (HCURSOR cursor = LoadCursorA(m_instance, MAKEINTRESOURCEA(kCursors[state])))
        SetCursor(cursor);
}

// Draws the contents of a frame but neither begins, ends nor presents it. Both Render and
// SaveScreenshot call it between their own BeginScene and EndScene.
void CClientApp::RenderScene()
{
    // Only the scenes that draw the loading picture can have it over their frame.
    bool loadingPictureShown = false;
    if (CScene* scene = CurrentScene())
    {
        // The order sets what covers what: the scene, then the interface, then the scene's own
        // windows.
        scene->Render(m_device);
        if (CGUIManager* gui = CGUIManager::GetInstance())
            gui->Render();
        scene->RenderWindows(m_device);
        const int32_t id = scene->GetId();
        loadingPictureShown =
            (id == CScene::kCharSelect || id == CScene::kGame) && m_loadingScreen && m_loadingScreen->CoversTheScreen();
    }
    if (m_gameData)
    {
        // Comes after the scene has drawn, so that drawing still sees the loading phase. The chain
        // moves the phase at most one step in a call.
        if (m_gameData->phase == GamePhase::CharSelectLoaded)
            m_gameData->phase = GamePhase::CharacterSelect;
        else if (m_gameData->phase == GamePhase::EnteringWorld)
            m_gameData->phase = GamePhase::World;
    }
    {
        // The screen effects may leave any state; the three that the frame relies on come back afterwards.
        constexpr D3DRENDERSTATETYPE kKept[] = {D3DRS_CULLMODE, D3DRS_ZENABLE, D3DRS_ALPHABLENDENABLE};
        DWORD kept[3];
        for (size_t i = 0; i < 3; ++i)
            kept[i] = GetRenderState(m_device, kKept[i]);
        // The loading picture lies over all that belongs to the world, its screen effects too; they play on beneath it.
        if (!loadingPictureShown)
            GetEffectMgr().RenderScreenEffects();
        // Fixes how the following flat drawings mix: stage 0 multiplies texture and diffuse for
        // colour and alpha, and stage 1 is off, so a second texture left by the effects plays no
        // part.
        SetStageStates(m_device, {{0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
                                  {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
                                  {0, D3DTSS_COLOROP, D3DTOP_MODULATE},
                                  {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
                                  {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
                                  {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
                                  {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
                                  {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE}});
        // With the depth test passing everywhere, what is drawn from here on is not hidden by the
        // world's depth values.
        SetRenderStates(m_device, {{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                   {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                   {D3DRS_ZFUNC, D3DCMP_ALWAYS},
                                   {D3DRS_FOGENABLE, FALSE},
                                   {D3DRS_LIGHTING, FALSE},
                                   {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF}});
        for (size_t i = 0; i < 3; ++i)
            SetRenderStates(m_device, {{kKept[i], kept[i]}});
    }
    if (m_gameData)
    {
        m_gameData->DrawClassUpgradeStats(m_device);
        if (m_gameData->display.stateDisplay != 0)
            m_graphics.ShowState();
        // While an item is picked up, the slot tooltips are left out.
        if (!m_gameData->GetPickedItem())
            GetSlotTooltipList().Draw(m_device);
        // The last drawing of this function, so the rate lies over the tooltips.
        if (m_gameData->display.frameRate == 1)
            DrawFrameRate();
    }
}

void CClientApp::DrawFrameRate()
{
    // Counts calls, not presented frames alone: a screenshot draws the scene too and adds one
    // while the display is on.
    ++m_frameCount;
    const double now = AppTimer(TimerCommand::AbsoluteTime);
    const double elapsed = now - m_frameRateTime;
    // The text changes only after more than a second, and in between the old one is drawn again.
    // 90 calls in 1.5 seconds give "60.00 fps".
    if (elapsed > 1.0)
    {
        const std::string text = Format("%.02f fps", m_frameCount / elapsed);
        // Cuts the text to the buffer's size if need be and always terminates it.
        std::snprintf(m_frameRateText, sizeof m_frameRateText, "%s", text.c_str());
        m_frameCount = 0;
        m_frameRateTime = now;
    }
    CGUIRectFiller::FillRect(15, 15, 75, 35, 128, 0x000000);
    CNativeEdit& edit = CNativeEdit::GetInstance();
    // The same text is drawn twice, one pixel apart. This copy must come first to lie beneath the
    // other as its shadow.
    edit.DrawTexture(m_frameRateText, RECT{21, 21, 77, 32}, DT_LEFT, 0xFF000000);
    edit.DrawTexture(m_frameRateText, RECT{20, 20, 76, 31}, DT_LEFT, 0xFFFFFF00);
}
