// The pictures of the world's own panels: the war statues' stages and the smith's and life pictures.

#include "client/ui/largemap/LargeMapArt.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

#include <array>
#include <string>

namespace sample
{
namespace
{
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 83;

/// The ten stages of a statue, in the order in which the panel numbers them: a stone, then each of five stages held by
/// the first side (blue) and the second side (red).
struct StageCell
{
    int left;
    int top;
};
constexpr std::array<StageCell, 10> kStageCells = {{
    {0, 0},
    {60, 0},
    {120, 166},
    {180, 166},
    {0, 166},
    {60, 166},
    {120, 83},
    {180, 83},
    {0, 83},
    {60, 83},
}};

/// The large map's battle-ground marks in the column right of the stages: a calm and an alerting picture for each of
/// the five kinds and states, twice.
void PaintBattleMarks(CCanvas& sheet)
{
    constexpr uint32_t kColours[] = {0xFFC0C0C0u, 0xFF4070E0u, 0xFF4070E0u, 0xFFE04040u, 0xFFE04040u};
    for (int mark = 0; mark < LargeMapArt::kBattleMarkCount; ++mark)
    {
        const SheetRect rect = LargeMapArt::BattleMarkRect(mark);
        const Rect cell{rect.left, rect.top, rect.right, rect.bottom};
        const int pair = mark % 10 / 2;
        const bool alert = mark % 2 == 1;
        if (pair == 2 || pair == 4)
            sheet.Fill(cell.Inset(2), kColours[pair]);
        else
            sheet.Disc(cell.Center(), 4, kColours[pair]);
        if (alert)
            sheet.Ring(cell.Center(), 5, 1.5f, 0xFFFFD020u);
    }
}

Image PaintStatueStages()
{
    CCanvas sheet(256, 256, 0x00000000u);
    for (size_t stage = 0; stage < kStageCells.size(); ++stage)
    {
        const Rect cell = Rect::At(kStageCells[stage].left, kStageCells[stage].top, kCellWidth, kCellHeight);
        const uint32_t side = stage % 2 == 0 ? 0xFF3060D0u : 0xFFD03030u;
        const int height = 20 + 10 * static_cast<int>(stage / 2);
        sheet.RoundedRect(cell.Inset(2), 6, 0xC0202020u)
            .Frame(cell.Inset(2), side, 2, 6)
            .Fill(Rect{cell.left + 22, cell.bottom - 8 - height, cell.right - 22, cell.bottom - 8}, 0xFFB0A890u)
            .Disc({cell.Center().x, static_cast<float>(cell.bottom - 12 - height)}, 9, 0xFFB0A890u)
            .Text(cell.left + 6, cell.top + 6, std::to_string(stage), side);
    }
    PaintBattleMarks(sheet);
    return sheet.GetImage();
}

Image PaintEmblem(uint32_t colour, std::string_view label)
{
    CCanvas sheet(64, 64, 0x00000000u);
    sheet.Disc({32, 32}, 28, colour)
        .Ring({32, 32}, 28, 3, 0xFFF0E0B0u)
        .CenteredText(sheet.Bounds(), label, 0xFFFFFFFFu);
    return sheet.GetImage();
}

const Recipe kWorldPanelArt([](CInstall& install) {
    WriteTexture(install, "Interface\\stone.dds", PaintStatueStages(), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\bsmith01.dds", PaintEmblem(0xFF705030u, "SMITH"), PixelFormat::A8R8G8B8,
                 MipLevels::One);
    WriteTexture(install, "Interface\\LifeExt.dds", PaintEmblem(0xFF308040u, "LIFE"), PixelFormat::A8R8G8B8,
                 MipLevels::One);
});
} // namespace
} // namespace sample
