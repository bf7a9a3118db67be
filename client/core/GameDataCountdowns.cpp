/*
 * Advances the client's timed actions by the elapsed ticks and carries out each one when its time
 * is up. StepCountdown lowers a counter in place and returns a step: its announced second goes
 * through Announce to the chat, and its expired flag starts the request or phase change. Billing
 * and premium minutes go through ShowMinuteStep to a screen notice instead. The counters live in
 * `countdowns`, where 0 means not running, so a counter has to be set before its action can
 * happen. Delayed item uses also depend on the references in `delayedUse`, which are emptied on
 * expiry.
 */
#include "client/core/format/Countdowns.h"
#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/control/CharacterControl.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/EntryPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/ui/notice/NoticeMgr.h"
#include "common/base/Clock.h"
#include "common/base/GameTimers.h"
#include "common/base/Random.h"

namespace
{
enum class Text
{
    DelayedUseAlt = 820,
    LogoutSeconds = 900,
    DelayedUse = 903,
    SelectionSeconds = 907,
    DelayedUseAltScroll = 824,
    RespawnSeconds = 882,
    AuthorizePanelSeconds = 499,
    QuitSeconds = 2778,
    CharSelectSeconds = 2943,
};

constexpr uint16_t kScrollOfReturn = 9208;
constexpr float kTimedNoticeTime = 30000.0f;
constexpr float kPlayTimeNoticeTime = 60000.0f;
constexpr float kTipTime = 30000.0f;
constexpr int32_t kMinute = 60000;

void Announce(Text text, const CountdownStep& step)
{
    if (step.announce)
        PrintSystemLine(FormatTableText(text, *step.announce));
}

void ShowMinuteStep(const MinuteStep& step)
{
    // Both parts are optional: without a text there is nothing to show, and without a value the
    // table text is shown unformatted.
    if (!step.text)
        return;
    const std::string text = step.value ? FormatTableText(*step.text, *step.value) : std::string(TableText(*step.text));
    ShowScreenNotice(text, NoticeColour::kNormal, kTimedNoticeTime);
}
} // namespace

void CGameData::UpdateCountdowns(float ticks)
{
    // The cast drops the fraction of a millisecond for the chat cooldowns; the countdowns below
    // take the unrounded ticks.
    const int32_t milliseconds = static_cast<int32_t>(ticks * kMillisecondsPerGameTick);
    CNetworkData& network = GetNetworkData();
    network.UpdateChatCooldowns(milliseconds);

    StepCountdown(countdowns.macro, ticks);

    // The option is tested first, so the tip countdown stands still while tips are off and goes on
    // from the same value afterwards.
    if (m_options.tips != 0 && StepCountdown(countdowns.tip, ticks).expired)
    {
        // Restarted even when the list is empty, so tips loaded later still get their turn.
        countdowns.tip = tips.interval;
        if (!m_tips.empty())
        {
            // The cast to an unsigned type keeps the index in range even for a negative random
            // number, and the check above keeps the divisor from being 0.
            const std::string& tip = m_tips[static_cast<size_t>(Random()) % m_tips.size()];
            ShowScreenNotice(FormatBounded(kMaxTextSize, "Tip : %s", tip), NoticeColour::kTip, kTipTime);
        }
    }

    for (PartyMember& member : status.GetPartyMembers())
        StepCountdown(member.state.displayTime, ticks);
    AdvanceRequestLimits(ticks);

    Announce(Text::SelectionSeconds, StepCountdown(countdowns.selection, ticks, &countdowns.seconds.selection));

    const auto useDelayedItem = [this](CSlotRef& ref) {
        CSlotItem* item = ref.Get();
        // Emptied before any of the early returns, so an item that could not be used is not tried
        // again by a later countdown.
        ref = nullptr;
        // The item may have been moved, sold or destroyed since the countdown started.
        if (!item || !status.IsInInventory(item))
            return;
        const CreatureId own = GetNetworkData().ownCharacterId;
        if (!SendCharUseItem(GameLink(), own, own, item->GetPos().word))
            return;
        // Only a request that went out has a reply to wait for.
        if (CClientSocket* socket = CClientSocket::GetInstance())
            socket->SetStatus(ClientStatus::UseItem);
        // Reached only after a successful send; a failed request leaves the skill without a
        // cooldown.
        ApplySkillCooldownById(item->GetSkillID(false), 0);
    };

    const CountdownStep delayed = StepCountdown(countdowns.delayedUse, ticks, &countdowns.seconds.delayedUse);
    Announce(Text::DelayedUse, delayed);
    if (delayed.expired)
        useDelayedItem(delayedUse.item);

    // Has to be read before the expiry handling below empties the reference, because the item
    // decides which text the last step prints.
    const CSlotItem* altItem = delayedUse.altItem.Get();
    const bool scroll = altItem && altItem->GetProtoID() == kScrollOfReturn;
    const CountdownStep delayedAlt = StepCountdown(countdowns.delayedUseAlt, ticks, &countdowns.seconds.delayedUseAlt);
    Announce(scroll ? Text::DelayedUseAltScroll : Text::DelayedUseAlt, delayedAlt);
    if (delayedAlt.expired)
        useDelayedItem(delayedUse.altItem);

    const CountdownStep logout = StepCountdown(countdowns.logout, ticks, &countdowns.seconds.logout);
    Announce(Text::LogoutSeconds, logout);
    if (logout.expired)
    {
        network.actionState = CNetworkData::kActionLogout;
        SendCharLogout(GameLink(), network.ownCharacterId);
    }

    const CountdownStep authorize = StepCountdown(countdowns.authorizePanel, ticks, &countdowns.seconds.authorizePanel);
    Announce(Text::AuthorizePanelSeconds, authorize);
    if (authorize.expired)
    {
        SendCharAuthorizePanel(GameLink(), network.ownCharacterId,
                               static_cast<CreatureId>(countdowns.authorizePanelValue), AuthorizeKind::WhileAlive);
        countdowns.authorizePanelValue = 0;
    }

    const CountdownStep quit = StepCountdown(countdowns.quit, ticks, &countdowns.seconds.quit);
    Announce(Text::QuitSeconds, quit);
    if (quit.expired)
    {
        // The message is only posted, so the rest of this method still runs.
        PostQuitToMainWindow();
        phase = GamePhase::Leaving;
    }

    ShowMinuteStep(StepBillingMinute(countdowns.billing, account.billingMinutes, ticks));

    const CountdownStep respawn = StepCountdown(countdowns.respawn, ticks, &countdowns.seconds.respawn);
    Announce(Text::RespawnSeconds, respawn);
    if (respawn.expired)
        GetCharacterControl().RequestRespawn();

    // A base of 0 keeps the countdown from being stepped at all.
    if (playTime.playTimeBase != 0 && StepCountdown(countdowns.playTime, ticks).expired)
    {
        countdowns.playTime = kMinute;
        const int32_t minutes = CountPlayMinutes(playTime.playTimeBase, UnixTime() - playTime.playStart);
        if (minutes != 0)
        {
            for (const int text : PlayTimeNoticeTexts(playTime.playTimeLast, minutes))
            {
                // Whole hours: 150 minutes are shown as 2.
                const std::string line = FormatTableText(text, minutes / 60);
                ShowScreenNotice(line, NoticeColour::kNormal, kPlayTimeNoticeTime);
                PrintSystemLine(line);
            }
            // Updated only after the texts were chosen, since they depend on the previous total as
            // well as the new one.
            playTime.playTimeLast = minutes;
        }
    }

    ShowMinuteStep(StepPremiumMinute(countdowns.premium, playTime.premiumMinutes, playTime.premiumActive, ticks));

    const CountdownStep charSelect = StepCountdown(countdowns.charSelect, ticks, &characterSelect.countdownSecond);
    Announce(Text::CharSelectSeconds, charSelect);
    if (charSelect.expired)
    {
        if (characterSelect.returnFlag)
        {
            ClearWorldState();
            ReturnToCharacterSelect();
        }
        // Both are reset even when no return was under way, so a leftover flag cannot act on the
        // next countdown.
        countdowns.charSelect = 0;
        characterSelect.returnFlag = false;
    }
}
