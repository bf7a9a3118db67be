#pragma once

// The party window: one row per member in the world, the own character's on top, each with its number, its name and
// bars for hit points and mana, or a marker for a member elsewhere; the members' status-effect icons stand in a line
// to the right of the window, level with their rows. It reads the party record every frame and sends nothing. It has
// a wide (155) and a compact (109) form.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CGUISprite;

/// One row of the party window: its six backgrounds (states 0 to 2, wide and compact), and what it shows.
struct CPartyMemberPanel
{
    std::array<CGUISprite*, 6> backgrounds{};
    int state = 0;
    std::string name;
    uint32_t nameColour = 0;
};

class CPartyDlg : public CGUIDialog
{
public:
    enum class Control
    {
        FirstRow = 1, ///< The rows are panels 1 to 10; row k's name, bars and marker are 100 + 10 k + 0 to 3.
        WideFrame = 20,
        CompactFrame = 21,
        IconsButton = 273,
        CompactButton = 274,
    };
    enum RowPart
    {
        kName = 0,
        kHitPoints = 1,
        kMana = 2,
        kMarker = 3,
    };

    static constexpr int kRows = 10;
    static constexpr int kWideWidth = 155;
    static constexpr int kCompactWidth = 109;
    static constexpr int kTitleHeight = 14;
    static constexpr int kRowHeight = 20;
    static constexpr int kWideNameWidth = 90;
    static constexpr int kCompactNameWidth = 36;
    static constexpr int kLastEffect = 32;
    static constexpr int kIconStep = 19;

    /// Draws a status effect's icon with its corner at (x, y); false when the effect has no icon.
    using EffectIcons = std::function<bool(int effect, int x, int y)>;

    CPartyDlg();
    ~CPartyDlg() override;

    void Update(bool& handled, bool& over) override;
    void Render(int x, int y) override;

    void ApplyCompactMode();
    void SetCompact(bool compact);
    bool IsCompact() const { return m_compact; }
    bool ShowsIcons() const { return m_icons; }
    void SetEffectIcons(EffectIcons icons) { m_effectIcons = std::move(icons); }

    /// The name as a row shows it: whole when it fits `width` pixels, else cut between characters so that it and
    /// "..." fit. At most the first 15 bytes count.
    static std::string FitName(std::string_view name, int width);

    static int RowId(int row) { return static_cast<int>(Control::FirstRow) + row; }
    static int PartId(int row, RowPart part) { return 100 + 10 * row + part; }
    const CPartyMemberPanel& GetRow(int row) const { return m_rows[static_cast<size_t>(row)]; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void SetState(int row, int state);
    void SetRowText(int row, std::string_view name, uint32_t colour);

    CHudSprites m_sprites;
    std::array<CPartyMemberPanel, kRows> m_rows{};
    CGUISprite* m_wideTitle = nullptr;
    CGUISprite* m_wideBody = nullptr;
    CGUISprite* m_compactTitle = nullptr;
    CGUISprite* m_compactBody = nullptr;
    EffectIcons m_effectIcons;
    bool m_icons = true;
    bool m_compact = false;
};

/// The one party window, or null.
CPartyDlg* GetPartyDlg();
