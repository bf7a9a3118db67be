/*
 * Turns a parsed effect file into elements and runs them on one clock. Load gets the shared file
 * from the cache and makes an element from each record; Update shows the elements the current
 * frame, then advances it; Render draws them in file order. The elements refer to the object's
 * context and file, so both must outlast them. Restart resets clock and placement without
 * rebuilding the elements.
 */
#include "client/engine/effect/element/EffectObject.h"

#include "client/engine/effect/element/EffCylinderElement.h"
#include "client/engine/effect/element/EffectFileCache.h"
#include "client/engine/effect/element/EffMeshElement.h"
#include "client/engine/effect/element/EffParticleElement.h"
#include "client/engine/effect/element/EffQuadElements.h"
#include "client/engine/effect/element/EffSphereElement.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/platform/SystemBox.h"

namespace
{
// Serves twice in one load: it counts mesh parts while the file is parsed, then visits the records
// to make the elements, so that a mesh loaded for counting is handed on and not read again.
struct ElementFactory
{
    using Element = std::unique_ptr<CEffElement>;

    Element operator()(const ParticleBody& body) { return std::make_unique<CEffParticleElement>(owner, body); }
    Element operator()(const PlaneBody& body) { return std::make_unique<CEffPlaneElement>(owner, body); }
    Element operator()(const CylinderBody& body) { return std::make_unique<CEffCylinderElement>(owner, body); }
    Element operator()(const SpriteBody& body) { return std::make_unique<CEffSpriteElement>(owner, body); }
    Element operator()(const SphereBody& body) { return std::make_unique<CEffSphereElement>(owner, body); }

    /// For the parsing of the file: loads a mesh for the element that names it and tells its parts.
    size_t LoadMesh(const std::string& name)
    {
        return meshes.emplace_back(EffectMesh::Load(folder + name, owner.marked)).PartCount();
    }

    Element operator()(const MeshBody& body)
    {
        EffectMesh mesh;
        // Names without text take no slot in either pass, so the orders agree. On a first load
        // with two named meshes, nextMesh goes 0, 1, 2; when the file came from the cache, meshes
        // is empty and the mesh is loaded here.
        if (!body.fileName.empty() && nextMesh < meshes.size())
            mesh = std::move(meshes[nextMesh++]);
        else if (!body.fileName.empty())
            mesh = EffectMesh::Load(folder + body.fileName, owner.marked);
        return std::make_unique<CEffMeshElement>(owner, body, std::move(mesh));
    }

    const EffectContext& owner;
    const std::string& folder;
    /// Loaded while the file was parsed, which is only the first time that it is asked for, in the order of the
    /// elements that name them.
    std::vector<EffectMesh> meshes;
    size_t nextMesh = 0;
};
} // namespace

CEffectObject::CEffectObject()
{
    SetViewMatrix(CViewCamera::GetInstance().GetViewMatrix());
}

void CEffectObject::Load(const std::string& folder, const std::string& fileName, bool visible)
{
    // Meshes load with the context's marking, so SetMarked has to come before Load.
    ElementFactory factory{m_context, folder};
    // One pointer, which the function object holds without an allocation.
    std::shared_ptr<const EffectFile> file =
        GetEffectFile(folder, fileName, [&factory](const std::string& name) { return factory.LoadMesh(name); });
    if (!file)
        return;
    // The old elements borrow from the old file, so they go before m_file lets go of it. A failed
    // load has already returned and leaves the object as it was.
    m_elements.clear();
    m_file = std::move(file);
    m_frameCount = m_file->frameCount;
    m_frameInterval = m_file->frameInterval;
    m_context.frameStep = m_file->frameStep;
    m_context.visible = visible;

    m_elements.reserve(m_file->elements.size());
    for (const ElementRecord& record : m_file->elements)
    {
        // The factory is passed as an lvalue, so nextMesh carries on from record to record.
        m_elements.push_back(std::visit(factory, record.body));
        if (visible)
            m_elements.back()->SetTexture(record.textureName);
    }
    if (m_file->hasUnknownKind)
        ShowSystemBox("에러", "에러");
}

void CEffectObject::Restart()
{
    const bool visible = m_context.visible;
    const bool marked = m_context.marked;
    // Assigned in place, since the elements were made with a reference to this context.
    m_context = {};
    m_context.visible = visible;
    m_context.marked = marked;
    SetViewMatrix(CViewCamera::GetInstance().GetViewMatrix());
    m_loopStartFrame = 0;
    m_loopEndFrame.reset();
    m_previousFrame = 0;
    m_active = false;
    if (!m_file)
        return;
    // Taken from the file again, because SetFrameInterval may have changed the interval.
    m_frameCount = m_file->frameCount;
    m_frameInterval = m_file->frameInterval;
    m_context.frameStep = m_file->frameStep;
    for (const std::unique_ptr<CEffElement>& element : m_elements)
        element->Restart();
}

bool CEffectObject::Update(uint32_t elapsedMs, float frame)
{
    float& current = m_context.currentFrame;
    const auto last = static_cast<float>(m_frameCount);
    // The last frame itself still plays: with a count of 30, frame 30 is updated and 30.5 ends the
    // effect.
    if (m_elements.empty() || (current > last && !m_context.loop))
        return false;

    const bool ownTiming = frame == kOwnTiming;
    // The first element to give false ends the whole effect; those after it are not updated.
    if (!std::ranges::all_of(m_elements,
                             [&](const auto& element) { return element->Update(ownTiming ? current : frame); }))
        return false;

    m_previousFrame = current;
    // The integer division counts whole steps: at an interval of 33, 70 ms make 2 steps and 20 ms
    // make none.
    current = ownTiming ? current + static_cast<float>(elapsedMs / m_frameInterval) * m_context.frameStep : frame;
    const float loopEnd = m_loopEndFrame ? static_cast<float>(*m_loopEndFrame) : last;
    // The overshoot is kept: looping from 10 to 40, frame 41.5 becomes 11.5. A frame given by the
    // caller is not wrapped.
    if (ownTiming && m_context.loop && current >= loopEnd)
        current = current - loopEnd + static_cast<float>(m_loopStartFrame);
    return true;
}

void CEffectObject::Render()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    for (size_t index = 0; m_active && index < m_elements.size(); ++index)
        m_elements[index]->Render(device);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

void CEffectObject::SetRotation(const CVector3& degrees)
{
    constexpr CVector3 kAxes[] = {kAxisX, kAxisY, kAxisZ};
    CQuaternion rotation;
    // The remainder drops whole turns and keeps the sign: 450 becomes 90, and -450 becomes -90.
    for (int axis = 0; axis < 3; ++axis)
        rotation = QuaternionMultiply(
            rotation, QuaternionFromAxisAngle(kAxes[axis], ToRadians(std::fmod(degrees[axis], 360.0f))));
    SetRotationQuat(rotation);
}
