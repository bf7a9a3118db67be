#include "client/game/process/OverlaySpeech.h"

#include "client/core/ClientApp.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/OverlayLayout.h"
#include "client/game/process/OverlayPainter.h"
#include "client/game/process/OverlayRules.h"
#include "client/game/process/PlatePlacement.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/widgets/GUILabel.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
constexpr int kSpeechWidth = 300;
/// How far above the label point the first line's box begins, and how much lower each next line's begins.
constexpr int kSpeechRise = 50;
constexpr int kSpeechLineStep = 28;
constexpr size_t kSpeechLines = 3;
/// The language whose double-byte texts can hold a backslash as a trail byte.
constexpr int32_t kDoubleByteLanguage = 2;
constexpr UINT kDoubleByteCodePage = 932;

/// The text cut at its backslashes into at most `most` lines.
std::vector<std::string> CutLines(const std::string& text, size_t most)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < most)
    {
        const size_t end = FindLineBreak(text, start);
        lines.push_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
    }
    return lines;
}

/// Where the words' 300-pixel boxes are centred: over the creature, unless that would put part of the widest line
/// past a side of the screen while the creature's label point is on it; then the lines move in together just as far
/// as that line needs, and keep their wrap.
int WordsCentre(const std::vector<std::string>& lines, int x)
{
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, TextPixelWidthTable(line));
    const int half = (std::min(widest, kSpeechWidth) + 1) / 2;
    if (x < 0 || x >= screenWidth || 2 * half > screenWidth)
        return x;
    return std::clamp(x, half, screenWidth - half);
}

} // namespace

size_t FindLineBreak(const std::string& text, size_t start)
{
    const bool doubleByte = FindClientApp() != nullptr && GetClientApp().GetDisplay().language == kDoubleByteLanguage;
    for (size_t at = start; at < text.size(); ++at)
    {
        const auto byte = static_cast<BYTE>(text[at]);
        if (doubleByte && IsDBCSLeadByteEx(kDoubleByteCodePage, byte))
            ++at;
        else if (byte == '\\')
            return at;
    }
    return text.size();
}

void DrawWords(COverlayPainter& painter, TAVCreature& creature, const std::string& words, int anchorX, int y,
               const std::optional<GUIRect>& plate, std::optional<GUIRect>& room)
{
    CGUILabel* labels = creature.GetLabelGroup();
    if (!labels)
        return;
    const std::vector<std::string> lines = CutLines(WrapText(words, kSpeechWidth), kSpeechLines);
    const int x = WordsCentre(lines, anchorX);
    // Each line is centred between its step's top and `base`, the label point or as far above it as the lines rise;
    // the third line's top lies below that, and its box is taken the right way up, about the same middle, since a
    // label's centring reads a box upside down as some 65,000 pixels tall.
    const auto lineBox = [&](size_t i, int centre, int base) {
        const int top = base - kSpeechRise + kSpeechLineStep * static_cast<int>(i);
        return std::array{centre - kSpeechWidth / 2, std::min(top, base), centre + kSpeechWidth / 2,
                          std::max(top, base)};
    };
    // Where the lines' letters stand over the label point.
    std::array<GUIRect, kSpeechLines> placed{};
    std::optional<GUIRect> letters;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto [left, top, right, bottom] = lineBox(i, x, y);
        placed[i] = PlaceLabel(labels[i], lines[i], left, top, right, bottom);
        AddRoom(letters, placed[i]);
    }
    int lift = 0;
    if (letters && plate &&
        Overlaps({letters->left, letters->top, letters->right, letters->bottom + kOverlayGap}, *plate))
        lift = plate->top - kOverlayGap - letters->bottom;
    // A line whose box puts it off the screen takes no room beside the windows.
    std::optional<GUIRect> extent;
    for (size_t i = 0; i < lines.size(); ++i)
        if (placed[i].bottom + lift > 0 && placed[i].top + lift < BaseGraphicsLayer::GetScreenHeight())
            AddRoom(extent, {placed[i].left, placed[i].top + lift, placed[i].right, placed[i].bottom + lift});
    const int shift =
        extent ? ClearOfTopWindows(painter.TopWindows(), 0, extent->left, extent->top, extent->right, extent->bottom)
               : 0;
    for (size_t i = 0; i < kSpeechLines; ++i)
    {
        if (i >= lines.size())
        {
            labels[i].SetText("");
            continue;
        }
        const auto [left, top, right, bottom] = lineBox(i, x + shift, y + lift);
        painter.DrawTextLabel(labels[i], lines[i], left, top, right, bottom, OverlayColour::kWhite, room);
    }
}
