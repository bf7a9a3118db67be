#pragma once

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/MeshBuilder.h"

namespace test
{
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

/// A device, and a folder that holds "red.dds" and "green.dds" and serves as the object and effect texture folder.
class MeshFixture : public GraphicsTest
{
protected:
    explicit MeshFixture(const DeviceOptions& options = {}) : GraphicsTest(options)
    {
        GetDataPaths().ObjectTexturePath = GetDataPaths().EffectTexturePath = m_folder.Path();
        WriteTexture("red.dds", "0000FFFF");
        WriteTexture("green.dds", "00FF00FF");
    }

    ~MeshFixture() override { GetDataPaths() = m_savedPaths; }

    /// A square 200 wide that faces the camera from 1000 away, where `At(frame, x)` finds it.
    static sample::CMeshBuilder& AddSquare(sample::CMeshBuilder& builder, float x, float z = 1000)
    {
        return builder.Quad({x - 100, 100, z}, {x + 100, 100, z}, {x + 100, -100, z}, {x - 100, -100, z});
    }

    /// The pixel that shows the point (x, y, 1000).
    static uint32_t At(const Image& frame, float x, float y = 0)
    {
        const float scale = frame.height / 2 / 577.35f;
        return frame.At(static_cast<uint32_t>(frame.width / 2 + x * scale),
                        static_cast<uint32_t>(frame.height / 2 - y * scale));
    }

    /// Light 0 alone, shining along `direction`.
    void SetLight(const CVector3& direction, D3DCOLOR ambient = 0)
    {
        const D3DLIGHT8 light{.Type = D3DLIGHT_DIRECTIONAL,
                              .Diffuse = {1, 1, 1, 1},
                              .Direction = {direction.x, direction.y, direction.z}};
        Device()->SetLight(0, &light);
        SetRenderStates(Device(), {{D3DRS_LIGHTING, TRUE}, {D3DRS_AMBIENT, ambient}});
    }

    CTempFolder m_folder;

private:
    void WriteTexture(std::string_view name, const std::string& texel)
    {
        m_folder.Write(name, Hex("'DDS ' 7C000000 07100000 01000000 01000000 00*56 20000000 41000000 00000000 20000000"
                                 " 0000FF00 00FF0000 FF000000 000000FF 00*20 " +
                                 texel));
    }

    const DataPaths m_savedPaths = GetDataPaths();
};
} // namespace test
