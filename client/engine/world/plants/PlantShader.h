#pragma once

#include "client/engine/graphics/shader/VertexShaderProgram.h"
#include "client/engine/world/plants/PlantVertices.h"

#include <memory>

/// Bends `ShaderPlantVertex` plants in the wind, and darkens them as they bend.
class CPlantShader
{
public:
    /// Null when the device refuses the shader.
    static std::unique_ptr<CPlantShader> Create(IDirect3DDevice8* device);

    /// Selects the shader, for plants in light of that colour.
    void Apply(D3DCOLOR light) const;

    /// After `Apply`.
    void SetWind(int index, const CMatrix& rotation) const;
    void SetWorldViewProjection(const CMatrix& transform) const;

private:
    CVertexShaderProgram m_program;
};
