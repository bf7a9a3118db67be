#pragma once

#include "client/engine/character/manager/CharacterEntry.h"
#include "client/game/control/VehicleSteering.h"

#include <cstdint>

#include <initializer_list>
#include <vector>

class CCharacterControl;
class CY3DGeneralChrModel;
class TAVCreature;

/// An attachment of a vehicle model that the module turns: its index, its transform slots and what it does.
struct VehicleAttachment
{
    int index = 0;
    size_t slots = 2;
    bool rolls = false;  ///< Slot 0 turns with the wheel angle.
    bool steers = false; ///< Slot 1 turns with the front steering angle.
    bool body = false;   ///< Slot 0 turns with the rear steering angle, or the drop ship's bank.
};

/// What the five vehicle modules share: the owner, the vehicle creature and its body turn, and the start of their
/// camera steps (nothing without the controlled creature or while the camera is locked; the free camera flies).
class CVehicleControl
{
public:
    /// `kindName` is the registry's name of the siege object that `Create` makes.
    CVehicleControl(CCharacterControl& owner, const char* kindName,
                    std::initializer_list<VehicleAttachment> attachments)
        : m_owner(owner), m_kindName(kindName), m_attachments(attachments)
    {
    }
    virtual ~CVehicleControl() = default;

    /// Without the vehicle's model nothing happens; otherwise the attachments get their transform slots.
    void Enter();
    virtual void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y);
    virtual bool ResolveAttack(uint16_t attackWord, uint8_t grade, uint8_t chargeLevel, uint8_t level, float yawOffset,
                               float strength, bool useArea, bool skipProtected);
    virtual void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) = 0;
    /// The vehicle skill attack: the attack goes out with the targets found, or without any for a skill word with bit
    /// 15 set. Answers whether it was sent.
    bool PlayAttackEffect(int32_t targetId, uint32_t skillWord, int32_t grade, int32_t chargeLevel, int32_t level,
                          bool skipProtectedPlayers, bool includeDead);
    /// A new siege object of the module's kind, which becomes its vehicle; null when the registry refuses it.
    TAVCreature* Create(int32_t id, const char* name, float x, float y, float z, float direction);

    TAVCreature* vehicle = nullptr;
    /// The vehicle model's scene entry, kept while the player steers it.
    CharacterEntry savedEntry;
    /// Degrees.
    float bodyTurn = 0;

    const std::vector<VehicleAttachment>& GetAttachments() const { return m_attachments; }

    /// What the short siege weapon and the drop ship send in place of the skill word.
    static constexpr uint32_t kVehicleSkillWord = 0x9A01;

protected:
    static constexpr int kBody = 0;
    /// What Enter does beyond the attachments, once the model is there.
    virtual void OnEnter() {}
    /// The skill word that the attack sends.
    virtual uint32_t AttackSkillWord(uint32_t given) const { return given; }
    /// Turns the wheels, the steering and the body by the steering's angles.
    void ApplyWheels(CY3DGeneralChrModel& model, const WheelSteering& steering) const;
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
    std::vector<VehicleAttachment> m_attachments;
};

/// Mode 1.
class CLongSiegeWeaponControl : public CVehicleControl
{
public:
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    WheelSteering steering;

    /// The front wheels 25 and 23 roll and steer; the body is attachment 0.
    explicit CLongSiegeWeaponControl(CCharacterControl& owner)
        : CVehicleControl(owner, "LongSeigeWeapon",
                          {{.index = 25, .rolls = true, .steers = true},
                           {.index = 23, .rolls = true, .steers = true},
                           {.index = kBody, .body = true}})
    {
    }
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;

protected:
    void OnEnter() override { steering.speed = 1.0f; }
};

/// Mode 2.
class CShortSiegeWeaponControl : public CVehicleControl
{
public:
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    WheelSteering steering;

    /// Wheels 2, 4 and 6 roll, 2 and 4 also steer; the body is attachment 0.
    explicit CShortSiegeWeaponControl(CCharacterControl& owner)
        : CVehicleControl(owner, "ShortSiegeWeapon",
                          {{.index = 2, .rolls = true, .steers = true},
                           {.index = 4, .rolls = true, .steers = true},
                           {.index = 6, .slots = 1, .rolls = true},
                           {.index = kBody, .body = true}})
    {
    }
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;

protected:
    void OnEnter() override { steering.speed = 1.0f; }
    uint32_t AttackSkillWord(uint32_t /*given*/) const override { return kVehicleSkillWord; }
};

/// Mode 3.
class CLongCastleWeaponControl : public CVehicleControl
{
public:
    /// Attachments 0, 2 and 4; only 0 has transform slots.
    explicit CLongCastleWeaponControl(CCharacterControl& owner, const char* kindName = "LongCastleWeapon")
        : CVehicleControl(owner, kindName, {{.index = kBody}, {.index = 2, .slots = 0}, {.index = 4, .slots = 0}})
    {
    }
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;

    /// Set by a left press in the world, cleared when the button comes up.
    bool fireLatch = false;

protected:
    /// Whether the selected skill may start casting once the trigger allows it.
    virtual bool MayStartSkill(TAVCreature& /*me*/) { return true; }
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

protected:
    bool MayStartSkill(TAVCreature& me) override;
};

/// Mode 5.
class CDropShipControl : public CVehicleControl
{
public:
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y) override;
    FlightSteering steering;

    /// The body, attachment 0, banks.
    explicit CDropShipControl(CCharacterControl& owner)
        : CVehicleControl(owner, "Dropship", {{.index = kBody, .body = true}})
    {
    }
    void UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel) override;

protected:
    void OnEnter() override { steering.speed = 1.0f; }
    uint32_t AttackSkillWord(uint32_t /*given*/) const override { return kVehicleSkillWord; }
};
