/*
 * Computes the eight corners of a box on the stack and sends them with a fixed edge table to the
 * device as a line list, so there is no buffer to create or keep.
 */
#include "client/engine/graphics/debug/BoundingBox.h"

#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/device/Vertices.h"

namespace
{
/// Bits 0, 1 and 2 of a corner's index take its x, z and y from the second corner.
constexpr UINT kCornerCount = 8;
constexpr uint16_t kEdges[][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                  {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
} // namespace

void DrawBoundingBox(IDirect3DDevice8* device, const CVector3& first, const CVector3& second)
{
    ColoredVertex corners[kCornerCount];
    // Corner 5 has bits 0 and 2 set, so it takes x and y from the second point and z from the
    // first.
    for (UINT i = 0; i < kCornerCount; ++i)
        corners[i] = {{i & 1 ? second.x : first.x, i & 4 ? second.y : first.y, i & 2 ? second.z : first.z}, 0xFFFFFFFF};

    CStateScope scope(device);
    scope.SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTexture(0, nullptr);
    device->SetVertexShader(ColoredVertex::kFvf);
    device->DrawIndexedPrimitiveUP(D3DPT_LINELIST, 0, kCornerCount, std::size(kEdges), kEdges, D3DFMT_INDEX16, corners,
                                   sizeof(ColoredVertex));
}
