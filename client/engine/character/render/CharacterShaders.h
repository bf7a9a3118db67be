#pragma once

#include "client/engine/graphics/shader/PixelShaderProgram.h"
#include "client/engine/graphics/shader/VertexShaderProgram.h"

/// The shaders of the character-shader option: a vertex shader that puts the light direction into each vertex's
/// tangent space, and a pixel shader that lights the colour texture by the normal map.
///
/// Vertex constants: c0-c3 the world, c8-c11 world x view x projection (both as `SetTransform` loads them), c12 the
/// light direction, c13 a second direction, c24 the eye, c33 (0.5, 0.5, 0.5, 0.5).
extern const char* const kCharacterVertexShader;
extern const char* const kCharacterPixelShader;

class CCharacterShaders
{
public:
    /// The layout of a shader vertex: position, normal, texture coordinate, tangent; 44 bytes.
    static constexpr uint32_t kVertexSize = 44;

    /// False, with neither shader, when the device refuses one.
    bool Create(IDirect3DDevice8* device);
    void Release();
    explicit operator bool() const { return m_vertexShader && m_pixelShader; }

    void Apply() const;
    const CVertexShaderProgram& GetVertexShader() const { return m_vertexShader; }

private:
    CVertexShaderProgram m_vertexShader;
    CPixelShaderProgram m_pixelShader;
};
