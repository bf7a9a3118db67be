#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/format/shader/ShaderAssembler.h"

/// Owns a device shader made from assembly text.
///
/// Apply() selects the shader and loads its `def` constants, so constants that are set afterwards override them.
class CShaderProgram
{
public:
    CShaderProgram() = default;
    CShaderProgram(const CShaderProgram&) = delete;
    CShaderProgram& operator=(const CShaderProgram&) = delete;
    virtual ~CShaderProgram() = default;

    virtual void Apply() const = 0;

    /// False until a Create() has succeeded.
    explicit operator bool() const { return m_handle != 0; }

protected:
    /// Assembles the text and keeps the device and the constants. Returns the tokens, or none when the text is faulty
    /// or of the other kind; the reason goes to the debug output.
    std::vector<DWORD> Assemble(IDirect3DDevice8* device, std::string_view source, ShaderKind kind);

    ComPtr<IDirect3DDevice8> m_device;
    std::vector<ShaderConstant> m_definitions;
    DWORD m_handle = 0;
};
