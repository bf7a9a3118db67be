#pragma once

#include "client/gui/text/GlyphkitBinding.h"

#include <memory>
#include <string>
#include <string_view>

class CFontTextObject;

enum class TextDrawType
{
    Plain, ///< Opaque, whatever the alpha.
    Alpha,
    Border,
};

/// Colours are RGB; their top byte is ignored.
struct TextStyle
{
    uint32_t color = 0xFFFFFFFF;
    TextDrawType type = TextDrawType::Plain;
    int alpha = 255;
    uint32_t borderColor = 0;
};

/// The client's one binding to the font library, always with the default font. Drawing and measuring both leave the
/// client's 2-D states set. Main thread only. `CStringTexture` is the way to use the string textures.
class CFontManager
{
public:
    /// Loads the library. If that fails it shows an error and returns false, and start-up cannot go on.
    static bool Create(const char* fileName = "Glyphkit.dll");
    /// Frees the fonts and unloads the library. Call it after the GUI has stopped and before the device closes.
    static void Destroy();
    /// Null outside `Create` and `Destroy`.
    static CFontManager* GetInstance();

    explicit CFontManager(GlyphkitBinding exports) : m_exports(std::move(exports)) {}

    /// Hands over the open device. Without one it returns false, and text can only be measured.
    bool InitDevice();
    /// Frees the fonts, if there is a manager.
    static void Cleanup();

    /// One quad per character: for text that changes often.
    bool DrawText(int x, int y, std::string_view text, uint32_t color);
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);

    /// Null on failure.
    TD3FontFormatData* CreateStringTexture(int width, int height);
    void ReleaseStringTexture(TD3FontFormatData* string);
    /// False when nothing changed.
    bool SetString(TD3FontFormatData* string, std::string_view text);
    bool DrawString(TD3FontFormatData* string, int x, int y, const TextStyle& style);

    static void RestoreRenderStates();

    /// A text object without a texture; it gets one when it is first given a size.
    static std::unique_ptr<CFontTextObject> NewTextObject();

private:
    const char* Terminated(std::string_view text);

    GlyphkitBinding m_exports;
    std::string m_terminated; ///< Kept so that calls stop allocating.
};

/// In pixels, in the interface font. 0 while there is no font manager.
int GetTextWidth(std::string_view text);
int GetTextHeight(std::string_view text);
/// One character's width as the interface font draws it, kept once measured for the single-byte ones; by the width
/// table while there is no font manager.
int DrawnCharWidth(std::string_view character);
