/*
 * Drives the interface's script effects and the requests that wait for them. UpdateEffects steps
 * the effect manager's list; when the upgrade or graft start effect reaches its trigger point, or
 * disappears before that, it clears the borrowed pointer and sends the request once. The same pass
 * moves the fade value that DrawClassUpgradeStats uses as the alpha of its numbers.
 * LoadMarkEffects creates the world marks, and ShowCompletionEffect answers a request flag with a
 * freshly loaded effect. The pointers do not own their effects, so the manager is asked whether an
 * effect is gone before its pointer counts as live.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/EnhancePackets.h"
#include "client/ui/inventory/EnhanceDlg.h"
#include "common/base/Clock.h"

#include <array>

namespace
{
constexpr int kGraftMaterialMissingText = 823;
constexpr uint32_t kFadeStepTime = 40;
// A rise from 0 takes 20 steps: 19 reach 247, and the next would give 260 and is cut to 255. At 40
// milliseconds or more a step, that is at least 0.8 seconds. A fall from 255 takes 19 steps.
constexpr int32_t kFadeRise = 13;
constexpr int32_t kFadeFall = 14;
constexpr int32_t kFadeTop = 255;

constexpr const char* kCompletionEffect = "inter_complete.esf";
/// The completion effect is laid out for 800 x 600.
constexpr float kLayoutWidthScale = 0.00125f;
constexpr float kLayoutHeightScale = 0.0016666667f;

constexpr float kStatsColumn = 0.9125f;
constexpr float kStatsScale = 0.5f;
constexpr int kRisenLine = 3;

void ForgetSendFailure(bool sent)
{
    if (!sent)
        if (CClientSocket* socket = CClientSocket::GetInstance())
            socket->SetStatus(ClientStatus::Idle);
}

/// A request that cannot go out gets no reply, and only the reply would end the wait: the upgrade window takes its
/// buttons back and the world its input.
void SendUpgradeRequest(CGameData& game)
{
    if (SendCharUpgradeItem(GameLink(), game.services.npcId))
        return;
    // Only the failed send gets here; after a successful one the mark stays set.
    game.status.itemServices.upgradePending = false;
    ForgetSendFailure(false);
}

/// The seven figures over the class-change effect, in their drawing order; the last two are signed.
std::array<int32_t, 7> UpgradeFigures(const CharacterRecord& record)
{
    const BaseAttributes& a = record.stats.attributes;
    return {a.strength,
            a.dexterity,
            a.intelligence,
            a.wisdom,
            a.constitution,
            static_cast<int16_t>(record.hitPoints),
            static_cast<int16_t>(record.mana)};
}
} // namespace

// Returns false only when the needed material is not in the inventory. A send that fails still
// returns true, after the socket status has gone back to idle, so the result does not tell whether
// the request went out.
bool CGameData::SendGraftRequest()
{
    // Stays 0 in the request when the graft needs no material.
    ItemPosWord material = 0;
    if (effects.graftNeedsMaterial)
    {
        const CSlotItem* item = status.FindInventoryItemById(CEnhanceDlg::kProtectionItem);
        if (!item)
        {
            CMessageBox::Create().Show(TableText(kGraftMaterialMissingText), MessageBoxStyle::kNotice);
            // Nothing went out, so no reply will end the wait.
            ForgetSendFailure(false);
            return false;
        }
        material = item->GetPos().word;
    }
    ForgetSendFailure(
        SendCharItemOptionGraft(GameLink(), GetNetworkData().ownCharacterId, effects.graftAttribute, material));
    return true;
}

void CGameData::UpdateEffects()
{
    CEffectMgr& manager = GetEffectMgr();
    CCharacterControl& control = GetCharacterControl();
    const uint32_t now = TickCount();
    // A reference to the stored pointer, so clearing it here clears it in the player status too.
    CEffectScript*& graft = status.itemServices.graftStartEffect;

    // The count is read anew on each pass because an update can shorten the list. With three
    // entries, if the one at index 1 ends, the count falls to 2 and index 1 is visited again for
    // the former third entry.
    for (size_t i = 0; i < static_cast<size_t>(manager.GetScriptEffectCount());)
    {
        const int32_t countBefore = manager.GetScriptEffectCount();
        const bool triggered = manager.UpdateScriptEffect(i);
        // A finished entry is deleted at once, and the next one takes its index.
        const bool present = manager.GetScriptEffectCount() == countBefore;

        if (control.pendingDuelEffect && manager.IsScriptEffectGone(control.pendingDuelEffect))
        {
            // Cleared before the commit, so the following passes do not commit the same targets
            // again.
            control.pendingDuelEffect = nullptr;
            control.CommitDuelTargets();
        }
        if (triggered && present)
        {
            // Only the effect in this slot has reached its trigger point.
            if (manager.IsScriptEffectAt(i, effects.classUpgrade))
            {
                effects.fadeActive = true;
                effects.fadeTime = now;
                // Each trigger of the effect reverses the fade: the first starts the rise, the
                // second the fall.
                effects.fadeDirection = effects.fadeDirection == 0 ? 1 : 0;
            }
            if (effects.upgrade && manager.IsScriptEffectAt(i, effects.upgrade))
            {
                // Cleared before sending; otherwise the check after the loop could send the
                // request a second time once the effect is gone.
                effects.upgrade = nullptr;
                SendUpgradeRequest(*this);
            }
            if (effects.compound && manager.IsScriptEffectAt(i, effects.compound))
                effects.compound = nullptr;
            if (graft && manager.IsScriptEffectAt(i, graft))
            {
                graft = nullptr;
                // Missing material ends the whole update: the remaining effects and the fade wait
                // for the next call.
                if (!SendGraftRequest())
                    return;
            }
        }
        if (present)
            ++i;
    }
    // A start effect that ended without reaching its trigger point still lets its request go: the status set for it
    // is cleared only by the reply.
    if (effects.upgrade && manager.IsScriptEffectGone(effects.upgrade))
    {
        effects.upgrade = nullptr;
        SendUpgradeRequest(*this);
    }
    if (graft && manager.IsScriptEffectGone(graft))
    {
        graft = nullptr;
        if (!SendGraftRequest())
            return;
    }

    if (!effects.classUpgrade)
        return;
    if (manager.IsScriptEffectGone(effects.classUpgrade))
    {
        effects.classUpgrade = nullptr;
        // Back to the starting values, so the next class change begins with a rise from invisible.
        effects.fadeDirection = 0;
        effects.fadeTime = 0;
        effects.fade = 0;
        effects.fadeActive = false;
        return;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x18 it is
    // 40, and the step is due.
    if (!effects.fadeActive || now - effects.fadeTime < kFadeStepTime)
        return;
    // Set to the current time rather than moved on by one step, so a late frame makes a single
    // step and does not catch up.
    effects.fadeTime = now;
    effects.fade += effects.fadeDirection == 1 ? kFadeRise : -kFadeFall;
    if (effects.fade > kFadeTop - 1)
    {
        effects.fade = kFadeTop;
        effects.fadeActive = false;
    }
    else if (effects.fade < 0)
        effects.fade = 0;
}

void CGameData::LoadMarkEffects()
{
    const std::array<std::pair<CEffectScript**, const char*>, 4> marks{{
        {&effects.targetMark, "mark.esf"},
        {&effects.playerMark, "inter_mark_player.esf"},
        {&effects.enemyAttackMark, "inter-enemyattack.esf"},
        {&effects.enemyMark, "inter_mark_enemy.esf"},
    }};
    for (const auto& [mark, name] : marks)
    {
        auto script = std::make_unique<CEffectScript>();
        // The scene layer has taken the script over; the mark only borrows it, and is null if
        // adding failed.
        CEffectScript* added = CSceneLayer::AddWorldEffect(std::move(script));
        *mark = added;
        if (!added)
            continue;
        added->Load(name, true);
        added->SetStartPosition(0, 0, 0);
        added->SetEndPosition(0, 0, 0);
    }
}

void CGameData::ShowCompletionEffect()
{
    if (effects.completionRequest == 0)
        return;
    // Cleared first, so one request shows the effect once.
    effects.completionRequest = 0;
    CEffectMgr& manager = GetEffectMgr();
    if (effects.completion)
        manager.DeleteScriptEffect(effects.completion);
    auto script = std::make_unique<CEffectScript>();
    script->SetSound2D(true);
    script->Load(kCompletionEffect, true);
    const CVector2 point = script->GetScreenPoint();
    // The point (400, 300) becomes (800, 600) on a 1600 x 1200 screen.
    script->SetScreenPoint({point.x * kLayoutWidthScale * static_cast<float>(BaseGraphicsLayer::GetScreenWidth()),
                            point.y * kLayoutHeightScale * static_cast<float>(BaseGraphicsLayer::GetScreenHeight())});
    effects.completion = manager.AddScriptEffect(std::move(script));
}

void CGameData::DrawClassUpgradeStats(IDirect3DDevice8* device)
{
    if (!effects.classUpgrade || GetEffectMgr().IsScriptEffectGone(effects.classUpgrade))
        return;
    const auto width = static_cast<float>(BaseGraphicsLayer::GetScreenWidth());
    const auto height = static_cast<float>(BaseGraphicsLayer::GetScreenHeight());
    const std::array<int32_t, 7> now = UpgradeFigures(status.character);
    const std::array<int32_t, 7> before = UpgradeFigures(effects.beforeClassUpgrade);
    for (size_t i = 0; i < now.size(); ++i)
    {
        // On a screen 600 high, the five attributes start at about 264 and stand 28 apart; the
        // last two follow at about 412 and 436.
        const float y = i < 5 ? 0.44f * height + static_cast<float>(i) * 0.046666667f * height
                              : 0.48666668f * height + static_cast<float>(i) * 0.04f * height;
        DrawNumberSprite(device, static_cast<int16_t>(kStatsColumn * width), static_cast<int16_t>(y),
                         static_cast<uint32_t>(effects.fade), now[i] > before[i] ? kRisenLine : 0, now[i], kStatsScale);
    }
}
