/*
 * Creates a vertex shader together with the declaration that maps stream 0 to its input registers.
 * Apply() selects it and then loads its own constants, so callers set theirs and the transforms
 * afterwards. Without a shader these calls leave the device alone.
 */
#include "client/engine/graphics/shader/VertexShaderProgram.h"

namespace
{
std::vector<DWORD> MakeDeclaration(std::span<const VertexInput> layout)
{
    // The tokens carry no offsets, so the order of the layout tells the device where each member
    // lies. Two members give four tokens: the stream, two registers and the end mark.
    std::vector<DWORD> declaration{D3DVSD_STREAM(0)};
    for (const VertexInput& input : layout)
        declaration.push_back(D3DVSD_REG(input.inputRegister, input.type));
    declaration.push_back(D3DVSD_END());
    return declaration;
}

/// A device with mixed vertex processing wants to know which side will run the shader.
DWORD ChooseUsage(IDirect3DDevice8* device)
{
    // Stays FALSE if the device cannot answer the query, and the usage is then 0.
    DWORD software = FALSE;
    device->GetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, &software);
    return software ? D3DUSAGE_SOFTWAREPROCESSING : 0;
}
} // namespace

bool CVertexShaderProgram::Create(IDirect3DDevice8* device, std::string_view source,
                                  std::span<const VertexInput> layout)
{
    Release();
    const std::vector<DWORD> tokens = Assemble(device, source, ShaderKind::Vertex);
    if (tokens.empty())
        return false;

    // The temporary declaration lives until the end of the full expression, so its data() is valid
    // throughout the call.
    if (FAILED(
            device->CreateVertexShader(MakeDeclaration(layout).data(), tokens.data(), &m_handle, ChooseUsage(device))))
        m_handle = 0;
    return m_handle != 0;
}

void CVertexShaderProgram::Release()
{
    if (m_handle != 0)
        m_device->DeleteVertexShader(std::exchange(m_handle, 0));
    m_definitions.clear();
    m_device.Reset();
}

void CVertexShaderProgram::Apply() const
{
    if (m_handle == 0)
        return;

    m_device->SetVertexShader(m_handle);
    for (const ShaderConstant& constant : m_definitions)
        SetConstant(constant.index, constant.value);
}

void CVertexShaderProgram::SetConstant(uint32_t index, const CVector4& value) const
{
    if (m_handle != 0)
        m_device->SetVertexShaderConstant(index, &value, 1);
}

void CVertexShaderProgram::SetTransform(uint32_t firstIndex, const CMatrix& matrix) const
{
    // Vectors are rows here, while `m4x4` takes the dot product of the vector with each register.
    // Each register must therefore hold a column, with the translation in the fourth components.
    const CMatrix columns = MatrixTranspose(matrix);
    if (m_handle != 0)
        m_device->SetVertexShaderConstant(firstIndex, &columns, 4);
}
