#pragma once

#include "client/engine/graphics/shader/ShaderProgram.h"
#include "common/base/math/Matrix.h"

#include <span>

/// One member of a vertex: the input register that receives it and its `D3DVSDT_` type.
struct VertexInput
{
    DWORD inputRegister;
    DWORD type;
};

class CVertexShaderProgram final : public CShaderProgram
{
public:
    ~CVertexShaderProgram() override { Release(); }

    /// Replaces the shader; `layout` lists the members of stream 0 in memory order. False, leaving none, when the text
    /// is faulty or the device refuses it.
    bool Create(IDirect3DDevice8* device, std::string_view source, std::span<const VertexInput> layout);
    void Release();

    /// Does nothing without a shader. Selecting a vertex format ends the use of the shader.
    void Apply() const override;

    /// Sets a register of the device, whichever shader is selected.
    void SetConstant(uint32_t index, const CVector4& value) const;

    /// Loads four registers with the columns of the matrix, so that `m4x4` with them transforms by it.
    void SetTransform(uint32_t firstIndex, const CMatrix& matrix) const;
};
