/*
 * Keeps the one binding to the font library and wraps its calls for the GUI. `Create` loads the
 * library and points the GUI's measuring hooks at the free functions below, which answer 0 while
 * there is no manager. `InitDevice` then hands over the device. After drawing or measuring, the
 * client's blend and stage states are set again, since callers rely on them.
 */
#include "client/gui/text/FontManager.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/format/TextMetrics.h"
#include "common/base/Format.h"
#include "common/platform/SystemBox.h"

#include <array>

namespace
{
std::optional<CFontManager> g_manager;

// Blending stays enabled, but ONE and ZERO give source × 1 + target × 0, so pixels simply replace
// what is there until other factors are set.
constexpr RenderState kClientStates[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
};
// The colour is modulated with the texture, while the alpha is the diffuse one alone; ALPHAARG2
// has no effect under SELECTARG1.
constexpr StageState kClientStage[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
    {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}, {0, D3DTSS_ALPHAARG2, D3DTA_CURRENT},
};
} // namespace

bool CFontManager::Create(const char* fileName)
{
    Destroy();
    auto exports = GlyphkitBinding::Load(fileName);
    if (!exports)
    {
        // A library that lacks an export ends here too, with the same message as a missing file.
        ShowSystemBox(Format("Can't load %s.", fileName), "Program Error", MB_OK, BaseGraphicsLayer::GetWindow());
        return false;
    }
    g_manager.emplace(std::move(*exports));
    TheGUIHooks().textWidth = GetTextWidth;
    TheGUIHooks().textHeight = GetTextHeight;
    return true;
}

void CFontManager::Destroy()
{
    // The library's cleanup must run first, since `reset` unloads the library and its entry points
    // with it.
    Cleanup();
    g_manager.reset();
}

CFontManager* CFontManager::GetInstance()
{
    return g_manager ? &*g_manager : nullptr;
}

bool CFontManager::InitDevice()
{
    return m_exports.InitDeviceObjects(BaseGraphicsLayer::GetDevice()) == kGlyphkitOk;
}

void CFontManager::Cleanup()
{
    if (g_manager)
        g_manager->m_exports.FinalCleanup();
}

bool CFontManager::DrawText(int x, int y, std::string_view text, uint32_t color)
{
    const int result = m_exports.DrawText(nullptr, x, y, Terminated(text), color);
    RestoreRenderStates();
    return result == kGlyphkitOk;
}

// Measuring puts the client's states back as drawing does: callers draw after measuring on that footing.
int CFontManager::TextWidth(std::string_view text)
{
    const int width = m_exports.TextWidth(nullptr, Terminated(text));
    RestoreRenderStates();
    return width;
}

int CFontManager::TextHeight(std::string_view text)
{
    const int height = m_exports.TextHeight(nullptr, Terminated(text));
    RestoreRenderStates();
    return height;
}

TD3FontFormatData* CFontManager::CreateStringTexture(int width, int height)
{
    TD3FontFormatData* string = nullptr;
    m_exports.CreateStringTexture(&string, width, height);
    return string;
}

void CFontManager::ReleaseStringTexture(TD3FontFormatData* string)
{
    m_exports.ReleaseStringTexture(string);
}

bool CFontManager::SetString(TD3FontFormatData* string, std::string_view text)
{
    return m_exports.SetString(nullptr, string, Terminated(text)) == kGlyphkitOk;
}

bool CFontManager::DrawString(TD3FontFormatData* string, int x, int y, const TextStyle& style)
{
    int result = kGlyphkitFailed;
    switch (style.type)
    {
    case TextDrawType::Plain:
        result = m_exports.DrawStringImage(string, x, y, style.color);
        break;
    case TextDrawType::Alpha:
        result = m_exports.DrawStringAlphaImage(string, x, y, 1, 1, style.alpha, style.color);
        break;
    case TextDrawType::Border:
        result = m_exports.DrawStringBorderImage(string, x, y, 1, 1, style.alpha, style.color, style.borderColor);
        break;
    }
    RestoreRenderStates();
    return result == kGlyphkitOk;
}

void CFontManager::RestoreRenderStates()
{
    if (IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice())
    {
        SetRenderStates(device, kClientStates);
        SetStageStates(device, kClientStage);
    }
}

// The pointer is good only until the next call, as the texts share `m_terminated`. A view may be
// part of a longer string, so it is copied to get a null at its end.
const char* CFontManager::Terminated(std::string_view text)
{
    return m_terminated.assign(text).c_str();
}

int GetTextWidth(std::string_view text)
{
    return g_manager ? g_manager->TextWidth(text) : 0;
}

int GetTextHeight(std::string_view text)
{
    return g_manager ? g_manager->TextHeight(text) : 0;
}

int DrawnCharWidth(std::string_view character)
{
    // Zero marks a character not measured yet. 'A' has code 65: its first call stores the
    // library's width in entry 65 and later calls return that. Longer characters and bytes from
    // 128 up are measured each time.
    static std::array<int, 128> s_measured{};
    if (character.empty())
        return 0;
    if (!g_manager)
        return TextPixelWidth(character);
    const auto code = static_cast<uint8_t>(character.front());
    const bool single = character.size() == 1 && code < s_measured.size();
    if (single && s_measured[code] > 0)
        return s_measured[code];
    const int width = GetTextWidth(character);
    // The estimate from the width table is not stored, so the next call tries the library again.
    if (width <= 0)
        return TextPixelWidth(character);
    if (single)
        s_measured[code] = width;
    return width;
}
