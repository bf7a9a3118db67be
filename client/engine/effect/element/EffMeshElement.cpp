#include "client/engine/effect/element/EffMeshElement.h"

#include "client/engine/effect/gem/GemCache.h"
#include "client/engine/graphics/device/StateScope.h"
#include "common/base/File.h"
#include "common/base/Text.h"

#include <algorithm>
#include <utility>

EffectMesh EffectMesh::Load(const std::string& path, bool lit)
{
    if (EqualsNoCase(ExtensionOf(path), ".GEM"))
        return {.gem = CGemCache::GetInstance().Get(path, lit)};

    EffectMesh mesh{.nodeMesh = std::make_unique<CNodeMesh>()};
    mesh.nodeMesh->Load(std::string(WithoutExtension(path)) + ".SMR");
    return mesh;
}

size_t EffectMesh::PartCount() const
{
    return gem ? gem->GetMeshCount() : nodeMesh ? nodeMesh->GetPartCount() : 0;
}

CEffMeshElement::CEffMeshElement(const EffectContext& owner, const MeshBody& body, EffectMesh mesh)
    : CEffElement(owner), m_body(body), m_mesh(std::move(mesh)),
      m_colors(m_body.parts.size(), kOpaqueWhite), m_instance{.frames = std::vector<int>(m_body.parts.size())}
{
    if (m_mesh.nodeMesh)
        m_mesh.nodeMesh->SetBlend(m_body.blend.source, m_body.blend.destination);
    if (m_mesh.gem && owner.visible)
        m_mesh.gem->LoadTextures();
}

void CEffMeshElement::Restart()
{
    std::ranges::fill(m_colors, kOpaqueWhite);
    std::ranges::fill(m_instance.frames, 0);
    m_instance.lastStepTime = 0;
    m_instance.started = false;
    m_frame = 0;
    m_frameChanged = false;
}

bool CEffMeshElement::Update(float frame)
{
    for (size_t part = 0; part < m_colors.size(); ++part)
    {
        if (!m_body.parts[part].color.Interpolate(frame, m_colors[part]))
            return false;
    }
    m_frame = frame;
    m_frameChanged = true;
    return true;
}

void CEffMeshElement::Render(IDirect3DDevice8* device)
{
    if (!m_owner.visible)
        return;

    CStateScope restored(device);
    restored.SetRenderStates({{D3DRS_CULLMODE, D3DCULL_CW}, {D3DRS_ZWRITEENABLE, TRUE}});
    if (CGemObject* gem = m_mesh.gem.get())
    {
        SetUpGem(*gem);
        gem->StepInstanceTime(m_frame, m_instance, std::exchange(m_frameChanged, false));
        gem->Render();
    }
    else if (m_mesh.nodeMesh)
    {
        m_mesh.nodeMesh->Render(device, m_owner.position, m_owner.scale, m_owner.Rotation(), m_frame);
    }
}

/// Other elements share the object, so all that is this element's own is set for each drawing.
void CEffMeshElement::SetUpGem(CGemObject& gem)
{
    gem.Settings() = {.position = m_owner.position,
                      .scale = m_owner.scale,
                      .rotation = m_owner.rotation,
                      .sourceBlend = static_cast<DWORD>(m_body.blend.source),
                      .destinationBlend = static_cast<DWORD>(m_body.blend.destination),
                      .lit = m_owner.marked,
                      .depthTestControl = m_owner.playerOwned,
                      .keepMorphOutsideKeys = false,
                      .clearHiddenMeshes = !m_owner.loop};
    for (size_t part = 0; part < m_colors.size(); ++part)
    {
        gem.SetMeshColor(part, m_colors[part]);
        gem.SetFrameTiming(part, m_body.parts[part].frameStart, m_body.parts[part].frameInterval);
    }
}
