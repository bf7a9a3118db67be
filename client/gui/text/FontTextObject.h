#pragma once

#include "client/gui/sprite/GUIDrawable.h"
#include "client/gui/text/FontManager.h"

#include <string>
#include <string_view>

/// A text and its colours, which a derived drawable renders. This one draws nothing.
class CGUITextDrawable : public CGUIDrawable
{
public:
    virtual void Resize(int /*width*/, int /*height*/) {}
    /// True if the drawable's picture changed.
    virtual bool SetText(std::string_view text);
    const std::string& GetText() const { return m_text; }
    void Draw(int /*x*/, int /*y*/) override {}

    void SetColor(uint32_t color) { m_color = color; }
    uint32_t GetColor() const { return m_color; }
    void SetBorderColor(uint32_t color) { m_borderColor = color; }
    uint32_t GetBorderColor() const { return m_borderColor; }
    /// Kept for the caller; nothing here reads it.
    void SetExtraColor(uint32_t color) { m_extraColor = color; }
    uint32_t GetExtraColor() const { return m_extraColor; }
    void SetDrawType(TextDrawType type) { m_drawType = type; }
    TextDrawType GetDrawType() const { return m_drawType; }

protected:
    TextStyle Style() const { return {m_color, m_drawType, GetAlpha(), m_borderColor}; }

private:
    std::string m_text;
    uint32_t m_color = 0xFF000000;
    uint32_t m_borderColor = 0xFF000000;
    uint32_t m_extraColor = 0xFF000000;
    TextDrawType m_drawType = TextDrawType::Plain;
};

/// The client's handle on one string texture of the font library: rendered when the text changes, drawn as often as
/// wanted. The texture is remade only when the size changes; the text must then be set again.
class CFontTextObject : public CGUITextDrawable
{
public:
    CFontTextObject() = default;
    ~CFontTextObject() override;

    /// Keeps the texture when either side is below 1 or the size is the same.
    void Resize(int width, int height) override;
    bool SetText(std::string_view text) override;
    void Draw(int x, int y) override;

    /// Null until a size is given, or when the library refused it.
    TD3FontFormatData* GetStringTexture() const { return m_texture; }

private:
    TD3FontFormatData* m_texture = nullptr;
    bool m_filled = false; ///< Whether the texture shows the text.
};
