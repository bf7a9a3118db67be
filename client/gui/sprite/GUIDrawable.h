#pragma once

#include "client/gui/core/GUIRoot.h"

#include <cstdint>

/// What sprites and text objects have in common: a size, and drawing at a point.
class CGUIDrawable : public CGUIRoot
{
public:
    virtual void Draw(int x, int y) = 0;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    /// A sprite ignores it, and takes its alpha with each draw.
    void SetAlpha(uint8_t alpha) { m_alpha = alpha; }
    uint8_t GetAlpha() const { return m_alpha; }

protected:
    int m_width = 0;
    int m_height = 0;

private:
    uint8_t m_alpha = 255;
};
