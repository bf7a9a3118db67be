#include "client/engine/effect/element/EffElement.h"

#include "client/engine/graphics/DataPaths.h"

void CEffElement::SetTexture(std::string_view name)
{
    SetTextureFolder(GetDataPaths().EffectTexturePath);
    m_texture.Load(name);
}
