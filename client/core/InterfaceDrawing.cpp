/*
 * Draws the software cursor, stack counts and number sprites as textured quads on the screen, and
 * plays the click sound. The three drawing methods share one path: fetch the sheet, which is
 * loaded on first use and then kept in the game data, open a state scope, bind the sheet, and cut
 * cells out of it by pixel position. The scope has to live until the last quad is drawn, since its
 * end brings the earlier device states back. A missing device or texture makes a draw do nothing.
 */
#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/sound/Sound.h"
#include "client/engine/sound/SoundMgr.h"
#include "common/base/Format.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// Goes into both depth fields of all four corners, so a quad lies flat to the screen.
constexpr float kDepth = 0.1f;
/// Texture coordinates move this far into a cell on each side.
constexpr float kInset = 0.0005f;
constexpr const char* kClickSound = "%s\\Sound\\Interface\\click.mnd";
constexpr size_t kClickSoundBuffers = 5;

// The size is that of the sheet in pixels. It turns pixel positions into texture coordinates and
// is not read from the file, so a sheet of another size needs new numbers here.
struct TextureFile
{
    const char* name;
    float width;
    float height;
};
// Indexed by the value of InterfaceTexture, so the order has to match that enumeration.
constexpr std::array<TextureFile, kInterfaceTextureCount> kTextureFiles{{
    {"num.dds", 256, 256},
    {"num_stack.dds", 128, 16},
    {"cursor.dds", 256, 32},
}};

constexpr float kCursorSize = 32;
constexpr float kStackDigitWidth = 9;
constexpr float kStackDigitHeight = 11;
// One less than the digit width, so neighbouring digits overlap by a pixel.
constexpr float kStackDigitAdvance = 8;
// Half a pixel down a sheet 16 pixels high: 0.5 / 16. The bottom is 11.5 / 16, which leaves
// exactly the 11 pixels of a digit between them.
constexpr float kStackTop = 0.03125f;
constexpr float kStackBottom = 0.71875f;
constexpr float kNumberWidth = 21;
constexpr float kNumberHeight = 23;

/// The quads run counter-clockwise on the screen, so culling is off while they draw.
constexpr RenderState kBlended[] = {{D3DRS_ALPHABLENDENABLE, TRUE},
                                    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                    {D3DRS_CULLMODE, D3DCULL_NONE}};
// Texture and vertex colour are multiplied, in colour as in alpha. A white vertex therefore leaves
// the picture's colours alone, and its alpha fades the whole quad. Stage 1 is switched off so that
// nothing is blended on top.
constexpr StageState kTextureTimesDiffuse[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE}, {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
};

// An alpha of 128 gives 0x80FFFFFF: half faded, with no tint.
D3DCOLOR WhiteWithAlpha(uint8_t alpha)
{
    return static_cast<D3DCOLOR>(alpha) << 24 | 0xFFFFFF;
}

/// The four corners as a strip: left top, left bottom, right top, right bottom.
void DrawQuad(IDirect3DDevice8* device, float left, float top, float right, float bottom, D3DCOLOR diffuse, float u0,
              float v0, float u1, float v1)
{
    const std::array<LitScreenVertex, 4> quad{{
        {left, top, kDepth, kDepth, diffuse, 0, u0, v0},
        {left, bottom, kDepth, kDepth, diffuse, 0, u0, v1},
        {right, top, kDepth, kDepth, diffuse, 0, u1, v0},
        {right, bottom, kDepth, kDepth, diffuse, 0, u1, v1},
    }};
    device->SetVertexShader(0);
    device->SetVertexShader(LitScreenVertex::kFvf);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(LitScreenVertex));
}

/// Sets up the device for one textured draw; the earlier states come back with the scope.
void BindTexture(IDirect3DDevice8* device, CStateScope& states, const CTexture* texture)
{
    states.SetRenderStates(kBlended);
    states.SetStageStates(kTextureTimesDiffuse);
    device->SetTexture(1, nullptr);
    device->SetTexture(0, texture ? texture->GetTexture() : nullptr);
}

// Drops the sign, so the text holds digits only and the callers can use digit - '0' as a cell
// number from 0 to 9. The value is widened first because the smallest int has no positive
// counterpart in int: -2147483648 gives "2147483648".
std::string DigitsOf(int number)
{
    return std::to_string(std::llabs(static_cast<long long>(number)));
}
} // namespace

// Null tells the drawing methods to skip their work. The entry for a failed load stays in the
// array, so later calls return null without trying the disk again.
CTexture* CGameData::GetInterfaceTexture(InterfaceTexture which)
{
    std::unique_ptr<CTexture>& texture = m_interfaceTextures[static_cast<size_t>(which)];
    if (!texture)
    {
        // Loaded once: a missing file is reported when it is asked for, not on every frame after.
        texture = std::make_unique<CTexture>();
        // The loader's folder is shared by other loads. It is copied here, changed for this one
        // file and then put back, or later textures would be looked for in the interface folder.
        const std::string folder = GetTextureFolder();
        SetTextureFolder(GetDataPaths().InterfaceTexturePath);
        texture->Load(kTextureFiles[static_cast<size_t>(which)].name);
        SetTextureFolder(folder);
    }
    return texture->GetTexture() ? texture.get() : nullptr;
}

// The kind counts cells of 32 pixels from the left, and the 256-pixel sheet has room for kinds 0
// to 7. Kind 2 starts at pixel 64, so it reads from 64 / 256 + 0.0005 to 96 / 256 - 0.0005.
void CGameData::DrawSoftwareCursor(IDirect3DDevice8* device, int16_t x, int16_t y, int kind, uint8_t alpha)
{
    const CTexture* texture = GetInterfaceTexture(InterfaceTexture::Cursor);
    if (!device || !texture)
        return;
    const TextureFile& file = kTextureFiles[static_cast<size_t>(InterfaceTexture::Cursor)];
    const float cell = kCursorSize * static_cast<float>(kind);
    CStateScope states(device);
    BindTexture(device, states, texture);
    // Direct3D 8 places pixel centres on whole coordinates, so the half-pixel shift lines texels
    // up with pixels and keeps the picture sharp.
    const float left = x - 0.5f;
    const float top = y - 0.5f;
    DrawQuad(device, left, top, left + kCursorSize, top + kCursorSize, WhiteWithAlpha(alpha),
             cell / file.width + kInset, kInset, (cell + kCursorSize) / file.width - kInset,
             kCursorSize / file.height - kInset);
}

void CGameData::DrawStackCount(IDirect3DDevice8* device, int16_t x, int16_t y, int number)
{
    const CTexture* texture = GetInterfaceTexture(InterfaceTexture::StackNumbers);
    if (!device || !texture)
        return;
    const std::string digits = DigitsOf(number);
    const TextureFile& file = kTextureFiles[static_cast<size_t>(InterfaceTexture::StackNumbers)];
    CStateScope states(device);
    BindTexture(device, states, texture);
    // Half a digit's width for each digit puts the number around x. Three digits start at x -
    // 13.5, and as they stand 8 apart, the last one ends at x + 11.5.
    float left = x - 4.5f * static_cast<float>(digits.size());
    for (const char digit : digits)
    {
        // Digit 3 has its cell at 27 and is read from 27.5 to 36.5, nine pixels across, with the
        // same half-pixel shift as in the vertical direction.
        const float cell = kStackDigitWidth * static_cast<float>(digit - '0');
        DrawQuad(device, left, y, left + kStackDigitWidth, y + kStackDigitHeight, 0xFFFFFFFF,
                 (cell + 0.5f) / file.width, kStackTop, (cell + 9.5f) / file.width, kStackBottom);
        left += kStackDigitAdvance;
    }
}

void CGameData::DrawNumberSprite(IDirect3DDevice8* device, int16_t x, int16_t y, uint32_t colour, int line, int number,
                                 float scale)
{
    const CTexture* texture = GetInterfaceTexture(InterfaceTexture::Numbers);
    if (!device || !texture)
        return;
    const std::string digits = DigitsOf(number);
    const TextureFile& file = kTextureFiles[static_cast<size_t>(InterfaceTexture::Numbers)];
    const float width = kNumberWidth * scale;
    const float height = kNumberHeight * scale;
    // Scaling grows the digits equally up and down: at scale 2 the height is 46 and the top moves
    // up by 11.5, so the middle stays where it is at scale 1.
    const float top = y - (height - kNumberHeight) / 2;
    const float v0 = kNumberHeight * static_cast<float>(line) / file.height + kInset;
    const float v1 = kNumberHeight * static_cast<float>(line + 1) / file.height - kInset;
    CStateScope states(device);
    BindTexture(device, states, texture);
    // The whole run is centred on x, with the digits side by side at their scaled width.
    float left = x - static_cast<float>(digits.size()) * width / 2;
    for (const char digit : digits)
    {
        const float cell = kNumberWidth * static_cast<float>(digit - '0');
        // Only the lowest byte of colour matters, and it serves as the alpha. The visible colours
        // come from the chosen row of the sheet.
        DrawQuad(device, left, top, left + width, top + height, WhiteWithAlpha(static_cast<uint8_t>(colour & 0xFF)),
                 cell / file.width + kInset, v0, (cell + kNumberWidth) / file.width - kInset, v1);
        left += width;
    }
}

void CGameData::PlayClickSound()
{
    const std::string path = Format(kClickSound, GetDataPaths().InstallFolder);
    if (CSound* sound = CSoundMgr::GetInstance().GetSound(path, kClickSoundBuffers))
        sound->Play();
}
