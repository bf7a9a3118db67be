#pragma once

#include "client/gui/text/FontManager.h"

/// Owns one string texture of the font library: a line rendered once and then drawn cheaply.
/// One that could not be made, for its size or for lack of a device, draws nothing.
class CStringTexture
{
public:
    CStringTexture() = default;
    CStringTexture(int width, int height);

    explicit operator bool() const { return m_string != nullptr; }

    /// False when nothing changed.
    bool SetText(std::string_view text);
    bool Draw(int x, int y, const TextStyle& style = {}) const;

private:
    struct Releaser
    {
        void operator()(TD3FontFormatData* string) const;
    };

    std::unique_ptr<TD3FontFormatData, Releaser> m_string;
};
