#pragma once

#include "client/engine/graphics/shader/ShaderProgram.h"

class CPixelShaderProgram final : public CShaderProgram
{
public:
    ~CPixelShaderProgram() override { Release(); }

    /// Replaces the shader. False, leaving none, when the text is faulty or the device refuses it.
    bool Create(IDirect3DDevice8* device, std::string_view source);
    void Release();

    /// After a failed Create() this selects the fixed-function stages.
    void Apply() const override;

    /// Sets a register of the device, whichever shader is selected.
    void SetConstant(uint32_t index, const CVector4& value) const;
};
