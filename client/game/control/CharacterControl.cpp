/*
 * Routes whatever depends on what the player controls to one of six modules, chosen by a stored
 * mode number. `SetControlMode` stores that number, and the camera, attack and effect calls then
 * switch on it, so a mode without a module turns them into no-ops. Moves and attacks leave through
 * callbacks looked up at each call, and the duel targets sit in a pending and an active map.
 * Construction comes first and `Init` afterwards, because `Init` registers the frame timers. A
 * file-level pointer gives the rest of the program access to the installed object without owning
 * it.
 */
#include "client/game/control/CharacterControl.h"

#include "client/game/control/ControlCallbacks.h"
#include "client/game/control/GameEffectScriptHost.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CreatureManager.h"
#include "common/base/Clock.h"
#include "common/base/FrameTimers.h"

#include <cassert>
#include <cstring>

namespace
{
// Ticks per second: 200 is a tick every 5 ms, 4 is one every 250 ms.
constexpr float kControlTicksPerSecond = 200;
constexpr float kSendTicksPerSecond = 4;
constexpr float kCursorCameraTicksPerSecond = 100;
constexpr float kCameraTicksPerSecond = 30;

CCharacterControl* g_control = nullptr;
} // namespace

// Members initialise in the order of their declaration, so `m_mode` is set after the modules are
// built. A module's constructor receives `*this` half built and must not ask it for the mode or
// for a module declared later.
CCharacterControl::CCharacterControl()
    : lastSlideStepTime(TickCount()), m_effectScriptHost(std::make_unique<CGameEffectScriptHost>()),
      m_player(std::make_unique<CPlayerControl>(*this)),
      m_shortSiegeWeapon(std::make_unique<CShortSiegeWeaponControl>(*this)),
      m_longSiegeWeapon(std::make_unique<CLongSiegeWeaponControl>(*this)),
      m_shortCastleWeapon(std::make_unique<CShortCastleWeaponControl>(*this)),
      m_longCastleWeapon(std::make_unique<CLongCastleWeaponControl>(*this)),
      m_dropShip(std::make_unique<CDropShipControl>(*this))
{
    SetEffectScriptHost(m_effectScriptHost.get());
}

CCharacterControl::~CCharacterControl()
{
    // The creatures go first, while the modules and the effect host still exist for anything their
    // removal reaches.
    GetCreatureMgr().RemoveAll();
    // Uninstalls the host only if it is still this object's own; one that was installed later
    // stays in place.
    if (&GetEffectScriptHost() == m_effectScriptHost.get())
        SetEffectScriptHost(nullptr);
    // Reverse order of construction, so the player module, built first, outlives the vehicles.
    m_dropShip.reset();
    m_longCastleWeapon.reset();
    m_shortCastleWeapon.reset();
    m_longSiegeWeapon.reset();
    m_shortSiegeWeapon.reset();
    m_player.reset();
}

void CCharacterControl::Init()
{
    m_controlTimer = AddFrameTimer(kControlTicksPerSecond);
    m_sendTimer = AddFrameTimer(kSendTicksPerSecond);
    // `useCursor` is read here once; changing it later does not alter the timer's rate. The camera
    // gets the rate along with the timer, and both must agree.
    const float cameraRate = useCursor ? kCursorCameraTicksPerSecond : kCameraTicksPerSecond;
    SetCameraTimer(AddFrameTimer(cameraRate), cameraRate);
}

void CCharacterControl::SetControlMode(uint32_t mode)
{
    // Stored before `Enter`, so a module that asks for the mode while entering already sees its
    // own.
    m_mode = mode;
    switch (mode)
    {
    case kPlayerMode:
        return m_player->Enter();
    case kLongSiegeWeaponMode:
        return m_longSiegeWeapon->Enter();
    case kShortSiegeWeaponMode:
        return m_shortSiegeWeapon->Enter();
    case kLongCastleWeaponMode:
        return m_longCastleWeapon->Enter();
    case kShortCastleWeaponMode:
        return m_shortCastleWeapon->Enter();
    case kDropShipMode:
        return m_dropShip->Enter();
    default:
        return;
    }
}

void CCharacterControl::UpdateCamera(int32_t dx, int32_t dy, int32_t wheel)
{
    switch (m_mode)
    {
    case kPlayerMode:
        return m_player->UpdateCamera(dx, dy, wheel);
    // The siege weapons and the drop ship turn with the wheel.
    case kLongSiegeWeaponMode:
        // The wheel takes the place of `dx`, which is dropped: dx 12, dy 3, wheel 120 arrives as
        // (120, 3, 120).
        return m_longSiegeWeapon->UpdateCamera(wheel, dy, wheel);
    case kShortSiegeWeaponMode:
        return m_shortSiegeWeapon->UpdateCamera(wheel, dy, wheel);
    case kLongCastleWeaponMode:
        return m_longCastleWeapon->UpdateCamera(dx, dy, wheel);
    case kShortCastleWeaponMode:
        return m_shortCastleWeapon->UpdateCamera(dx, dy, wheel);
    case kDropShipMode:
        return m_dropShip->UpdateCamera(wheel, dy, wheel);
    default:
        return;
    }
}

bool CCharacterControl::ResolveAttack(uint16_t attackWord, uint8_t grade, uint8_t chargeLevel, uint8_t level,
                                      float yawOffset, float strength, bool useArea, bool skipProtected)
{
    switch (m_mode)
    {
    case kPlayerMode:
        return m_player->ResolveAttack(attackWord, grade, chargeLevel, level, yawOffset, strength, useArea,
                                       skipProtected);
    case kLongSiegeWeaponMode:
        return m_longSiegeWeapon->ResolveAttack(attackWord, grade, chargeLevel, level, yawOffset, strength, useArea,
                                                skipProtected);
    case kShortSiegeWeaponMode:
        return m_shortSiegeWeapon->ResolveAttack(attackWord, grade, chargeLevel, level, yawOffset, strength, useArea,
                                                 skipProtected);
    case kLongCastleWeaponMode:
        return m_longCastleWeapon->ResolveAttack(attackWord, grade, chargeLevel, level, yawOffset, strength, useArea,
                                                 skipProtected);
    case kShortCastleWeaponMode:
        return m_shortCastleWeapon->ResolveAttack(attackWord, grade, chargeLevel, level, yawOffset, strength, useArea,
                                                  skipProtected);
    case kDropShipMode:
        return m_dropShip->ResolveAttack(attackWord, grade, chargeLevel, level, yawOffset, strength, useArea,
                                         skipProtected);
    default:
        // No module means that nothing was sent.
        return false;
    }
}

bool CCharacterControl::PlayAttackEffect(int32_t targetId, uint32_t skillWord, int32_t grade, int32_t chargeLevel,
                                         int32_t level, bool skipProtectedPlayers, bool includeDead)
{
    // Generic, because the modules have different types; one argument list then serves them all.
    const auto play = [&](auto& module) {
        module.PlayAttackEffect(targetId, skillWord, grade, chargeLevel, level, skipProtectedPlayers, includeDead);
    };
    switch (m_mode)
    {
    case kPlayerMode:
        play(*m_player);
        break;
    case kLongSiegeWeaponMode:
        play(*m_longSiegeWeapon);
        break;
    case kShortSiegeWeaponMode:
        play(*m_shortSiegeWeapon);
        break;
    case kLongCastleWeaponMode:
        play(*m_longCastleWeapon);
        break;
    case kShortCastleWeaponMode:
        play(*m_shortCastleWeapon);
        break;
    case kDropShipMode:
        play(*m_dropShip);
        break;
    default:
        break;
    }
    return true;
}

TAVCreature* CCharacterControl::CreateSiegeObject(int32_t id, const char* name, float x, float y, float z,
                                                  float direction, const char* kindName)
{
    struct Kind
    {
        const char* name;
        CVehicleControl* module;
    };
    // Built at each call because it holds this object's module pointers. Names must match exactly,
    // including case and the spelling of the first entry.
    const Kind kinds[] = {
        {"LongSeigeWeapon", m_longSiegeWeapon.get()},
        {"ShortSiegeWeapon", m_shortSiegeWeapon.get()},
        {"LongCastleWeapon", m_longCastleWeapon.get()},
        {"ShortCastleWeapon", m_shortCastleWeapon.get()},
        {"DropShip", m_dropShip.get()},
    };
    for (const Kind& kind : kinds)
        if (kindName && std::strcmp(kindName, kind.name) == 0)
            return kind.module->Create(id, name, x, y, z, direction);
    return nullptr;
}

void CCharacterControl::ForgetVehicle(const TAVCreature* vehicle)
{
    // The casts give the list a single element type. Pointers are only compared, never followed,
    // and the loop does not stop at the first match.
    for (CVehicleControl* module :
         {static_cast<CVehicleControl*>(m_longSiegeWeapon.get()),
          static_cast<CVehicleControl*>(m_shortSiegeWeapon.get()),
          static_cast<CVehicleControl*>(m_longCastleWeapon.get()),
          static_cast<CVehicleControl*>(m_shortCastleWeapon.get()), static_cast<CVehicleControl*>(m_dropShip.get())})
    {
        if (module->vehicle == vehicle)
            module->vehicle = nullptr;
    }
}

int CCharacterControl::SendMove(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3& position)
{
    const auto send = GetControlCallbacks().SendOwnMove;
    return send ? send(upperAction, lowerAction, direction, &position) : 0;
}

int CCharacterControl::SendAttack(const CVector3& position, float direction, const AttackRecord& attack,
                                  std::span<const int32_t> targets)
{
    const auto send = GetControlCallbacks().SendOwnAttack;
    if (!send)
        return 0;
    OwnAttack own{.attackerPosition = position, .direction = direction, .attack = attack};
    // Clamped to the capacity of the record before narrowing: with room for ten, twelve targets
    // send the first ten. An empty list still sends, with a count of 0.
    own.targets.count = static_cast<uint8_t>(std::min(targets.size(), own.targets.ids.size()));
    std::transform(targets.begin(), targets.begin() + own.targets.count, own.targets.ids.begin(),
                   [](int32_t id) { return static_cast<CreatureId>(id); });
    return send(own);
}

// Leaves the last attack, interaction and hover targets and the destination as they are; only the
// flags and targets that keep an order running are reset.
int CCharacterControl::ClearTarget()
{
    if (const auto setWorldInput = GetControlCallbacks().SetWorldInputFlag)
        setWorldInput(0);
    orders.follow = false;
    orders.followTarget = kNoCreature;
    orders.keepAttacking = false;
    orders.keptAttackTarget = kNoCreature;
    orders.moving = false;
    orders.attacking = false;
    orders.holdToRunCountdown = 0;
    return -1;
}

void CCharacterControl::StandStill()
{
    ClearTarget();
    // These two orders live in the player module, where `ClearTarget` does not reach them.
    m_player->interactionOrder = false;
    m_player->skillOrder = false;
}

void CCharacterControl::AddDuelTarget(int32_t id, uint8_t flags)
{
    // A new id starts at 0 and flags accumulate: adding 1 and then 2 leaves 3.
    m_pendingDuels[id] |= flags;
}

void CCharacterControl::CommitDuelTargets()
{
    // Replaces the active map as a whole, so an active id that is not pending disappears. The
    // pending map keeps its entries until `ClearDuelTargets`.
    m_activeDuels = m_pendingDuels;
}

uint8_t CCharacterControl::GetDuelFlags(int32_t id) const
{
    // `find` rather than `[]`, which would insert an entry for every creature asked about.
    const auto found = m_activeDuels.find(id);
    return found == m_activeDuels.end() ? 0 : found->second;
}

void CCharacterControl::RemoveDuelTarget(int32_t id)
{
    // Touches the active map only; an unknown id is ignored.
    m_activeDuels.erase(id);
}

void CCharacterControl::ClearDuelTargets()
{
    m_pendingDuels.clear();
    m_activeDuels.clear();
}

CCharacterControl& GetCharacterControl()
{
    // Checked only in builds with assertions. Code that may run with no control installed uses
    // `FindCharacterControl` and tests for null.
    assert(g_control && "the character control is installed at start-up");
    return *g_control;
}

CCharacterControl* FindCharacterControl()
{
    return g_control;
}

void SetCharacterControl(CCharacterControl* control)
{
    // The destructor does not reset this pointer, so whoever destroys the installed object passes
    // null or another control here first.
    g_control = control;
}
