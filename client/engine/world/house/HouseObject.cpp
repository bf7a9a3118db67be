/*
 * Brings a building's meshes and collision octree in and out by distance and draws either the
 * meshes or a small cached picture. UpdateResources asks for files or lets them go; they arrive
 * later, so UpdateBox has to be called until the outside mesh is there and gives the house its
 * box. Until then Holds answers false. The cache and the scene layer refer to a house by its
 * address, and the destructor withdraws it from both.
 */
#include "client/engine/world/house/HouseObject.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/house/Imposter.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/ViewRanges.h"
#include "common/base/File.h"
#include "common/base/Text.h"
#include "common/platform/RenderOption.h"

namespace
{
/// In a mesh's name.
constexpr std::string_view kUnlimitedMediumTag = "_QWE";
// Looked for in the outside mesh's name alone and with case mattering, while the castle names
// below are compared without case.
constexpr std::string_view kModulate2xTag = "_MOD2X";

constexpr std::string_view kInnerCastleOutside = "INNERCASTLE_OUT.V3S";
constexpr std::string_view kInnerCastleInside = "innercastle_in.v3s";
constexpr std::string_view kSiegeFlagMeshes[] = {"SiezeFlag_M.v3s", "SiezeFlag_H.v3s", "SiezeFlag_A.v3s"};

std::string MeshPath(std::string_view name)
{
    return JoinPath(GetDataPaths().HousePath, name);
}

/// The file in `folder` that is named like the mesh but for its last three characters.
std::string CompanionPath(std::string_view folder, std::string_view meshName, std::string_view ending)
{
    // The dot stays, as only the ending's length is cut: "tower.v3s" with "DDS" becomes
    // "tower.DDS". The minimum keeps a name shorter than the ending from being cut by more than it
    // has.
    meshName.remove_suffix(std::min(meshName.size(), ending.size()));
    return JoinPath(folder, meshName).append(ending);
}

std::string LightmapPath(std::string_view meshName)
{
    return CompanionPath(GetDataPaths().LightmapTexturePath, meshName, "DDS");
}
} // namespace

// A placement that cannot be inverted leaves the identity, so ToLocal then returns world points
// unchanged.
CHouseObject::CHouseObject(const MapHouse& record, bool hidden)
    : m_record(record), m_toLocal(MatrixInverse(record.placement).value_or(MatrixIdentity())),
      m_meshes(record.outsideMesh.find(kModulate2xTag) != std::string::npos), m_hidden(hidden),
      m_mediumLimited(record.mediumMesh.find(kUnlimitedMediumTag) == std::string::npos)
{
    SetWorldMatrix(record.placement);
}

CHouseObject::~CHouseObject()
{
    CImposterCache::Free(*this);
    // Pointer and flag are cleared together, so the flag does not outlast the house it speaks of.
    if (CSceneLayer::InnerHouse == this)
    {
        CSceneLayer::InnerHouse = nullptr;
        CSceneLayer::InsideInnerHouse = false;
    }
}

void CHouseObject::UpdateResources(const CVector3& camera, float outsideRange)
{
    const float distance = DistanceTo(camera);
    // An unlimited range is infinity, which no finite distance reaches, so the house then stays
    // loaded. The lightmap is kept on release, and LoadOutside does not ask for it again.
    if (distance >= outsideRange)
    {
        m_meshes.ReleaseOutsideMesh();
        m_meshes.ReleaseFlagMesh();
        m_meshes.ReleaseOctree();
    }
    else if (!m_meshes.GetOutsideMesh() && !m_record.outsideMesh.empty())
        LoadOutside();

    // Comes after the outside mesh, because the outside lightmap also decides how the medium mesh
    // is lit.
    if (m_mediumLimited && distance >= GetViewRanges().HouseMediumRange)
        m_meshes.ReleaseMediumMesh();
    else if (!m_meshes.GetMediumMesh() && !m_record.mediumMesh.empty())
        m_meshes.SetMediumMesh(MeshPath(m_record.mediumMesh));

    if (!m_record.insideMesh.empty())
        UpdateInside(camera);
}

void CHouseObject::LoadOutside()
{
    const std::string& name = m_record.outsideMesh;
    if (GetRenderOption().houseLightmaps && !m_meshes.HasOutsideLightmap())
        m_meshes.SetOutsideLightmap(LightmapPath(name));

    // Known only from here on: a state set earlier raises no flag, so the one kept in
    // SiegeOwnerState is applied now.
    m_hasSiegeFlag = EqualsNoCase(name, kInnerCastleOutside);
    SetSiegeFlag(SiegeOwnerState);
    m_meshes.SetOutsideMesh(MeshPath(name));
    m_meshes.SetOctree(CompanionPath(GetDataPaths().OctreePath, name, "OCT"));
}

void CHouseObject::UpdateInside(const CVector3& camera)
{
    const std::string& name = m_record.insideMesh;
    if (DistanceTo(camera) < GetViewRanges().HouseInsideRange)
    {
        if (m_meshes.GetInsideMesh())
            return;
        if (GetRenderOption().houseLightmaps && !m_meshes.HasInsideLightmap())
            m_meshes.SetInsideLightmap(LightmapPath(name));
        m_meshes.SetInsideMesh(MeshPath(name));
    }
    else if (m_meshes.GetInsideMesh())
    {
        // A large building keeps its rooms for as long as the camera is in them.
        using BoxOf = CHouseMeshSet::BoxOf;
        // Rooms load by distance to the house's position but go by its box, so a camera beyond the
        // range yet still inside keeps them. While no box can be had, as when the mesh has not
        // arrived, they are released.
        const auto box =
            m_meshes.GetBoundingBox(EqualsNoCase(name, kInnerCastleInside) ? BoxOf::AllMeshes : BoxOf::InsideMesh);
        if (!box || !PointInBox(ToLocal(camera), box->minimum, box->maximum))
            m_meshes.ReleaseInsideMesh();
    }
}

void CHouseObject::SetSiegeFlag(int ownerState)
{
    if (m_hasSiegeFlag && ownerState >= 0 && ownerState < std::ssize(kSiegeFlagMeshes))
        m_meshes.SetFlagMesh(MeshPath(kSiegeFlagMeshes[ownerState]));
    else
        m_meshes.ReleaseFlagMesh();
}

bool CHouseObject::Holds(const CVector3& point) const
{
    const CVector3 local = ToLocal(point);
    const MeshBox& box = GetBox();
    return m_boxComputed && local.x >= box.minimum.x && local.x <= box.maximum.x && local.y >= box.minimum.y &&
           local.y <= box.maximum.y && local.z >= box.minimum.z && local.z <= box.maximum.z;
}

bool CHouseObject::UpdateBox()
{
    if (m_boxComputed || !m_meshes.GetOutsideMesh().GetLoaded())
        return false;

    // The loaded outside mesh guarantees a box. Meshes that arrive later do not widen it, since
    // this runs once.
    SetBox(*m_meshes.GetBoundingBox(CHouseMeshSet::BoxOf::AllMeshes));
    CalcRadius();
    m_spansSectors = SectorCellOf(Vec3TransformPoint(GetBox().minimum, GetWorldMatrix())) !=
                     SectorCellOf(Vec3TransformPoint(GetBox().maximum, GetWorldMatrix()));
    m_boxComputed = true;
    return true;
}

void CHouseObject::Render(IDirect3DDevice8* device) const
{
    if (m_hidden || !IsInFrustum())
        return;

    const CVector3 viewer = CSceneLayer::GetPlayerPosition();
    // The distance is the player's, not the camera's. When the page is full Alloc gives null and
    // the meshes are drawn after all.
    if (CImposterCache::ShouldUse(DistanceTo(viewer), *this))
    {
        if (CImposter* imposter = CImposterCache::Alloc(*this))
            return imposter->Draw(device, viewer, GetPosition());
    }

    SetTransform(device, D3DTS_WORLD, GetWorldMatrix());
    m_meshes.Render(device);
}
