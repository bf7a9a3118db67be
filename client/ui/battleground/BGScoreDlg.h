#pragma once

// The battle-ground score board: the final numbers of the player's own game in large digits over a dimmed screen.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/ui/hud/HudSprites.h"

#include <array>

class CGUISprite;

class CBGScoreDlg : public CGUIDialog
{
public:
    CBGScoreDlg();

    void SetRecord(const BattleResultRecord& record) { m_record = record; }
    const BattleResultRecord& GetRecord() const { return m_record; }

    /// The three digits of a number as the boards draw it: hundreds (0 above 9), tens, units.
    static std::array<int, 3> Digits(uint32_t value);
    struct Number
    {
        uint32_t value;
        int x;
        int y;
    };
    /// The six numbers and their places on the screen, for a screen of that size.
    std::array<Number, 6> PlaceNumbers(int screenWidth, int screenHeight) const;

    void Render(int x, int y) override;
    /// Input passes through the board.
    void Update(bool& /*handled*/, bool& /*over*/) override {}

private:
    CHudSprites m_sprites;
    CGUISprite* m_dimming = nullptr;
    std::array<CGUISprite*, 10> m_digits{};
    BattleResultRecord m_record{};
};
