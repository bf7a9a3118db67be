/*
 * Turns shader text into tokens for the derived classes, storing the device and constants on the
 * way.
 */
#include "client/engine/graphics/shader/ShaderProgram.h"

std::vector<DWORD> CShaderProgram::Assemble(IDirect3DDevice8* device, std::string_view source, ShaderKind kind)
{
    // Kept even if the text is faulty, since CPixelShaderProgram::Apply() needs the device to
    // select no shader.
    m_device = ComPtr<IDirect3DDevice8>::Share(device);

    std::string error = "the text is for the other kind of shader";
    auto shader = AssembleShader(source, &error);
    if (!shader || shader->kind != kind)
    {
        OutputDebugStringA(("CShaderProgram::Assemble - " + error + "\n").c_str());
        return {};
    }

    m_definitions = std::move(shader->constants);
    return {shader->tokens.begin(), shader->tokens.end()};
}
