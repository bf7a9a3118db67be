#pragma once

// The status page of the character information window: identity, experience, attributes and combat values, rewritten
// from the player's status every frame in which the page shows. A text that has not changed costs only a comparison,
// and a tooltip is replaced only when its text changes.

#include "client/gui/window/DialogPage.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

/// An experience figure as the page shows it: at most eight digits and a unit.
struct ScaledExperience
{
    int32_t value = 0;
    const char* unit = "";

    bool operator==(const ScaledExperience&) const = default;
};

/// Each figure is scaled by itself; a negative one or one above 10^15 shows its low 32 bits.
ScaledExperience ScaleExperience(int64_t experience);

class CStatusInfoPanel : public CDialogPage
{
public:
    static constexpr int kPage = 1;

    enum Control
    {
        Name = 1,
        Nation,
        Guild,
        GuildMark,
        Class,
        Level,
        Experience,
        Fame,
        Mileage,
        Unused,
        FirstAttribute, ///< STR, DEX, CON, INT, WIS.
        Damage = FirstAttribute + 5,
        Armor,
        ArmorRate,
        HitPoints,
        MaxHitPoints,
        Mana,
        MaxMana,
        FreePoints,
        HitRate,
        Evade,
        MagicPower,
        Critical,
        Block,
        MagicResist,
        Ranking,
        StatusBar,
        EffectWindow,
        FirstRaise, ///< STR, DEX, CON, INT, WIS.
    };

    explicit CStatusInfoPanel(CGUIDialog& window);
    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    void Update() override;
    void OnControl(int id, const ControlEvent& event) override;

private:
    enum TooltipSlot
    {
        NationTip,
        HitRateTip,
        EvadeTip,
        BlockTip,
        CriticalTip,
        MagicResistTip,
        kTooltipSlots,
    };

    void SetValue(int id, std::string_view text, uint32_t colour = 0xFFFFFFFF);
    /// Formats into the page's work text and shows it.
    template <class... Args>
    void FormatValue(int id, uint32_t colour, std::string_view format, const Args&... args);
    template <class... Args>
    void FormatTooltip(TooltipSlot slot, int control, int tooltipId, int text, const Args&... args);
    void SetTooltip(TooltipSlot slot, int control, int tooltipId, std::string_view text);
    void UpdateGuild(uint32_t guildId);
    void UpdateNation(uint8_t nation);
    void UpdatePair(int first, int second, int y, uint32_t current, uint32_t maximum, uint32_t colour);

    std::string m_work;
    std::string m_second;
    std::array<std::string, kTooltipSlots> m_tooltips;
};
