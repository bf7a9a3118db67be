#pragma once

#include "client/engine/effect/element/EffElement.h"
#include "client/engine/effect/format/ElementBodies.h"
#include "client/engine/effect/gem/GemObject.h"
#include "client/engine/graphics/mesh/NodeMesh.h"

/// The mesh that an element names: a shared GEM object, or for any other extension the SMR file of that name.
struct EffectMesh
{
    static EffectMesh Load(const std::string& path, bool lit);
    size_t PartCount() const;

    std::shared_ptr<CGemObject> gem;
    std::unique_ptr<CNodeMesh> nodeMesh;
};

/// Plays a mesh's own animation on the effect's frames, with a colour track for each of its parts.
class CEffMeshElement final : public CEffElement
{
public:
    /// The body has a track for each part of the mesh.
    CEffMeshElement(const EffectContext& owner, const MeshBody& body, EffectMesh mesh);

    bool Update(float frame) override;
    void Render(IDirect3DDevice8* device) override;
    void Restart() override;

private:
    void SetUpGem(CGemObject& gem);

    const MeshBody& m_body;
    const EffectMesh m_mesh;
    std::vector<uint32_t> m_colors;
    GemInstanceState m_instance;
    float m_frame = 0;
    bool m_frameChanged = false;
};
