/*
 * Holds the vertex program that sways shader plants, and feeds its constants. Create compiles it,
 * Apply selects it and sets the colours, and the two setters fill the matrices that the program
 * reads, the wind matrices by an offset stored in each vertex. The register numbers here and those
 * written in the source text have to change together.
 */
#include "client/engine/world/plants/PlantShader.h"

#include "common/base/math/Color.h"

namespace
{
// Has to follow the fields of ShaderPlantVertex in order and size; the first number is the v
// register that the source reads.
constexpr VertexInput kLayout[] = {
    {0, D3DVSDT_FLOAT3}, {1, D3DVSDT_FLOAT1}, {2, D3DVSDT_FLOAT1},
    {3, D3DVSDT_FLOAT2}, {7, D3DVSDT_FLOAT2}, {8, D3DVSDT_FLOAT1},
};

enum Register : uint32_t
{
    kWorldViewProjection = 0,
    kOnes = 4,
    kDarkeningPerUnit = 5,
    kDarkeningAtRest = 6,
    kDarkColor = 8,
    kLightColor = 9,
    // Twenty matrices of four registers fill 15 to 94, just inside the 96 that vs.1.1 guarantees.
    kWindMatrices = 15,
};

constexpr float kDarkShare = 100 / 255.0f;

// The vertex is turned by both its matrices, and its weight picks a point between the results;
// only then is it lowered to the ground. The dark share is 0.3 plus 0.016 per unit of sway along
// z, so 20 units give 0.62. It uses the sway before weighting, so feet darken along with their
// tops.
constexpr std::string_view kSource = R"(vs.1.1
; r0 is the swayed position, r1 the one at rest, and r2 the way between them.
mov a0.x, v3.x
dp4 r0.x, v0, c[a0.x + 15]
dp4 r0.y, v0, c[a0.x + 16]
dp4 r0.z, v0, c[a0.x + 17]
mov r0.w, c4.w
mov a0.x, v3.y
dp4 r1.x, v0, c[a0.x + 15]
dp4 r1.y, v0, c[a0.x + 16]
dp4 r1.z, v0, c[a0.x + 17]
mov r1.w, c4.w
add r2, r0, -r1

mad r0, r2, v1.x, r1
add r0.y, r0.y, v2.x
m4x4 oPos, r0, c0

; r3 is the share of the dark colour.
max r3, r2.z, -r2.z
mul r3, r3, c5
add r3, r3, c6.x
add r4, c4, -r3
mul r4, r4, c9
mad r4, r3, c8, r4
mul oD0.xyz, r4, v8.x
mov oD0.w, v8.x
mov oT0, v7
)";
} // namespace

std::unique_ptr<CPlantShader> CPlantShader::Create(IDirect3DDevice8* device)
{
    auto shader = std::make_unique<CPlantShader>();
    // On failure the half-made object is dropped, and the null result tells the grid to use
    // blending.
    return shader->m_program.Create(device, kSource, kLayout) ? std::move(shader) : nullptr;
}

void CPlantShader::Apply(D3DCOLOR light) const
{
    const ColorValue color = ToColorValue(light);
    const CVector3 rgb{color.r, color.g, color.b};

    m_program.Apply();
    m_program.SetConstant(kOnes, {1, 1, 1, 1});
    m_program.SetConstant(kDarkeningPerUnit, {0.016f, 0.016f, 0.016f, 0.016f});
    m_program.SetConstant(kDarkeningAtRest, {0.3f, 0.3f, 0.3f, 0.3f});
    m_program.SetConstant(kDarkColor, ToVector4(rgb * kDarkShare, 1));
    m_program.SetConstant(kLightColor, ToVector4(rgb, 1));
}

void CPlantShader::SetWind(int index, const CMatrix& rotation) const
{
    // Index 1 goes to register 19, which matches the offset of 4 that BuildPlant stores for it.
    // The index must stay below kWindPhaseCount.
    m_program.SetTransform(kWindMatrices + index * kRegistersPerWindMatrix, rotation);
}

void CPlantShader::SetWorldViewProjection(const CMatrix& transform) const
{
    m_program.SetTransform(kWorldViewProjection, transform);
}
