/*
 * Provides the library's public calls over one global state: the device, the fonts, the default
 * font and the vertex buffer. InitDeviceObjects has to come first, because drawing fails until the
 * state is ready and has both a device and a buffer. Around a device reset,
 * InvalidateDeviceObjects drops the buffer and RestoreDeviceObjects makes a new one. Font handles
 * are looked up in the global list, while strings belong to the caller. Drawing and measuring run
 * inside a guard that turns exceptions into a plain result.
 */
#include "glyphkit/Glyphkit.h"

#include "glyphkit/FontFormatData.h"

#include <algorithm>

namespace
{
constexpr int kOpaque = 255;

struct Library
{
    bool ready = false;
    IDirect3DDevice8* device = nullptr; ///< Borrowed: the library never releases it.
    // Points at an entry of `fonts` or is null; it does not keep the font alive.
    TMFont* defaultFont = nullptr;
    std::vector<std::shared_ptr<TMFont>> fonts;
    /// Every quad goes through it. Unlike the managed textures it does not outlive a device reset.
    ComPtr<IDirect3DVertexBuffer8> vertices;

    bool CanDraw() const { return ready && device && vertices; }

    void CreateVertexBuffer()
    {
        // The old buffer goes first, so when no new one can be made the member is null and CanDraw
        // says so.
        vertices.Reset();
        if (ready && device)
            vertices = CreateTextVertexBuffer(device);
    }

    /// A handle is looked up and never followed, so a stale or foreign one finds no font.
    std::shared_ptr<TMFont> FindFont(const TMFont* handle) const
    {
        // A null handle means the default font. If there is none either, the search for null
        // matches nothing, as the list holds only fonts that were made.
        const auto found = std::ranges::find(fonts, handle ? handle : defaultFont, &std::shared_ptr<TMFont>::get);
        return found == fonts.end() ? nullptr : *found;
    }
};

Library g_library;

struct FontChoice
{
    const char* face;
    int points;
};

FontChoice ChooseDefaultFont(LANGID language)
{
    constexpr LANGID kJapanese = 1041;
    constexpr LANGID kKorean = 1042;
    constexpr LANGID kKoreanJohab = 2066;
    if (language == kKorean || language == kKoreanJohab)
        return {"Gulim", 9};
    if (language == kJapanese)
        return {"MS UI Gothic", 9};
    return {"MS Sans Serif", 8};
}

/// No exception may leave the library.
template <class Work>
int Guarded(int failure, Work work) noexcept
{
    // Only exceptions derived from std::exception become the failure value. One of another type
    // would end the program, because the function is noexcept.
    try
    {
        return work();
    }
    catch (const std::exception&)
    {
        return failure;
    }
}

template <class Work>
int ResultOf(Work work)
{
    // A false result and an exception give the same code, so the caller cannot tell them apart.
    return Guarded(kGlyphkitFailed, [&] { return work() ? kGlyphkitOk : kGlyphkitFailed; });
}

/// A negative alpha counts as a large one.
int LimitAlpha(int alpha)
{
    // Both -1 and 300 become 255.
    return alpha < 0 || alpha > kOpaque ? kOpaque : alpha;
}

template <class Visit>
int WalkText(const TMFont* handle, const char* text, Visit visit)
{
    // The local pointer shares ownership, so the font lives at least until the walk is over.
    const auto font = g_library.FindFont(handle);
    return font && text ? font->Walk(text, visit) : 0;
}

/// What is measured is usually drawn next: its texture is made as a draw would make it.
void PrepareTexture(TMFontData& glyph)
{
    // Measuring needs no device, since sizes come from the GDI masks; only the texture is left
    // out.
    if (g_library.ready && g_library.device)
        glyph.CreateGlyphTexture(g_library.device);
}

/// Each character whose glyph has a texture, at the pen, which only those advance. Any failure ends the call.
int DrawGlyphRun(const TMFont* font, int x, int y, const char* text, D3DCOLOR color)
{
    return ResultOf([&] {
        // An empty text counts as a failure, not as a draw with nothing to do.
        if (!g_library.CanDraw() || !text || !*text)
            return false;
        CTextPass pass(g_library.device, g_library.vertices.Get());
        if (!pass.IsBound())
            return false;
        int pen = 0;
        bool drawn = true;
        // The visitor cannot stop the walk. After a failed draw the remaining glyphs are still
        // looked up and get their textures, but are not drawn.
        WalkText(font, text, [&](TMFontData& glyph, int) {
            const MaskTexture& texture = glyph.CreateGlyphTexture(g_library.device);
            if (!drawn || !texture.texture)
                return;
            drawn = pass.Draw(texture, x + pen, y, color) == QuadResult::Drawn;
            pen += glyph.GetAdvance();
        });
        if (drawn)
            pass.End();
        return drawn;
    });
}

/// Character by character, the ring and then the glyph. Only a failing vertex buffer ends the call.
int DrawBorderedGlyphRun(const TMFont* font, int x, int y, const char* text, D3DCOLOR color, D3DCOLOR border)
{
    return ResultOf([&] {
        if (!g_library.CanDraw() || !text || !*text)
            return false;
        CTextPass pass(g_library.device, g_library.vertices.Get());
        bool buffered = true;
        WalkText(font, text, [&](TMFontData& glyph, int pen) {
            // Both textures are requested before either is drawn, and each is skipped on its own
            // if missing. A character without a ring still shows its glyph.
            const MaskTexture& plain = glyph.CreateGlyphTexture(g_library.device);
            const MaskTexture& ring = glyph.CreateBorderTexture(g_library.device);
            // The ring's mask holds the glyph shifted by one pixel right and down, so it starts
            // one pixel earlier both ways. Drawn first, it lies beneath the glyph.
            if (buffered && ring.texture)
                buffered = pass.Draw(ring, x + pen - 1, y - 1, border) != QuadResult::BufferFailed;
            if (buffered && plain.texture)
                buffered = pass.Draw(plain, x + pen, y, color) != QuadResult::BufferFailed;
        });
        if (buffered)
            pass.End();
        return buffered;
    });
}

int DrawString(TD3FontFormatData* string, const StringPlacement& place, int alpha, uint32_t color,
               std::optional<uint32_t> border)
{
    return ResultOf([&] {
        // A fully transparent string is not drawn and reports failure.
        if (!g_library.CanDraw() || !string || alpha == 0)
            return false;
        CTextPass pass(g_library.device, g_library.vertices.Get());
        const D3DCOLOR text = PackColor(LimitAlpha(alpha), color);
        bool drawn = false;
        if (border)
        {
            // The outline is drawn first so that the text covers it, and its outcome does not
            // affect the result.
            string->DrawBorderStripRun(pass, place, PackColor(LimitAlpha(alpha), *border));
            drawn = string->DrawStripRunOverBorder(pass, place, text);
        }
        else
        {
            drawn = string->DrawStripRun(pass, place, text);
        }
        if (drawn)
            pass.End();
        return drawn;
    });
}
} // namespace

namespace glyphkit
{
int InitDeviceObjects(IDirect3DDevice8* device)
{
    // The device and the ready flag are set before CreateVertexBuffer is called, because it tests
    // both and would otherwise make nothing.
    g_library.device = device;
    g_library.ready = true;
    const FontChoice choice = ChooseDefaultFont(GetSystemDefaultLangID());
    // The result is not checked: without a default font, calls with a null handle find no font,
    // while explicit handles still work.
    CreateFont(&g_library.defaultFont, choice.face, choice.points);
    g_library.CreateVertexBuffer();
    // A null device is reported as a failure, yet the library is ready by now and can measure
    // text.
    return device ? kGlyphkitOk : kGlyphkitFailed;
}

int DeleteDeviceObjects()
{
    // Clearing the flag in the same step makes a second call do nothing. The fonts stay in the
    // list, so their handles remain usable.
    if (std::exchange(g_library.ready, false))
    {
        for (const auto& font : g_library.fonts)
            font->ReleaseTextures();
        g_library.vertices.Reset();
    }
    return kGlyphkitOk;
}

int RestoreDeviceObjects()
{
    if (!g_library.ready)
        return kGlyphkitFailed;
    g_library.CreateVertexBuffer();
    // Success here does not promise a buffer. If none could be made, the draw calls fail through
    // CanDraw.
    return kGlyphkitOk;
}

int InvalidateDeviceObjects()
{
    g_library.vertices.Reset();
    return kGlyphkitOk;
}

int FinalCleanup()
{
    // Drops the fonts, the buffer and the ready flag together, and merely forgets the device.
    // Strings are not listed in the state, so their owners still have to release them.
    g_library = {};
    return kGlyphkitOk;
}

int CreateFont(TMFont** font, const char* face, int points)
{
    return ResultOf([&] {
        *font = nullptr;
        // A missing or empty name fails like a font that cannot be made, and the handle is already
        // null by then. Growing the list moves only the shared pointers, so handles given out
        // earlier stay valid.
        if (auto made = face && *face ? TMFont::Create(face, points) : nullptr)
            *font = g_library.fonts.emplace_back(std::move(made)).get();
        return *font != nullptr;
    });
}

int ReleaseFont(TMFont* font)
{
    // The default must be forgotten along with its font, or null handles would go on searching for
    // an address that is no longer listed. Null does not mean the default font in this call: it
    // matches no entry and fails.
    if (font == g_library.defaultFont)
        g_library.defaultFont = nullptr;
    const auto released = std::erase_if(g_library.fonts, [&](const auto& listed) { return listed.get() == font; });
    return released > 0 ? kGlyphkitOk : kGlyphkitFailed;
}

int DrawText(TMFont* font, int x, int y, const char* text, uint32_t color)
{
    return DrawAlphaText(font, x, y, text, kOpaque, color);
}

int DrawAlphaText(TMFont* font, int x, int y, const char* text, int alpha, uint32_t color)
{
    // Here a negative alpha becomes 0, unlike in the bordered and string calls, where it counts as
    // opaque. An alpha of 0 is still drawn.
    return DrawGlyphRun(font, x, y, text, PackColor(std::clamp(alpha, 0, kOpaque), color));
}

int DrawTextOutBorder(TMFont* font, int x, int y, const char* text, int alpha, uint32_t color, uint32_t borderColor)
{
    // Tested before LimitAlpha, which would let 0 through unchanged.
    if (alpha == 0)
        return kGlyphkitFailed;
    return DrawBorderedGlyphRun(font, x, y, text, PackColor(LimitAlpha(alpha), color),
                                PackColor(LimitAlpha(alpha), borderColor));
}

int CreateStringTexture(TD3FontFormatData** string, int width, int height)
{
    return ResultOf([&] {
        auto made = g_library.ready ? TD3FontFormatData::Create(g_library.device, width, height) : nullptr;
        // On failure the caller's pointer is left as it was. On success ownership passes to the
        // caller, who gives it back through ReleaseStringTexture.
        if (!made)
            return false;
        *string = made.release();
        return true;
    });
}

int ReleaseStringTexture(TD3FontFormatData* string)
{
    if (!string)
        return kGlyphkitFailed;
    // Unlike a font handle, this pointer is followed without a lookup, so it must come from
    // CreateStringTexture and be released only once.
    delete string;
    return kGlyphkitOk;
}

int SetString(TMFont* font, TD3FontFormatData* string, const char* text)
{
    // Setting the text that the string already has also reports failure, because SetString returns
    // false when nothing changed. A null text is treated as empty.
    return ResultOf(
        [&] { return g_library.ready && string && string->SetString(g_library.FindFont(font), text ? text : ""); });
}

int DrawStringImage(TD3FontFormatData* string, int x, int y, uint32_t color)
{
    return DrawString(string, {x, y}, kOpaque, color, std::nullopt);
}

int DrawStringAlphaImage(TD3FontFormatData* string, int x, int y, float scaleX, float scaleY, int alpha, uint32_t color)
{
    return DrawString(string, {x, y, scaleX, scaleY}, alpha, color, std::nullopt);
}

int DrawStringBorderImage(TD3FontFormatData* string, int x, int y, float scaleX, float scaleY, int alpha,
                          uint32_t color, uint32_t borderColor)
{
    return DrawString(string, {x, y, scaleX, scaleY}, alpha, color, borderColor);
}

int TextWidth(TMFont* font, const char* text)
{
    // The width is where the pen ends, the sum of the advances: glyphs 7 and 8 wide give 15. An
    // unknown font, a null text or an exception gives 0.
    return Guarded(0, [&] { return WalkText(font, text, [](TMFontData& glyph, int) { PrepareTexture(glyph); }); });
}

int TextHeight(TMFont* font, const char* text)
{
    return Guarded(0, [&] {
        int height = 0;
        WalkText(font, text, [&](TMFontData& glyph, int) {
            PrepareTexture(glyph);
            // The tallest glyph decides, by its measured height, which may exceed that of the cell
            // it was drawn in.
            height = std::max(height, glyph.GetImage().GetHeight());
        });
        return height;
    });
}
} // namespace glyphkit
