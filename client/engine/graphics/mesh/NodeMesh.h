#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/format/NodePose.h"
#include "client/engine/graphics/texture/Texture.h"

/// An animated effect mesh from an SMR file, skinned and morphed on the processor. Main thread only.
class CNodeMesh
{
public:
    /// A file that is missing or damaged leaves the mesh empty, without a message. Textures come from the effect
    /// texture folder, which stays the current one.
    void Load(std::string_view path);

    /// Two `D3DBLEND` values.
    void SetBlend(DWORD source, DWORD destination);

    /// Draws the mesh as it stands at `time`, in key units. Skinned parts are drawn in the mesh's own space: the
    /// translation, scale and rotation do not reach them. Leaves blending off and clockwise culling on.
    void Render(IDirect3DDevice8* device, const CVector3& translation, const CVector3& scale,
                const CQuaternion& rotation, float time);

    /// An effect file holds one colour track for each part.
    size_t GetPartCount() const { return m_buffers.size(); }

    const CNodePose& GetPose() const { return m_pose; }

private:
    struct PartBuffers
    {
        ComPtr<IDirect3DVertexBuffer8> vertices;
        ComPtr<IDirect3DIndexBuffer8> indices;
    };

    static PartBuffers CreateBuffers(const SmrPart& part);
    void Animate(float time);
    void PlacePart(IDirect3DDevice8* device, size_t part, const CMatrix& placement) const;
    void DrawPart(IDirect3DDevice8* device, size_t part) const;

    CNodePose m_pose;
    std::vector<CTexture> m_textures;
    std::vector<PartBuffers> m_buffers;
    DWORD m_sourceBlend = D3DBLEND_SRCALPHA;
    DWORD m_destinationBlend = D3DBLEND_INVSRCALPHA;
};
