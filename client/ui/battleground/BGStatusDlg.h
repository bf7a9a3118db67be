#pragma once

// The battle-ground status bar: the two sides' scores and the minutes left, whose digits roll into place when they
// change. It also switches to the five-minute music and starts the duel effect on the arrival in the battle zone.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>

class CEffectScript;
class CGUISprite;

class CBGStatusDlg : public CGUIDialog
{
public:
    struct Status
    {
        uint8_t roomMode = 0;
        uint8_t minutesLeft = 0;
        uint16_t modeValue = 0;
        uint8_t firstValue = 0;
        uint8_t secondValue = 0;
        uint16_t firstScore = 0;
        uint16_t secondScore = 0;
    };
    static constexpr size_t kDigitCount = 8;
    static constexpr size_t kHistoryLength = 8;
    using History = std::array<int, kHistoryLength>;

    /// One strip of a rolled digit: the strip of that digit's glyph, drawn that far below the number's top.
    struct Strip
    {
        int digit;
        int strip;
        int offset;
        bool operator==(const Strip&) const = default;
    };

    CBGStatusDlg();
    ~CBGStatusDlg() override;

    void SetStatus(const Status& status);
    const Status& GetStatus() const { return m_status; }
    /// First score's three digits, the minutes' two, the second score's three.
    const std::array<int, kDigitCount>& GetDigits() const { return m_digits; }
    const History& GetHistory(size_t digit) const { return m_histories.at(digit); }

    /// Where each of a digit's eight strips comes from, newest entry first.
    static std::array<Strip, kHistoryLength> PlaceStrips(const History& history);
    /// The duel effect of the arrival, started anew.
    static void PlayDuelEffect();

    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    /// Input passes through the bar.
    void Update(bool& /*handled*/, bool& /*over*/) override {}

private:
    CHudSprites m_sprites;
    CGUISprite* m_sheet = nullptr;
    std::array<int, kDigitCount> m_digits{};
    std::array<History, kDigitCount> m_histories{};
    Status m_status{};
};
