/*
 * Checks that constructing a CGameProcess loads its interface textures and cuts the right sprites
 * from them. The fixture points the data paths at a sample installation, and the test compares the
 * results with fixed rectangles.
 */
#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/game/process/GameProcess.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"

#include <gtest/gtest.h>

namespace
{
class GameProcessArt : public test::GraphicsTest
{
protected:
    GameProcessArt() { SetDataPaths(test::SampleInstall()); }

    CGameData game;
};

// The icon number only labels a failure; sprites outside the icon table pass 0.
void ExpectRect(const SheetRect& rect, const SheetRect& expected, size_t icon)
{
    EXPECT_EQ(rect.left, expected.left) << icon;
    EXPECT_EQ(rect.top, expected.top) << icon;
    EXPECT_EQ(rect.right, expected.right) << icon;
    EXPECT_EQ(rect.bottom, expected.bottom) << icon;
}

TEST_F(GameProcessArt, LoadsItsSheetsFromTheInterfaceFolderAndLeavesTheFolderAsItWas)
{
    // The constructor has to switch folders to load its sheets, so a made-up name shows whether it
    // puts the old one back.
    SetTextureFolder("elsewhere");
    // A page other than 0 makes the reset by the constructor visible.
    game.input.quickSlotPage = 10;
    const CGameProcess process;
    EXPECT_EQ(GetTextureFolder(), "elsewhere");
    EXPECT_EQ(game.input.quickSlotPage, 0);
    for (const CTexture* texture :
         {&process.art.nameplate, &process.art.popup, &process.art.slot, &process.art.crosshair, &process.art.ranking,
          &process.art.star, &process.art.mercenary})
        EXPECT_NE(texture->GetTexture(), nullptr) << texture->GetName();

    EXPECT_EQ(process.art.nameplateBar.texture, &process.art.crosshair);
    ExpectRect(process.art.nameplateBar.source, {1, 32, 82, 37}, 0);
    ExpectRect(process.art.starSprite.source, {0, 0, 15, 15}, 0);
    ExpectRect(process.art.mercenarySprite.source, {0, 0, 32, 18}, 0);
    // Icons 0-9 take the middle row of the sheet, 10-19 the top one and 20-29 the bottom one.
    const std::pair<size_t, SheetRect> icons[] = {
        {0, {0, 13, 12, 25}}, {9, {117, 13, 129, 25}}, {10, {0, 0, 12, 12}}, {29, {117, 26, 129, 38}}};
    // Cells are 12 wide and 13 apart: icon 29 is column 9 of the bottom row, so it starts at 9 *
    // 13 = 117 and 2 * 13 = 26.
    for (const auto& [icon, rect] : icons)
    {
        ExpectRect(process.art.rankingIcons[icon].source, rect, icon);
        EXPECT_EQ(process.art.rankingIcons[icon].texture, &process.art.ranking);
    }
}
} // namespace
