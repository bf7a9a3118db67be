#pragma once

#include "client/engine/graphics/filter/ScreenEffect.h"
#include "client/engine/graphics/shader/PixelShaderProgram.h"

/// One screen filter: a pixel shader and its constants. It expects the picture on stage 0 and, if it reads neighbours,
/// the texels to the left, below and to the right on stages 1 to 3.
class CPostEffectFilter
{
public:
    /// `filter` is any effect but the after-image. A filter whose shader cannot be made changes nothing.
    void Create(IDirect3DDevice8* device, ScreenEffect filter);

    bool ReadsNeighbours() const;

    /// Selects the filter. Most filters give their result the opacity `alpha`.
    void Apply(float alpha, float healthFraction) const;

private:
    void SetConstants(float alpha, float healthFraction) const;

    ScreenEffect m_filter = ScreenEffect::Brightness;
    CPixelShaderProgram m_program;
};
