#pragma once

// The full-screen pictures of the splash, the login, the nation choice and the loading screen: nine interface images
// laid out as a 4 x 3 grid of 256-pixel tiles whose right column is 32 pixels wide and whose bottom row 88 high.

#include "client/engine/graphics/format/TextureData.h"
#include "client/gui/core/GUITypes.h"
#include "client/gui/image/GUIImage.h"

constexpr int kScreenPictureWidth = 800;
constexpr int kScreenPictureHeight = 600;

struct ScreenPiece
{
    /// Counted from the picture's first image.
    int image;
    SheetRect source;
    GUIPoint at;
};

// Image 3 is a 96-pixel strip with the right-hand column of all three rows; image 7 holds two bands of the bottom row
// one above the other.
inline constexpr ScreenPiece kScreenPieces[] = {
    {0, {0, 0, 256, 256}, {0, 0}},      {1, {0, 0, 256, 256}, {256, 0}},   {2, {0, 0, 256, 256}, {512, 0}},
    {3, {0, 0, 32, 256}, {768, 0}},     {4, {0, 0, 256, 256}, {0, 256}},   {5, {0, 0, 256, 256}, {256, 256}},
    {6, {0, 0, 256, 256}, {512, 256}},  {3, {32, 0, 64, 256}, {768, 256}}, {7, {0, 0, 256, 88}, {0, 512}},
    {7, {0, 88, 256, 176}, {256, 512}}, {8, {0, 0, 256, 88}, {512, 512}},  {3, {64, 0, 96, 88}, {768, 512}},
};

/// A screen picture is drawn only at its own size, so its tiles are made without the smaller levels that a reduced
/// drawing would sample: each level is one more lock of the texture, which waits for the device.
inline constexpr MipLevels kScreenPictureLevels = MipLevels::One;

/// The picture from the interface image list, on a ground of 0x000000FF.
CGUIImage ComposeScreenPicture(int firstImage);

/// Where an 800 x 600 picture lies centred on the display.
GUIPoint ScreenPicturePlace();
