#include "client/engine/world/terrain/TreeField.h"

#include "client/engine/graphics/mesh/MeshObject.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/weather/Weather.h"
#include "common/platform/RenderOption.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
constexpr uint8_t kKindMask = 0x3F;
constexpr float kFarRange = 90000;
constexpr float kRootDepth = 10;

constexpr float kReflectionMargin = 200;
constexpr float kMaxReflectionRange = 48000;

constexpr CVector3 kSwayAxis{1, 0, 1};
constexpr float kMaxSwayAngle = 0.06f;

constexpr DWORD kNearAlphaReference = 170;
constexpr DWORD kFarAlphaReference = 80;
constexpr DWORD kUsualAlphaReference = 238;

CVector3 DrawPositionOf(const CTreeField::Tree& tree)
{
    return tree.position - kAxisY * kRootDepth;
}

/// The device begins to draw 50 units ahead of the eye, which reaches some 70 units out at the corners of the picture.
constexpr float kNearDrawingReach = 70;

bool BoxesOverlap(const CVector3& lower, const CVector3& upper, const CVector3& otherLower, const CVector3& otherUpper)
{
    return lower.x <= otherUpper.x && otherLower.x <= upper.x && lower.y <= otherUpper.y && otherLower.y <= upper.y &&
           lower.z <= otherUpper.z && otherLower.z <= upper.z;
}

/// The eye and the points of the character that the view keeps in sight, with the box that holds them all: a tree
/// whose box, grown by as far as it sways, keeps out of that box stands in the way of none of the lines between them.
struct Sight
{
    CVector3 eye;
    std::array<CVector3, std::size(kBodyBelowLookAt)> body;
    MeshBox box;
};

std::optional<Sight> SightOf(const CViewCamera& camera)
{
    const std::optional<CVector3>& lookAt = camera.GetLookAtPoint();
    if (!lookAt)
        return std::nullopt;
    Sight sight{.eye = camera.GetPosition(), .body = {}, .box = {camera.GetPosition(), camera.GetPosition()}};
    for (size_t i = 0; i < sight.body.size(); ++i)
    {
        sight.body[i] = *lookAt - CVector3{0, kBodyBelowLookAt[i], 0};
        sight.box.Include(sight.body[i]);
    }
    return sight;
}

/// Whether the tree holds the eye, which would fill the picture with leaves and bark, or reaches with its trunk or
/// crown across a line from the eye to the character, which would hide him. A tree holds the eye also when its box
/// comes nearer than the device begins to draw, grown by as far as the tree may sway at the eye's height: the leaves
/// and bark then fill the picture cut open as they do from inside. Across the lines the crown counts as its profile,
/// not its box, so that a character under the boughs stays in sight through the tiers that hang beside him.
bool IsInTheWay(const Sight& sight, const CVector3& position, const CMeshObject& mesh)
{
    const CVector3 lower = position + mesh.GetBox().minimum;
    const CVector3 upper = position + mesh.GetBox().maximum;
    const float clearance = kNearDrawingReach + std::max(sight.eye.y - lower.y, 0.0f) * kMaxSwayAngle;
    const CVector3 grown{clearance, clearance, clearance};
    if (PointInBox(sight.eye, lower - grown, upper + grown))
        return true;

    const float swayed = std::max(upper.y - position.y, 0.0f) * kMaxSwayAngle;
    const CVector3 reach{swayed, 0, swayed};
    if (!BoxesOverlap(sight.box.minimum, sight.box.maximum, lower - reach, upper + reach))
        return false;
    const CUprightProfile& profile = mesh.GetUprightProfile();
    const CVector3 eye = sight.eye - position;
    return std::ranges::any_of(
        sight.body, [&](const CVector3& body) { return profile.MeetsSegment(eye, body - position, kMaxSwayAngle); });
}
} // namespace

void CTreeField::SetFromRecord(const CMapTreeRecord& record, const CVector3& origin, const SectorHeights& heights)
{
    SetEmpty();
    m_origin = origin;
    for (const MapTree& tree : record.trees)
    {
        const auto kind = static_cast<uint8_t>(tree.kind & kKindMask);
        if (tree.i >= kSamplesPerSide || tree.j >= kSamplesPerSide || kind >= kKindCount)
            continue;

        const int sample = SampleIndex(tree.i, tree.j);
        uint16_t& number = m_treeOfSample[sample];
        if (number == kNoTree)
        {
            number = static_cast<uint16_t>(m_trees.size());
            m_trees.push_back({origin + CVector3{tree.i * kCellSize, heights[sample], tree.j * kCellSize}});
        }
        m_trees[number].kind = kind;
    }
    m_visible.reserve(m_trees.size());
}

void CTreeField::SetEmpty()
{
    m_trees.clear();
    m_treeOfSample.fill(kNoTree);
}

const CTreeField::Tree* CTreeField::FindTree(int i, int j) const
{
    if (i < 0 || i >= kSamplesPerSide || j < 0 || j >= kSamplesPerSide)
        return nullptr;

    const uint16_t number = m_treeOfSample[SampleIndex(i, j)];
    return number != kNoTree ? &m_trees[number] : nullptr;
}

void CTreeField::UpdateMarks(const CVector3& camera, float nearRange)
{
    const auto isInReach = [](float offset) { return offset >= -kFarRange && offset < kSectorSize + kFarRange; };
    if (!isInReach(camera.x - m_origin.x) || !isInReach(camera.z - m_origin.z))
        return;

    for (Tree& tree : m_trees)
    {
        const float distance = CVector3{tree.position.x - camera.x, 0, tree.position.z - camera.z}.Length();
        tree.mark = distance <= nearRange ? Mark::Near : distance < kFarRange ? Mark::Far : Mark::Hidden;
    }
}

void CTreeField::AdvanceSway(float angle)
{
    m_swayAngle = std::fmod(m_swayAngle + angle, kTwoPi);
}

CTreeField::CPass::CPass(IDirect3DDevice8* device)
    : m_device(device), m_states(device), m_sways(GetRenderOption().grassAndTreeSway != 0)
{
    // Each tree sets its own world transform: this one is only put back at the end.
    m_states.SetTransform(D3DTS_WORLD, MatrixIdentity());
    m_states.SetRenderState(D3DRS_VERTEXBLEND, m_sways ? D3DVBF_1WEIGHTS : D3DVBF_DISABLE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetTexture(1, nullptr);
    device->SetLight(0, &CWeather::GetInstance().GetWorldLight());
    device->LightEnable(0, TRUE);
}

CTreeField::CPass::~CPass()
{
    m_device->SetRenderState(D3DRS_ALPHAREF, kUsualAlphaReference);
    m_device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
}

void CTreeField::CPass::SetAlphaReference(DWORD value)
{
    if (m_alphaReferenceSet && m_alphaReference == value)
        return;
    m_device->SetRenderState(D3DRS_ALPHAREF, value);
    m_alphaReference = value;
    m_alphaReferenceSet = true;
}

float CTreeField::ReflectionRange()
{
    return std::min(CWeather::GetInstance().GetFogEnd() + kReflectionMargin, kMaxReflectionRange);
}

void CTreeField::Collect(const CMatrix& view, float range)
{
    m_visible.clear();
    if (m_trees.empty())
        return;

    const CViewCamera& camera = CViewCamera::GetInstance();
    const std::optional<Sight> sight = SightOf(camera);
    for (const Tree& tree : m_trees)
    {
        const CMeshObject* mesh = CSceneLayer::TreeMeshes[tree.kind];
        const CVector3 position = DrawPositionOf(tree);
        if (tree.mark == Mark::Hidden || !mesh || (position - camera.GetPosition()).LengthSquared() > range * range)
            continue;
        if (camera.IsBoxVisible(position + mesh->GetBox().minimum, position + mesh->GetBox().maximum) &&
            !(sight && IsInTheWay(*sight, position, *mesh)))
            m_visible.push_back({&tree, Vec3TransformPoint(position, view).z});
    }
    std::ranges::sort(m_visible, std::greater(), &Visible::depth);
}

void CTreeField::Draw(CPass& pass) const
{
    if (m_visible.empty())
        return;

    IDirect3DDevice8* device = pass.m_device;
    CMatrix swayed = pass.m_sways ? MatrixRotationAxis(kSwayAxis, std::sin(m_swayAngle) * kMaxSwayAngle) : CMatrix();
    const bool drawsDepthOfFar = GetRenderOption().farGrass != 0;
    for (const Visible& visible : m_visible)
    {
        const Tree& tree = *visible.tree;
        swayed.SetTranslation(DrawPositionOf(tree));
        SetTransform(device, D3DTS_WORLD, swayed);
        if (pass.m_sways)
            SetTransform(device, D3DTS_WORLD1, MatrixTranslation(DrawPositionOf(tree)));

        if (tree.mark == Mark::Near)
        {
            const bool isLit = CSceneLayer::IsInNightLight(tree.position);
            if (isLit)
            {
                device->SetLight(1, &CSceneLayer::SceneLight);
                device->LightEnable(1, TRUE);
            }
            pass.SetAlphaReference(kNearAlphaReference);
            CSceneLayer::TreeMeshes[tree.kind]->Render(device);
            if (isLit)
                device->LightEnable(1, FALSE);
            continue;
        }

        const CMeshObject* mesh = CSceneLayer::TreeLODMeshes[tree.kind];
        if (!mesh)
            continue;
        pass.SetAlphaReference(kFarAlphaReference);
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        mesh->Render(device);
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        if (drawsDepthOfFar)
        {
            device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
            mesh->Render(device);
            device->SetRenderState(D3DRS_COLORWRITEENABLE, kWriteRgb);
        }
    }
}
