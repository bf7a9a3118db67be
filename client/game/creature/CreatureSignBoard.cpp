// The stall board drawn over a creature: one or two lines in a frame cut from interface image 63.

#include "client/core/ClientApp.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/SignBoardWidth.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "common/platform/WideText.h"

#include <utility>

namespace
{
constexpr int kFrameImage = 63;
constexpr int kOneLineHeight = 32;
constexpr int kTwoLineHeight = 47;
constexpr int kPointerRoom = 7;
constexpr uint32_t kBoardBackground = 0x80000000;

struct BoardLines
{
    std::string first;
    std::string second;
};

/// The multi-language display value under which board texts are cut as wide characters.
constexpr int32_t kWideSplit = 2;

/// The text up to the first backslash, and what lies between it and the next one.
template <typename Text>
std::pair<Text, Text> SplitAtBackslashes(const Text& text)
{
    const typename Text::value_type separator = '\\';
    const size_t first = text.find(separator);
    if (first == Text::npos)
        return {text, {}};
    const size_t second = text.find(separator, first + 1);
    return {text.substr(0, first), text.substr(first + 1, second == Text::npos ? Text::npos : second - first - 1)};
}

BoardLines SplitLines(const std::string& text)
{
    // The second byte of a double-byte character may look like a backslash; as wide characters it does not.
    const CClientApp* app = FindClientApp();
    if (app && app->GetDisplay().mlSupport == kWideSplit)
    {
        const auto [first, second] = SplitAtBackslashes(ToWide(text));
        return {ToNarrow(first), ToNarrow(second)};
    }
    const auto [first, second] = SplitAtBackslashes(text);
    return {first, second};
}

SheetRect Piece(int x, int top, int right, int bottom)
{
    return {x, top, right, bottom};
}
} // namespace

void TAVCreature::SetSignBoard(const std::string& text, uint8_t skin)
{
    const BoardLines lines = SplitLines(text);
    // A board of one line is as wide as the whole text.
    const int width = lines.second.empty() ? SignBoardWidth(text, {}) : SignBoardWidth(lines.first, lines.second);
    const int height = lines.second.empty() ? kOneLineHeight : kTwoLineHeight;

    CGUIImage image = CGUIImage::CreateImage(width, height + kPointerRoom);
    image.Fill(0);
    image.FillRect(0, 0, width, height, kBoardBackground);
    const CGUIImage& frame = GetImageList().GetImage(kFrameImage);
    const int x = skin == 0 ? 130 : 108;

    image.Blit(Piece(x, 138, x + 7, 151), 0, 0, frame);
    const int columns = width / 10 - 1;
    for (int i = 0; i < columns; ++i)
    {
        const int g = 7 + 10 * i;
        image.Blit(Piece(x + 7, 138, x + 17, 151), g, 0, frame);
        image.Blit(Piece(x + 7, 156, x + 17, 160), g, height - 4, frame);
    }
    image.Blit(Piece(x + 17, 138, x + 22, 151), columns * 10 + 7, 0, frame);
    const int rows = (height - 17) / 5;
    for (int i = 0; i < rows; ++i)
    {
        const int y = 13 + 5 * i;
        image.Blit(Piece(x, 151, x + 7, 156), 0, y, frame);
        image.Blit(Piece(x + 15, 151, x + 22, 156), width - 7, y, frame);
    }
    const int bottomY = rows * 5 + 13;
    image.Blit(Piece(x, 156, x + 7, 160), 0, bottomY, frame);
    image.Blit(Piece(x + 17, 156, x + 22, 160), width - 5, bottomY, frame);
    image.Blit(Piece(x, 160, x + 14, 169), width / 2 - 7, height - 2, frame);

    if (!m_signBoard)
    {
        m_signBoard = std::make_unique<CGUIImageLabel>();
        m_signBoard->SetSize(179, 36);
    }
    else if (CGUISprite* old = m_signBoard->GetSprite())
    {
        m_signBoard->ClearSprite();
        GetSpriteRegistry().Remove(old);
    }
    m_signBoard->SetSprite(GetSpriteRegistry().CreateSprite(image));
}

void TAVCreature::DeleteSignBoard()
{
    if (!m_signBoard)
        return;
    if (CGUISprite* sprite = m_signBoard->GetSprite())
    {
        m_signBoard->ClearSprite();
        GetSpriteRegistry().Remove(sprite);
    }
    m_signBoard.reset();
}
