/*
 * Shows six numbers of one battle record on a board over a darkened screen. The constructor
 * prepares the board, the dimming and the ten digit sprites once. Render then works out places and
 * digits from the record on each call, so SetRecord needs no refresh after it.
 */
#include "client/ui/battleground/BGScoreDlg.h"

#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/ui/battleground/BattleArt.h"

namespace
{
using namespace BattleArt;

constexpr uint32_t kDimming = 0x80000000;
constexpr int kHeight = 140;

// Joins the board from a left end, a row of equal middle pieces and a right end. The right end is
// placed from the right edge, so it closes the board whatever the middle pieces add up to.
CGUIImage PaintBoard()
{
    CGUIImage board = CGUIImage::CreateImage(kBoardWidth, kBoardHeight);
    BlitSheet(board, kBoardSheet, kBoardLeft, 0, 0);
    for (int piece = 0; piece < kBoardMiddleCount; ++piece)
        BlitSheet(board, kBoardSheet, kBoardMiddle, kBoardLeft.Width() + piece * kBoardMiddle.Width(), 0);
    BlitSheet(board, kBoardSheet, kBoardRight, kBoardWidth - kBoardRight.Width(), 0);
    return board;
}

// Falls back to 800 by 600 when there is no GUI manager, so that the sizes and places stay usable.
GUISize Screen()
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    return gui ? GUISize{gui->GetScreenWidth(), gui->GetScreenHeight()} : GUISize{800, 600};
}

/// The left edge that the numbers are placed from, half a board left of the centred board.
int NumbersLeft(int screenWidth)
{
    return (screenWidth - kBoardWidth) / 2 - kBoardWidth / 2;
}
} // namespace

CBGScoreDlg::CBGScoreDlg()
{
    const GUISize screen = Screen();
    SetFrameType(0);
    SetSize(kBoardWidth, kHeight);
    // The board is centred; the numbers keep their places from the half-board offset, which puts them on its left.
    SetPosition((screen.width - kBoardWidth) / 2, (screen.height - kHeight) / 2 - 100);
    SetBackgroundSprite(m_sprites.Make(PaintBoard()));
    CGUIImage dimming = CGUIImage::CreateImage(screen.width, screen.height);
    dimming.Fill(kDimming);
    m_dimming = m_sprites.Make(dimming);
    for (int digit = 0; digit < 10; ++digit)
        m_digits[static_cast<size_t>(digit)] = m_sprites.Cut(kDigitSheet, DigitRect(kFontA, digit));
    Show(false);
}

// 987 gives 9, 8, 7. For 1234 the hundreds come to 12, which is no single digit and would overrun
// the ten sprites, so the result is 0, 3, 4.
std::array<int, 3> CBGScoreDlg::Digits(uint32_t value)
{
    const uint32_t hundreds = value / 100;
    return {hundreds > 9 ? 0 : static_cast<int>(hundreds), static_cast<int>(value / 10 % 10),
            static_cast<int>(value % 10)};
}

// On a screen 600 high y is 230, so both scores stand at 130, level with the top of the board, and
// the other four at 180, 230, 284 and 337.
std::array<CBGScoreDlg::Number, 6> CBGScoreDlg::PlaceNumbers(int screenWidth, int screenHeight) const
{
    const int x = NumbersLeft(screenWidth);
    const int y = (screenHeight - kHeight) / 2;
    return {{
        {m_record.scores[0], x + 261, y - 100},
        {m_record.scores[1], x + 371, y - 100},
        {m_record.boardA, x + 261, y - 50},
        {m_record.boardB, x + 261, y},
        {m_record.boardC, x + 261, y + 54},
        {m_record.boardD, x + 261, y + 107},
    }};
}

void CBGScoreDlg::Render(int x, int y)
{
    // Drawn from back to front: the dimming comes first, or it would darken the board and digits
    // too.
    if (m_dimming)
        m_dimming->Draw(0, 0);
    CGUIDialog::Render(x, y);
    const GUISize screen = Screen();
    for (const Number& number : PlaceNumbers(screen.width, screen.height))
    {
        const std::array<int, 3> digits = Digits(number.value);
        // Leading zeros are drawn, so 7 appears as 007. A digit without a sprite leaves a gap and
        // does not shift the others.
        for (size_t place = 0; place < digits.size(); ++place)
            if (CGUISprite* digit = m_digits[static_cast<size_t>(digits[place])])
                digit->Draw(number.x + kDigitWidth * static_cast<int>(place), number.y);
    }
}
