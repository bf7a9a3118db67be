#pragma once

// The exports of Glyphkit.dll, which draws multibyte text with Direct3D 8. They are undecorated, cdecl and bound by
// name. One thread only.
//
// Results are kGlyphkitOk or kGlyphkitFailed, except for the two that measure. A null font means the default font.
// Colours are 0x00RRGGBB. A draw that succeeds leaves blending off, the depth test on and linear filters set.

#include "common/platform/Win32.h"

#include <cstdint>

struct IDirect3DDevice8;
class TMFont;
class TD3FontFormatData;

constexpr int kGlyphkitOk = 0;
constexpr int kGlyphkitFailed = 1;

namespace glyphkit
{
extern "C"
{
    /// Borrows the device and makes a default font for the system's language. Without a device only measuring works.
    int InitDeviceObjects(IDirect3DDevice8* device);
    int DeleteDeviceObjects();
    int RestoreDeviceObjects();
    int InvalidateDeviceObjects();
    /// Frees every font. String textures remain the caller's to release.
    int FinalCleanup();

    int CreateFont(TMFont** font, const char* face, int points);
    int ReleaseFont(TMFont* font);

    int DrawText(TMFont* font, int x, int y, const char* text, uint32_t color);
    int DrawAlphaText(TMFont* font, int x, int y, const char* text, int alpha, uint32_t color);
    int DrawTextOutBorder(TMFont* font, int x, int y, const char* text, int alpha, uint32_t color,
                          uint32_t borderColor);

    /// At most 32,640 by 1023 pixels.
    int CreateStringTexture(TD3FontFormatData** string, int width, int height);
    int ReleaseStringTexture(TD3FontFormatData* string);
    /// Also fails, harmlessly, for the text that it has already.
    int SetString(TMFont* font, TD3FontFormatData* string, const char* text);
    int DrawStringImage(TD3FontFormatData* string, int x, int y, uint32_t color);
    int DrawStringAlphaImage(TD3FontFormatData* string, int x, int y, float scaleX, float scaleY, int alpha,
                             uint32_t color);
    int DrawStringBorderImage(TD3FontFormatData* string, int x, int y, float scaleX, float scaleY, int alpha,
                              uint32_t color, uint32_t borderColor);

    int TextWidth(TMFont* font, const char* text);
    int TextHeight(TMFont* font, const char* text);
}
} // namespace glyphkit
