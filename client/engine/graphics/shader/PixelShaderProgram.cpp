/*
 * Creates, selects and frees a pixel shader. Release() runs before Assemble() because the old
 * handle must be deleted on the device that made it, and Assemble() replaces that device.
 */
#include "client/engine/graphics/shader/PixelShaderProgram.h"

bool CPixelShaderProgram::Create(IDirect3DDevice8* device, std::string_view source)
{
    Release();
    const std::vector<DWORD> tokens = Assemble(device, source, ShaderKind::Pixel);
    if (!tokens.empty() && FAILED(device->CreatePixelShader(tokens.data(), &m_handle)))
        m_handle = 0;
    return m_handle != 0;
}

void CPixelShaderProgram::Release()
{
    if (m_handle != 0)
        m_device->DeletePixelShader(std::exchange(m_handle, 0));
    m_definitions.clear();
    m_device.Reset();
}

void CPixelShaderProgram::Apply() const
{
    // A failed Create() keeps the device with a zero handle, so zero is selected here; after
    // Release() there is no device and nothing happens.
    if (m_device)
        m_device->SetPixelShader(m_handle);
    for (const ShaderConstant& constant : m_definitions)
        SetConstant(constant.index, constant.value);
}

void CPixelShaderProgram::SetConstant(uint32_t index, const CVector4& value) const
{
    if (m_handle != 0)
        m_device->SetPixelShaderConstant(index, &value, 1);
}
