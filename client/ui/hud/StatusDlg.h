#pragma once

// The status bar: level, hit points, mana and experience, and two lines that can be added below it with the damage
// range, armour, hit rate and evasion, each coloured by what status effects do to it.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <cstdint>

struct StatusRecord;

/// The values the bar shows, as the player's status holds them.
struct StatusBarValues
{
    int8_t level = 0;
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
    uint64_t experience = 0;
    uint64_t nextLevelExperience = 0;
    const StatusRecord* effective = nullptr; ///< After status effects.
    const StatusRecord* before = nullptr;    ///< Before them.
};

class CStatusDlg : public CGUIDialog
{
public:
    static constexpr int kBaseHeight = 41;
    static constexpr uint32_t kLowered = 0xFFFF0000;
    static constexpr uint32_t kRaised = 0xFF00FF00;
    static constexpr uint32_t kUnchanged = 0xFFFFFFFF;

    enum class Control
    {
        Close = 0,
        Expand = 1,
        Level = 2,
        HitPointGauge,
        ManaGauge,
        ExperienceGauge,
        HitPoints,
        Mana,
        Panel,
        Damage,
        Armor,
        ExPanel,
        HitRate,
        Evade,
    };

    CStatusDlg(int x, int y, int expansionLevel);
    ~CStatusDlg() override;

    int GetExpansionLevel() const { return m_expansionLevel; }
    void ApplyExpansion();
    /// Shows the values; the per-frame update takes them from the player's status.
    void ShowValues(const StatusBarValues& values);

    void Update(bool& handled, bool& over) override;

    /// The divisor that keeps the experience gauge's numbers within 32 bits.
    static uint64_t ExperienceDivisor(uint64_t nextLevelExperience);
    /// Red when the effect lowers the value, green when it raises it.
    static uint32_t CompareColour(int32_t effective, int32_t before);

protected:
    void OnControl(const ControlEvent& event) override;

private:
    CHudSprites m_sprites;
    int m_expansionLevel = 0;
};

CStatusDlg* GetStatusDlg();
