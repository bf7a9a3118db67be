#include "client/engine/character/render/CharacterShaders.h"

namespace
{
const VertexInput kShaderVertex[] = {
    {0, D3DVSDT_FLOAT3}, // position
    {3, D3DVSDT_FLOAT3}, // normal
    {7, D3DVSDT_FLOAT2}, // texture coordinate
    {8, D3DVSDT_FLOAT3}, // tangent
};
} // namespace

// The light directions, in the vertex's tangent frame, are packed from -1..1 into the two vertex colours, so that the
// pixel shader can compare them with the normal map. c4-c7 would place a third texture coordinate for a projected
// texture, which no pass uses, so it is left out.
const char* const kCharacterVertexShader = R"(vs.1.1
m4x4 oPos, v0, c8
m3x3 r0, v8, c0          ; tangent
m3x3 r1, v3, c0          ; normal
mul r2, r1.yzxw, r0.zxyw
mad r2, r1.zxyw, -r0.yzxw, r2   ; binormal = normal x tangent
dp3 r3.x, r0, -c12
dp3 r3.y, r2, -c12
dp3 r3.z, r1, -c12
mov r3.w, c33.w
mad oD0, r3, c33, c33
dp3 r4.x, r0, -c13
dp3 r4.y, r2, -c13
dp3 r4.z, r1, -c13
mov r4.w, c33.w
mad oD1, r4, c33, c33
mov oT0, v7
mov oT1, v7
)";

// The colour lit by the normal map, never darker than 0.3, and doubled; the alpha is the texture's.
const char* const kCharacterPixelShader = R"(ps.1.1
def c0, 0.3, 0.3, 0.3, 0.3
tex t0
tex t1
dp3 r1, t1_bx2, v0_bx2
sub_sat r0, c0, r1
add r0, r1, r0
mul_x2 r0.rgb, t0, r0
+mov r0.a, t0.a
)";

bool CCharacterShaders::Create(IDirect3DDevice8* device)
{
    if (m_vertexShader.Create(device, kCharacterVertexShader, kShaderVertex) &&
        m_pixelShader.Create(device, kCharacterPixelShader))
        return true;
    Release();
    return false;
}

void CCharacterShaders::Release()
{
    m_vertexShader.Release();
    m_pixelShader.Release();
}

void CCharacterShaders::Apply() const
{
    m_vertexShader.Apply();
    m_pixelShader.Apply();
}
