// What a body touches at its current position.

#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/mesh/MeshObject.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/objects/PropObstacles.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"

namespace
{
// Only chooses octree nodes; of their triangles, the query keeps those that reach into its own,
// smaller box around the body.
constexpr float kHouseQueryRadius = 585;
/// Stands in for the radius of a house whose mesh has not loaded.
constexpr float kUnloadedHouseRadius = 1000;
constexpr float kObjectRange = 1000;
/// Ground this near a tree or a placed character is not open.
constexpr float kClearance = 500;
constexpr float kTrunkHeight = 500;

constexpr std::string_view kInnerCastleInside = "INNERCASTLE_IN.V3S";

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// Whether the position is in that sector or within `reach` sectors of it.
bool IsWithinSectors(const CTerrainSector& sector, const CVector3& position, int reach)
{
    // The offset counts from the sector's lower corner, so reach 0 accepts [0, size) and reach 1
    // accepts [-size, 2 * size), which makes a block of three by three sectors.
    const auto isWithin = [reach](float offset) {
        return offset >= -reach * kSectorSize && offset < (reach + 1) * kSectorSize;
    };
    return isWithin(position.x - sector.GetPosition().x) && isWithin(position.z - sector.GetPosition().z);
}

// The half width grows with the crown: a mesh 4 cells wide gives (4 + 3) * 10 = 70, and a kind
// without a mesh gives 30. The box is relative to the tree's position.
MeshBox TrunkOf(const CTreeField::Tree& tree)
{
    const CMeshObject* mesh = CSceneLayer::TreeMeshes[tree.kind];
    const float crownWidth = mesh ? mesh->GetBox().maximum.x - mesh->GetBox().minimum.x : 0;
    const float half = (crownWidth * kCellsPerUnit + 3) * 10;
    return {{-half, 0, -half}, {half, kTrunkHeight, half}};
}

// `local` is in the castle's own space, as its box is. Without a box the body counts as outside,
// which clears the shared castle pointer and blanks the debug lines.
void UpdateInnerHouse(CHouseObject& castle, const CVector3& local)
{
    const auto box = castle.GetMeshSet().GetBoundingBox(CHouseMeshSet::BoxOf::InsideMesh);
    const bool isInside = box && PointInBox(local, box->minimum, box->maximum);
    CSceneLayer::InsideInnerHouse = isInside;
    CSceneLayer::InnerHouse = isInside ? &castle : nullptr;

    const MapHouse& record = castle.GetRecord();
    int line = 0;
    for (const std::string* name : {&record.insideMesh, &record.mediumMesh, &record.outsideMesh})
        BaseGraphicsLayer::SetDebugLine(line++, isInside ? std::string_view(*name) : "");
}
} // namespace

void CCollision::GatherContacts()
{
    // The reset comes first because it drops the contacts of the previous position. Houses come
    // before props and trees because gathering them can change `InsideInnerHouse`, which decides
    // whether those two are tested at all.
    CTerrain& terrain = CTerrain::GetInstance();
    m_contacts.Reset(m_position);
    m_contacts.AddGround(terrain.GetHeight(m_position));
    GatherHouses();
    if (!m_checkOthers)
        return;

    if (CTerrainSector* sector = terrain.FindSectorAt(m_position); sector && !CSceneLayer::InsideInnerHouse)
    {
        GatherObjectBoxes(*sector);
        GatherTreeTrunks(*sector);
    }
    GatherCharacters();
}

void CCollision::GatherHouses()
{
    // The exchange runs only in whole-grid mode and clears the flag, so later gathers do not stop
    // the loader again.
    if (m_wholeGrid && std::exchange(m_loaderStopPending, false) && CBackgroundLoader::GetInstance())
        CBackgroundLoader::GetInstance()->Stop();

    for (CTerrainSector& sector : CTerrain::GetInstance().GetSectors())
    {
        if (!m_wholeGrid && !IsWithinSectors(sector, m_position, m_checkOthers ? 1 : 0))
            continue;
        for (CHouseObject& house : sector.GetHouses().GetList())
            GatherHouse(house);
    }
}

void CCollision::GatherHouse(CHouseObject& house)
{
    const CHouseMeshSet& meshes = house.GetMeshSet();
    COctreeResource* octree = meshes.GetOctree();
    const float distance = house.DistanceTo(m_position);
    // A house still without its outside mesh is tested up to 1000 units away even if its radius is
    // smaller. The negated comparison also skips a distance that is not a number.
    if (!octree ||
        !(distance < house.GetRadius() || (!meshes.GetOutsideMesh().GetLoaded() && distance < kUnloadedHouseRadius)))
        return;

    const CVector3 local = house.ToLocal(m_position);
    if (!m_wholeGrid && !m_lookingAhead)
    {
        const auto box = meshes.GetBoundingBox(CHouseMeshSet::BoxOf::AllMeshes);
        // A point that clamping leaves unchanged is inside the box. Unlike `PointInBox`, this
        // counts the upper faces too.
        if (box && Vec3Min(Vec3Max(local, box->minimum), box->maximum) == local)
            m_openGround = false;
        if (Contains(house.GetRecord().insideMesh, kInnerCastleInside))
            UpdateInnerHouse(house, local);
    }

    // The query appends to this reused list, so the triangles of the previous house must go first.
    m_houseTriangles.clear();
    octree->QueryBox(local, kHouseQueryRadius, m_houseTriangles);
    for (const OctreeTriangle* triangle : m_houseTriangles)
        m_contacts.AddHouseTriangle(triangle->corners, local, house.GetWorldMatrix());
}

void CCollision::GatherObjectBoxes(CTerrainSector& sector)
{
    for (const CSectorObject& object : sector.GetObjects().GetList())
    {
        // The range is measured to the object's position, not to its box.
        if (!object.IsBoxComputed() || Vec3Distance(object.GetPosition(), m_position) > kObjectRange ||
            IsPassable(object))
            continue;
        m_contacts.AddBoxSides(object.GetBox(), object.GetWorldMatrix());
        m_contacts.AddBoxTop(object.GetBox(), object.GetWorldMatrix());
    }
}

void CCollision::GatherTreeTrunks(const CTerrainSector& sector)
{
    // The trees at the four corners of the body's cell are tested: at cell coordinates (3.7, 5.2)
    // these are (3, 5), (4, 5), (3, 6) and (4, 6).
    const CVector3 cells = (m_position - sector.GetPosition()) * kCellsPerUnit;
    for (int corner = 0; corner < 4; ++corner)
    {
        const CTreeField::Tree* tree =
            sector.GetTrees().FindTree(TruncateToInt(cells.x) + corner % 2, TruncateToInt(cells.z) + corner / 2);
        if (!tree)
            continue;
        if (Vec3Distance(tree->position, m_position) <= kClearance)
            m_openGround = false;
        // Only sides are added, so a trunk blocks the body but never carries it.
        m_contacts.AddBoxSides(TrunkOf(*tree), MatrixTranslation(tree->position));
    }
}

void CCollision::GatherCharacters()
{
    // The first entry is the own character, which never stands in anyone's way.
    const std::vector<CharacterEntry>& entries = CCharacterMgr::GetEntries();
    for (size_t i = 1; i < entries.size(); ++i)
    {
        const CharacterEntry& entry = entries[i];
        if (!entry.excluded && !entry.siege && entry.blocksOthers && entry.model)
            GatherCharacter(entry.model->GetPosition(), entry.model->m_fallPlaced);
    }
}

void CCollision::GatherCharacter(const CVector3& feet, bool isFallPlaced)
{
    // `AddCharacter` must stay the first operand: it also adds the wall, which would be lost for
    // characters that are not fall-placed if the flag were tested before it.
    if (m_contacts.AddCharacter(feet) <= kClearance && isFallPlaced)
        m_openGround = false;
}
