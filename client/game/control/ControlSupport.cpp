/*
 * Gives the control modules one place to reach the controlled creature, the game data and the
 * callback table, any of which may be absent. The callback wrappers fetch a slot, call it if it is
 * set and otherwise do nothing or return a fixed answer, so callers need no test of their own.
 * Nothing is cached here: each call looks its objects up again. Only CancelCountdowns depends on
 * an inner order, because it compares the counts before and after its resets.
 */
#include "client/game/control/ControlSupport.h"

#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/gui/text/TextTable.h"

#include <memory>

namespace control
{
Controlled GetControlled()
{
    Controlled controlled;
    CCreatureManager& creatures = GetCreatureMgr();
    controlled.creature = creatures.GetControlledCreature();
    // Model and record are both reached through the creature, so without one all three stay null.
    // With a creature, either may still be null; IsComplete tests all three.
    if (!controlled.creature)
        return controlled;
    controlled.model = controlled.creature->GetModel();
    controlled.record = creatures.GetCharDataMgr().GetCharData(controlled.creature->GetId());
    return controlled;
}

TAVCreature* FindCreature(int32_t id)
{
    // -1 stands for no creature and is caught before the cast, which would turn it into the
    // identifier 4294967295.
    return id == -1 ? nullptr : GetCreatureMgr().GetCreature(static_cast<uint32_t>(id));
}

bool HasEnchant(const TAVCreature& creature, uint8_t effect)
{
    const CCreatureEffect* effects = creature.GetEffect();
    return effects && effects->IsEnchantSet(effect);
}

namespace
{
constexpr int kCountStoppedText = 4990;

/// A leave of the world or a delayed use that the player started and that counts its seconds in the chat.
bool IsPlayersCountRunning()
{
    const CGameData* game = FindGameData();
    if (!game)
        return false;
    // The notice and panel counts are not looked at, so stopping only those prints nothing in the
    // chat.
    const GameCountdowns& counts = game->countdowns;
    return counts.logout > 0 || counts.quit > 0 || counts.charSelect > 0 || counts.delayedUse > 0 ||
           counts.delayedUseAlt > 0;
}
} // namespace

void CancelCountdowns()
{
    // The chat said when the count would end; it says too that the count will not.
    const bool counting = IsPlayersCountRunning();
    const ControlCallbacks& callbacks = GetControlCallbacks();
    for (auto start : {callbacks.StartLogoutCountdown, callbacks.StartQuitCountdown, callbacks.StartCharSelectCountdown,
                       callbacks.StartDelayedItemUse, callbacks.StartDelayedItemUseAlt, callbacks.StartNoticeCountdown})
        if (start)
            start(0);
    // Kept out of the list above because this callback takes two arguments.
    if (callbacks.StartAuthorizePanelCountdown)
        callbacks.StartAuthorizePanelCountdown(0, 0);
    // The counts are read again because an empty slot leaves its count running; the line appears
    // only when all five have really stopped.
    if (counting && !IsPlayersCountRunning())
        PrintSystemLine(TableText(kCountStoppedText));
}

void SetWorldInputFlag(int32_t flag)
{
    if (const auto set = GetControlCallbacks().SetWorldInputFlag)
        set(flag);
}

bool GetWorldInputFlag()
{
    const auto get = GetControlCallbacks().GetWorldInputFlag;
    return get && get() != 0;
}

void SetCallbackValue(int32_t value)
{
    if (const auto set = GetControlCallbacks().SetCallbackValue)
        set(value);
}

bool GetKeyedPartyTarget(int32_t& target)
{
    // Reset first, so that without a callback the caller finds -1 and no leftover target.
    target = -1;
    const auto get = GetControlCallbacks().GetKeyedPartyTarget;
    return get && get(&target);
}

bool CanUseSelectedSkill(int32_t mode)
{
    const auto can = GetControlCallbacks().CanUseSelectedSkill;
    return can && can(mode);
}

bool CanAttackWithCurrentWeapon()
{
    const auto can = GetControlCallbacks().CanAttackWithCurrentWeapon;
    return can && can();
}

int32_t GetRelation(int32_t id)
{
    // Without the rules every creature counts as not attackable.
    const auto relation = GetControlCallbacks().GetRelationToOwnCharacter;
    return relation ? relation(id) : 1;
}

CreatureKind GetKind(int32_t id)
{
    // The callback takes precedence; the kind derived from the identifier is only the fallback.
    if (const auto kind = GetControlCallbacks().GetCreatureTypeFromId)
        return static_cast<CreatureKind>(kind(id));
    return GetCreatureTypeFromId(static_cast<uint32_t>(id));
}
bool IsControllable()
{
    const CGameData* data = FindGameData();
    return !data || data->IsControllable() != 0;
}

void ShowInterfaceEffect(bool keyboard)
{
    auto effect = std::make_unique<CEffectScript>();
    if (!effect->Load(keyboard ? "inter_interface-type-keyboard.esf" : "inter_interface-type-mouse.esf"))
        return;
    // A screen effect is placed by its screen point at every frame; a start position would be overwritten.
    effect->SetScreenPoint({static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) * 0.5f,
                            static_cast<float>(BaseGraphicsLayer::GetScreenHeight()) * 0.125f});
    GetEffectMgr().AddScriptEffect(std::move(effect));
}
} // namespace control
