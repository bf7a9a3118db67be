#pragma once

// The full-screen pictures (splash, login, nation choice, loading) are 800 x 600 and are stored as nine files: a 4 x 3
// grid of 256-pixel tiles whose right column is 32 pixels wide and whose bottom row 88 high.

#include "client/engine/graphics/format/Image.h"

namespace sample
{
constexpr int kScreenPictureFiles = 9;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

/// The part of the whole picture that goes into one of its files, at the file's own size.
Image CutScreenPicture(const Image& picture, int file);
} // namespace sample
