/*
 * Checks which data paths follow the root folder and the texture quality, and which stay as they
 * are.
 */
#include "client/engine/graphics/DataPaths.h"
#include "common/platform/RenderOption.h"

#include <gtest/gtest.h>

TEST(DataPaths, OnlyQualityOneGivesTheFullTextures)
{
    DataPaths& paths = GetDataPaths();
    // A copy, because the paths are one shared object that the test changes and has to put back at
    // its end.
    const DataPaths defaults = paths;
    EXPECT_EQ(defaults.HousePath, "c:\\ZE-Ruvazoz\\Objects\\House\\");

    for (const int quality : {0, 2, 1})
    {
        // Set before the paths are built, since SetDataPaths reads the quality at that moment.
        GetRenderOption().textureQuality = quality;
        SetDataPaths("D:\\Game");
        const std::string textures = quality == 1 ? "Texture" : "LowTexture";
        EXPECT_EQ(paths.EffectTexturePath, "D:\\Game\\" + textures + "\\Effect\\");
        EXPECT_EQ(paths.CharacterTextureTablePath, "D:\\Game\\Character\\Data\\" + textures + "\\texture.ntable");
        EXPECT_EQ(paths.NeoInterfacePath, "D:\\Game\\Texture\\Interface\\NeoInterface");
    }
    EXPECT_EQ(paths.RootPath, "D:\\Game\\");
    EXPECT_EQ(paths.UnShadowWideTexturePath, defaults.UnShadowWideTexturePath);
    paths = defaults;
}
