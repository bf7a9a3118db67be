#pragma once

#include "client/engine/character/attachment/AttachmentMesh.h"
#include "client/engine/character/attachment/GradeEffect.h"
#include "client/engine/character/core/ResourceCache.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/render/RegisteredRenderObject.h"
#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/glow/GlowItem.h"

#include <optional>
#include <string_view>

class CTextureLoadRequest;

using CY3DAttachmentMeshHandle = CY3DResourceHandle<CY3DAttachmentMesh>;

/// Its folder is the data folder's "AMesh".
CY3DResourceCache<CY3DAttachmentMesh>& AttachmentMeshCache();

/// A rigid mesh mounted on a bone: a weapon, a shield. As a node it hangs below the bone; as a render object it is
/// kept out of the registered passes, because the model draws it after its skin. Its vertices are moved by the node's
/// world matrix once per frame and so are relative to the model, whose position is the node's `ownerPosition`.
/// Main thread only.
class CY3DAttachmentObject : public CRegisteredRenderObject, public CY3DTransformNode
{
public:
    CY3DAttachmentObject();
    ~CY3DAttachmentObject() override;

    /// Replaces the mesh and both textures; false, without a mesh, when the mesh file cannot be read.
    bool LoadMesh(std::string_view meshName, std::string_view textureName, std::string_view secondTextureName);
    bool HasMesh() const { return m_mesh.object != nullptr; }
    const CY3DAttachmentMesh* GetMesh() const { return m_mesh.object; }

    void SetScale(float scale) { m_scale = scale; }
    float GetScale() const { return m_scale; }
    void SetGrade(int grade) { m_gradeEffect.SetGrade(grade); }
    const CY3DGradeEffect& GetGradeEffect() const { return m_gradeEffect; }
    void SetGlowLevel(int level) { m_glowItem.SetLevel(level); }
    const CGlowItem& GetGlowItem() const { return m_glowItem; }

    void SetHidden(bool hidden) { m_hidden = hidden ? 1 : 0; }
    bool IsHidden() const { return m_hidden != 0; }

    /// Once per frame, after the node update: moves the mesh into the vertex buffer.
    void UpdateMesh();
    /// The plain draw; stage 0's texture is the caller's.
    void RenderSimple();
    void Render() override { RenderSimple(); }
    /// Geometry only. `vertexFormat` 0 keeps the device's, -1 takes the layout's and any other value is set as given.
    void RenderPass(IDirect3DDevice8* device, int vertexFormat = -1);
    void RenderGlow(IDirect3DDevice8* device);

    /// The texture of the first request, or null while it loads.
    IDirect3DTexture8* GetTexture() const;

    size_t GetVertexCapacity() const { return m_vertexCapacity; }
    size_t GetIndexCapacity() const { return m_indexCapacity; }

private:
    bool HasBuffers() const { return m_vertexBuffer && m_indexBuffer && m_mesh.object; }
    void SetWorldToOwner(IDirect3DDevice8* device) const;
    void DrawMesh(IDirect3DDevice8* device) const;

    /// What the vertex buffer was last written from: a mesh that has not moved is not written again.
    struct MovedBy
    {
        const IDirect3DVertexBuffer8* buffer = nullptr;
        CMatrix world;

        bool operator==(const MovedBy&) const = default;
    };

    PooledVertexBuffer m_vertexBuffer;
    std::optional<MovedBy> m_movedBy;
    size_t m_vertexCapacity = 0;
    bool m_shaderLayout = false;
    PooledIndexBuffer m_indexBuffer;
    size_t m_indexCapacity = 0;
    float m_scale = 1;
    CY3DAttachmentMeshHandle m_mesh;
    const CTextureLoadRequest* m_textureRequest = nullptr;
    const CTextureLoadRequest* m_secondTextureRequest = nullptr;
    CY3DGradeEffect m_gradeEffect;
    CGlowItem m_glowItem;
};

/// The base and the tip of the blade, where the mesh marks them, moved by the object's world matrix: relative to the
/// model, like the object's vertices. False without a mesh.
bool GetWeaponTrailPoints(const CY3DAttachmentObject& object, CVector3& base, CVector3& tip);
