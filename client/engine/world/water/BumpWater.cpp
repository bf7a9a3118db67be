/*
 * Draws a sector-wide quad of water that looks up a cube map along the eye's reflection off a bump
 * texture. `Create` tests the texture format, then builds the quad, both shaders and one texture
 * of slopes per frame. `Render` derives the shader constants from the world, view and projection
 * transforms on the device, so these must be set before it is called. The vertex shader passes on
 * a basis and the way to the eye, from which the pixel shader finds the reflection.
 */
#include "client/engine/world/water/BumpWater.h"

#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/texture/TextureLoader.h"
#include "client/engine/graphics/texture/TextureLock.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/math/Color.h"

namespace
{
// A whole number, so that wrapped ripples join up where two sectors meet: 43 samples the same
// texel as 0.
constexpr float kTextureRepeats = 43;
// Shortens the tangents but not the normal, which flattens the ripples: a slope of 0.5 tilts the
// normal by only 0.05.
constexpr float kBumpScale = 0.1f;
// The pixel shader reads the cube through `t3`, so this must stay the stage of that register.
constexpr DWORD kReflectionStage = 3;

/// The texture's axes run along x and z, so the tangent basis is the same everywhere.
struct BumpVertex
{
    CVector3 position;
    float u, v;
    CVector3 tangentS = kAxisX;
    CVector3 tangentT = kAxisZ;
    CVector3 normal = kAxisY;
};

// The entries follow the members of `BumpVertex` in order, while the numbers name the shader's
// input registers: the tangents arrive in v5 and v6, the normal in v4. Reordering the members
// means reordering these.
constexpr VertexInput kLayout[] = {
    {0, D3DVSDT_FLOAT3}, {3, D3DVSDT_FLOAT2}, {5, D3DVSDT_FLOAT3}, {6, D3DVSDT_FLOAT3}, {4, D3DVSDT_FLOAT3},
};

// These must agree with the c registers in the shader text. The matrix takes c2 to c5, and the two
// sets of rows take c6 to c8 and c9 to c11.
enum VertexRegister : uint32_t
{
    kWhite = 1,
    kWorldViewProjection = 2,
    kPositionRows = 6,
    kBasisRows = 9,
    kEye = 12,
    kScale = 13,
};

/// Hands the pixel shader the texture-to-world matrix in three rows, with the way to the eye in their fourth column.
constexpr std::string_view kVertexShader = R"(vs.1.0
m4x4 oPos, v0, c2
mul r0, v5, c13.w
mul r1, v6, c13.w
dp3 oT1.x, r0, c9
dp3 oT1.y, r1, c9
dp3 oT1.z, v4, c9
dp3 oT2.x, r0, c10
dp3 oT2.y, r1, c10
dp3 oT2.z, v4, c10
dp3 oT3.x, r0, c11
dp3 oT3.y, r1, c11
dp3 oT3.z, v4, c11
m3x3 r2.xyz, v0, c6
add r2.xyz, c12, -r2
mov oT1.w, r2.x
mov oT2.w, r2.y
mov oT3.w, r2.z
mov oD0, c1
mov oT0, v3
dp4 oFog, v0, c4
)";

// The last `texm3x3` instruction takes the eye vector from the fourth components of t1 to t3. The
// constant c0 tints the reflection and scales its alpha, which the blending then uses.
constexpr std::string_view kPixelShader =
    "ps.1.0\ntex t0\t\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3vspec t3,t0\nmul r0,c0,t3\n";

/// Red and green, with 128 for level, become the two slopes.
uint32_t ToSlopes(uint32_t color)
{
    // 128 gives 0, 0 gives -32768 and 255 gives 32512. The unsigned 16-bit cast keeps the sign
    // bits of a negative slope from spilling into the other half.
    const auto slope = [](int channel) { return static_cast<uint16_t>((channel - 128) * 256); };
    return slope(RedOf(color)) | uint32_t{slope(GreenOf(color))} << 16;
}

ComPtr<IDirect3DTexture8> LoadFrame(IDirect3DDevice8* device, D3DFORMAT format, int frame)
{
    const auto file = ReadWholeFile(Format("%s\\water%04d_bump.dds", GetDataPaths().NatureObjectTexturePath, frame));
    const auto data = file ? DecodeTextureFile(*file, MipLevels::One) : std::nullopt;
    if (!data)
        return nullptr;

    const Image image = data->DecodeLevel(0);
    ComPtr<IDirect3DTexture8> texture = CreateTexture(device, image.width, image.height, 1, format);
    const CTextureLock lock(texture.Get());
    // Tests the lock along with the row, so nothing is written through a lock that failed.
    for (uint32_t y = 0; lock && y < image.height; ++y)
    {
        for (uint32_t x = 0; x < image.width; ++x)
            lock.Row<uint32_t>(y)[x] = ToSlopes(image.At(x, y));
    }
    return texture;
}

bool HasTextureFormat(IDirect3DDevice8* device, D3DFORMAT format)
{
    // Asks by trying: a texture of one texel is created and released at once.
    return static_cast<bool>(CreateTexture(device, 1, 1, 1, format));
}
} // namespace

std::unique_ptr<CBumpWater> CBumpWater::Create(IDirect3DDevice8* device, D3DFORMAT format)
{
    auto water = std::make_unique<CBumpWater>();
    // Stops at the first failure, and what was built until then is released with `water`.
    if (!HasTextureFormat(device, format) || !water->CreateQuad(device) ||
        !water->m_vertexShader.Create(device, kVertexShader, kLayout) ||
        !water->m_pixelShader.Create(device, kPixelShader))
    {
        return nullptr;
    }

    for (int frame = 0; frame < CWaterSurface::kFrameCount; ++frame)
        water->m_frames[frame] = LoadFrame(device, format, frame);
    return water;
}

bool CBumpWater::CreateQuad(IDirect3DDevice8* device)
{
    // In strip order, the two triangles share the edge from the second corner to the third. The
    // tangents and the normal come from the defaults of `BumpVertex`.
    constexpr BumpVertex kCorners[] = {
        {{0, 0, 0}, 0, 0},
        {{kSectorSize, 0, 0}, kTextureRepeats, 0},
        {{0, 0, kSectorSize}, 0, kTextureRepeats},
        {{kSectorSize, 0, kSectorSize}, kTextureRepeats, kTextureRepeats},
    };
    device->CreateVertexBuffer(sizeof(kCorners), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, m_quad.Put());
    return FillBuffer(m_quad.Get(), kCorners);
}

void CBumpWater::SetVertexConstants(IDirect3DDevice8* device) const
{
    const CMatrix world = GetTransform(device, D3DTS_WORLD);
    const CMatrix view = GetTransform(device, D3DTS_VIEW);
    // The inverse view's translation is the eye in world space; a view without an inverse puts it
    // at the origin.
    const CVector3 eye = MatrixInverse(view).value_or(CMatrix()).GetTranslation();

    m_vertexShader.SetConstant(kWhite, {1, 1, 1, 1});
    // The shader uses the third of these registers, c4, a second time for the fog, which therefore
    // follows clip-space z.
    m_vertexShader.SetTransform(kWorldViewProjection, world * view * GetTransform(device, D3DTS_PROJECTION));
    for (int row = 0; row < 3; ++row)
    {
        m_vertexShader.SetConstant(kPositionRows + row, ToVector4(world.Row(row), 0));
        m_vertexShader.SetConstant(kBasisRows + row, ToVector4(world.Row(row), 0));
    }
    // The rows above carry no translation, so it is taken off the eye instead. With the world
    // moved by 1000, an eye at 1500 and a vertex at 200, 500 - 200 gives the same 300 as 1500 -
    // 1200.
    m_vertexShader.SetConstant(kEye, ToVector4(eye - world.GetTranslation(), 0));
    m_vertexShader.SetConstant(kScale, {0, 0, 0, kBumpScale});
}

void CBumpWater::Render(IDirect3DDevice8* device, int frame, D3DCOLOR color, IDirect3DCubeTexture8* reflection) const
{
    m_vertexShader.Apply();
    SetVertexConstants(device);

    const ColorValue tint = ToColorValue(color);
    m_pixelShader.Apply();
    m_pixelShader.SetConstant(0, {tint.r, tint.g, tint.b, tint.a});

    // `frame` indexes the array unchecked and must lie below `kFrameCount`.
    device->SetTexture(0, m_frames[frame].Get());
    device->SetTexture(1, nullptr);
    device->SetTexture(2, nullptr);
    device->SetTexture(kReflectionStage, reflection);
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    device->SetStreamSource(0, m_quad.Get(), sizeof(BumpVertex));
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);

    // The pixel shader, blending and cube are taken off again. The vertex shader, the ripple
    // texture and the stream stay set, so the next draw has to choose its own.
    device->SetPixelShader(0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetTexture(kReflectionStage, nullptr);
}
