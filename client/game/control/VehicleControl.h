#pragma once

#include "client/engine/character/manager/CharacterEntry.h"
#include "client/game/control/VehicleSteering.h"

#include <cstdint>

class CCharacterControl;
class TAVCreature;

/// What the five vehicle modules share: the owner, the vehicle creature and its body turn, and the start of their
/// camera steps (nothing without the controlled creature or while the camera is locked; the free camera flies).
class CVehicleControl
{
public:
    /// `kindName` is the registry's name of the siege object that `Create` makes.
    CVehicleControl(CCharacterControl& owner, const char* kindName) : m_owner(owner), m_kindName(kindName) {}
    virtual ~CVehicleControl() = default;

    virtual void Enter();
    virtual void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y);
    virtual bool ResolveAttack(uint16_t attackWord, uint8_t grade, uint8_t value, uint8_t level, float yawOffset,
                               float strength, bool useArea, bool skipProtected);
    virtual void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) = 0;
    virtual bool PlayAttackEffect(int32_t targetId, uint32_t skillWord, int32_t value1, int32_t value2, int32_t value3,
                                  bool skipProtectedPlayers, bool includeDead);
    /// A new siege object of the module's kind, which becomes its vehicle; null when the registry refuses it.
    TAVCreature* Create(int32_t id, const char* name, float x, float y, float z, float direction);

    TAVCreature* vehicle = nullptr;
    /// The vehicle model's scene entry, kept while the player steers it.
    CharacterEntry savedEntry;
    /// Degrees.
    float bodyTurn = 0;

protected:
    /// The common start of the camera steps: false when the step ends there.
    bool StartCameraStep(int32_t turn, int32_t tilt);
    /// Orbit or follow around the vehicle at `height`, after the yaw took the body turn's change.
    void FollowVehicle(int32_t tilt, int32_t wheel, bool useWheel, float height);
    /// The vehicle frame of a wheeled siege weapon; the short one's wheels count the faster timer's ticks and it has
    /// no fire rule.
    void DriveOnWheels(WheelSteering& steering, bool worldHasMouse, bool shortWeapon);
    /// The fire rule: true when it acted. `fireKey` is the frame's Space, or a castle weapon's latch.
    bool Fire(TAVCreature& me, bool fireKey, bool loopUpper);

    CCharacterControl& m_owner;
    const char* m_kindName;
    /// The body turn already given to the camera yaw.
    float m_appliedBodyTurn = 0;
};

/// Mode 1.
class CLongSiegeWeaponControl : public CVehicleControl
{
public:
    void Enter() override { steering.speed = 1.0f; }
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    WheelSteering steering;

    explicit CLongSiegeWeaponControl(CCharacterControl& owner) : CVehicleControl(owner, "LongSeigeWeapon") {}
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;
};

/// Mode 2.
class CShortSiegeWeaponControl : public CVehicleControl
{
public:
    void Enter() override { steering.speed = 1.0f; }
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    WheelSteering steering;

    explicit CShortSiegeWeaponControl(CCharacterControl& owner) : CVehicleControl(owner, "ShortSiegeWeapon") {}
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;
};

/// Mode 3.
class CLongCastleWeaponControl : public CVehicleControl
{
public:
    explicit CLongCastleWeaponControl(CCharacterControl& owner, const char* kindName = "LongCastleWeapon")
        : CVehicleControl(owner, kindName)
    {
    }
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;

    /// Set by a left press in the world, cleared when the button comes up.
    bool fireLatch = false;

protected:
    /// The player camera's turn, tilt and look-at rules around the weapon; `wheel` false keeps the second distance at
    /// 20 and the height at 610.
    void CastleCamera(int32_t turn, int32_t tilt, int32_t wheel, bool useWheel);
};

/// Mode 4: mode 3's camera without the wheel.
class CShortCastleWeaponControl : public CLongCastleWeaponControl
{
public:
    explicit CShortCastleWeaponControl(CCharacterControl& owner) : CLongCastleWeaponControl(owner, "ShortCastleWeapon")
    {
    }
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;
};

/// Mode 5.
class CDropShipControl : public CVehicleControl
{
public:
    void Enter() override { steering.speed = 1.0f; }
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    FlightSteering steering;

    explicit CDropShipControl(CCharacterControl& owner) : CVehicleControl(owner, "Dropship") {}
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;
};
