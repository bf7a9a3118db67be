/*
 * Answers what the player rides and wields, prints system lines, sends the own moves and closes a
 * keyboard frame. The sending functions work from the creature's upper and lower channels: one
 * sends the present state at once, the other waits for the send timer and shifts the position
 * ahead. FinishKeyboardFrame settles running and following for a frame in which nothing else has
 * acted, then stops the creature if it is still idle. The follow order and the world input flag
 * carry over from one frame to the next.
 */
#include "client/game/control/PlayerActions.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/item/Item.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemInfo.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/Format.h"
#include "common/base/FrameTimers.h"

#include <algorithm>

namespace control
{
namespace
{
constexpr int kNotAMount = 70;
constexpr float kPrediction = 0.25f;
constexpr uint8_t kSwimAction = 100;
constexpr size_t kMessageLimit = 256;

bool IsAnyOf(uint32_t action, std::initializer_list<uint32_t> actions)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

bool InRange(uint32_t action, uint32_t first, uint32_t last)
{
    return action >= first && action <= last;
}

/// The lower actions whose move goes out at a tick of the send timer.
bool IsSentAtTick(uint32_t action)
{
    // SendPredictedMove sends nothing for a lower action outside these lists and ranges: 8 goes
    // out, 7 does not.
    return IsAnyOf(action, {0, 1, 4, 5, 6, 8, 9, 10, 21, 25, 26, 34, 35, 36, 38, 40, 41, 42}) ||
           InRange(action, 111, 120) || InRange(action, 151, 165);
}
} // namespace

bool IsRiding()
{
    const CGameData* data = FindGameData();
    if (!data || !data->status.riding || !data->status.GetEquipItem(EquipSlot::kMount))
        return false;
    // The riding flag and a filled mount slot are not enough: an item of this one type in the slot
    // does not count as a mount.
    return static_cast<int>(data->status.GetEquipType(EquipSlot::kMount)) != kNotAMount;
}

bool HasRangedWeapon()
{
    const CGameData* data = FindGameData();
    if (!data)
        return false;
    const int kind = static_cast<int>(data->status.GetWeaponKind());
    return kind == 17 || kind == 18 || kind == 41 || kind == 42;
}

bool CheckRangedRequirement()
{
    // True means that the attack may go on, so a missing requirement, weapon or game data passes.
    const CGameData* data = FindGameData();
    if (!data || !HasRangedWeapon())
        return true;
    // The weapon set is added to the main hand's slot, so the check falls on the weapon of the
    // active set.
    const CSlotItem* weapon = data->status.GetEquipItem(EquipSlot::kMainHand + data->status.weaponSet);
    if (!weapon)
        return true;
    const ItemInfo& info = weapon->GetItem().GetInfo();
    const int kind = static_cast<int>(info.requirementKind);
    // Only the kinds 1 to 5 are compared with a stat; an item with another kind has no requirement
    // to meet here.
    if (kind < 1 || kind > 5)
        return true;
    const int have = data->status.GetCurrentStats().Get(info.requirementKind);
    if (have >= info.requirementValue)
        return true;
    // With 120 required and 100 present the text names 20. The amount is at least 1, as equal
    // values have already passed. Without a chat window the text is dropped, but the answer is
    // still false.
    const int missing = info.requirementValue - have;
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(FormatBounded(kMessageLimit, TableText(NeededAttributeText(info.requirementKind)), missing),
                         GetNetworkData().ownCharacterId, ChatType::kNotice);
    return false;
}

void PrintSystemText(int text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(TableText(text), GetNetworkData().ownCharacterId, ChatType::kNotice);
}

void SendOwnMove(CCharacterControl& control, TAVCreature& own)
{
    control.SendMove(static_cast<uint8_t>(own.channels.upper), static_cast<uint8_t>(own.channels.lower),
                     own.GetDirection(), own.GetPosition());
}

void SendPredictedMove(CCharacterControl& control, TAVCreature& own, const CVector3& forward, const CVector3& side)
{
    // The timer is tested first, so between ticks no move is computed or sent.
    if (GetTimerTicks(control.GetSendTimer()) < 1)
        return;
    const uint32_t lower = own.channels.lower;
    if (!IsSentAtTick(lower))
        return;
    // Speed times a quarter second gives the distance ahead: a run speed of 400 puts the sent
    // position 100 units further on.
    const float run = control.status.runSpeed * kPrediction;
    const float walk = control.status.walkSpeed * kPrediction;
    CVector3 ahead;
    // Each branch pairs lower actions with a direction and a pace: forward at a run, backward at a
    // walk, to either side at a walk. The actions 34 and 35 use the creature's own move vector as
    // it is, without the quarter-second factor.
    if (IsAnyOf(lower, {1, 36, 38}))
        ahead = forward * run;
    else if (IsAnyOf(lower, {4, 40}))
        ahead = forward * -walk;
    else if (lower == 5)
        ahead = side * walk;
    else if (lower == 6)
        ahead = side * -walk;
    else if (lower == 8)
        ahead = forward * walk;
    else if (IsAnyOf(lower, {34, 35}))
        ahead = own.GetMoveVector();

    // In water both sent actions become the swim action. Only these copies change: the creature's
    // channels stay as they are, and the shift above was chosen by the real lower action.
    uint8_t upper = static_cast<uint8_t>(own.channels.upper);
    uint8_t lowerSent = static_cast<uint8_t>(lower);
    if (own.GetModel() &&
        CSceneLayer::GetCharacterContactState(own.GetModel()) == static_cast<int>(ContactState::Water))
        upper = lowerSent = kSwimAction;
    control.SendMove(upper, lowerSent, own.GetDirection(), own.GetPosition() + ahead);
}

void StopFollowing(CCharacterControl& control)
{
    control.orders.follow = false;
    // The target is cleared along with the flag, so no old identifier is left behind.
    control.orders.followTarget = kNoCreature;
}

bool FinishKeyboardFrame(CCharacterControl& control, TAVCreature& me, bool worldHasMouse, bool held, bool triggerHeld,
                         bool acted)
{
    constexpr float kFollowDistance = 700.0f;
    // This does not end the frame. Clearing the flag and the follow order keeps the code below
    // from running or following, while sitting and respawning are still updated if nothing acted.
    if (held || !IsControllable())
    {
        SetWorldInputFlag(0);
        StopFollowing(control);
    }

    const float ticks = GetTimerTicks(control.GetControlTimer());
    if (acted)
    {
        CancelCountdowns();
        SetWorldInputFlag(0);
        StopFollowing(control);
    }
    else
    {
        control.UpdateSitAndRespawn(worldHasMouse);
        if (GetWorldInputFlag())
        {
            me.Move(0, ticks);
            acted = true;
            CancelCountdowns();
        }
        if (control.orders.follow)
        {
            // The target is kept as an identifier and looked up again each frame, so following
            // ends by itself once the creature is no longer found.
            if (TAVCreature* followed = FindCreature(control.orders.followTarget))
            {
                // Only the level distance counts: a target 600 away and 500 higher is within 700,
                // though the straight line is about 781.
                CVector3 toward = followed->GetPosition() - me.GetPosition();
                toward.y = 0;
                // Within the distance the order stays but the creature does not move, so it stops
                // below and sets off again when the target draws away.
                if (toward.Length() > kFollowDistance)
                {
                    control.TurnPlayerToward(toward);
                    me.Move(0, ticks);
                    acted = true;
                }
            }
            else
                StopFollowing(control);
        }
    }

    if (me.motion.casting && !triggerHeld)
        control.aim.release = true;
    // By now `acted` also covers the running and following done above, so a creature just moved is
    // not stopped. A dead one is left alone.
    if (!acted && !me.motion.dead)
        me.Stop();
    if (!IsPlayerInActionMotion())
        SetCallbackValue(0);
    // The answer can be true although the caller passed false, when running or following moved the
    // creature.
    return acted;
}
} // namespace control
