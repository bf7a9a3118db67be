#pragma once

#include "client/gamedata/slot/SlotItem.h"
#include "client/net/protocol/CampPackets.h"

constexpr uint16_t kCampMaterialId = 7104;
/// The kind of camp that blinks on the maps.
constexpr uint8_t kBlinkingCampKind = 5;

/// One guild camp as the server last described it.
class CCampObject
{
public:
    static constexpr uint8_t kFullIconAlpha = 89;
    static constexpr uint8_t kFullAlertAlpha = 128;

    CCampObject();
    /// Without its material; see SetUpgradeItem.
    explicit CCampObject(const CharCreateCampReply& notice);

    /// Null while the camp has none.
    CSlotItem* GetMaterial() const { return m_material.get(); }
    /// Sets the stock of material. 0 drops an existing stack, but gives a camp without one an empty stack.
    void SetUpgradeItem(uint8_t count);

    /// Starts or ends the alert.
    void StartTimer(bool alert);
    /// Ends an alert that has lasted a minute.
    bool IsTimerRunning();

    // Each fades by one frame's step and starts again after a frame at 0, in which nothing is drawn.
    uint8_t GetIconAlpha() const { return m_iconAlpha; }
    void StepColourA();
    uint8_t GetAlertAlpha() const { return m_alertAlpha; }
    void StepColourB();

    CreatureId creatureId = 0;
    uint32_t id = 0;
    uint32_t guildId = 0; ///< May carry `kGuildPendingFlag`.
    uint32_t hitPoints = 0;
    uint8_t kind = 0; ///< Its stage.
    uint8_t upgradeStep = 0;
    CVector3 position{}; ///< Metres.
    HoldingRights rights{};
    uint8_t iconType = 0; ///< 1 to 3; 0 is not drawn.

private:
    SlotPtr m_material;
    std::optional<uint32_t> m_alertStart;
    uint8_t m_iconAlpha = kFullIconAlpha;
    uint8_t m_alertAlpha = kFullAlertAlpha;
};
