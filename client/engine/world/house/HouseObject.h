#pragma once

#include "client/engine/graphics/scene/SceneObject.h"
#include "client/engine/world/format/ZoneRecords.h"
#include "client/engine/world/house/HouseMeshSet.h"

/// A building of the zone. Its meshes and its collision octree come and go with the camera's distance.
class CHouseObject : public CSceneObject
{
public:
    /// Who holds the castle: 0, 1 or 2. An inner castle raises that flag when it loads.
    static inline int SiegeOwnerState = 0;

    /// A hidden house collides but is never drawn: a character model stands in its place.
    CHouseObject(const MapHouse& record, bool hidden);
    ~CHouseObject() override;

    CHouseObject(const CHouseObject&) = delete;
    CHouseObject& operator=(const CHouseObject&) = delete;

    const MapHouse& GetRecord() const { return m_record; }
    const CHouseMeshSet& GetMeshSet() const { return m_meshes; }

    float DistanceTo(const CVector3& point) const { return Vec3Distance(point, GetPosition()); }
    CVector3 ToLocal(const CVector3& point) const { return Vec3TransformPoint(point, m_toLocal); }
    /// Whether the point lies within the box of its meshes; never before the box is known.
    bool Holds(const CVector3& point) const;
    /// Whether it has rooms to go into, whose walls stand between what is in them and what is outside.
    bool HasRooms() const { return !m_record.insideMesh.empty(); }

    /// The outside mesh and the octree are kept while the camera is nearer than `outsideRange`.
    void UpdateResources(const CVector3& camera, float outsideRange);
    /// Only the inner castle has a flag. A state without a mesh lowers it.
    void SetSiegeFlag(int ownerState);

    /// Takes box and radius from the meshes, the first time that the outside one is found loaded; true that time.
    bool UpdateBox();
    /// Whether the box reaches into another sector.
    bool SpansSectors() const { return m_spansSectors; }

    /// Draws its meshes or its imposter, if it is in view.
    void Render(IDirect3DDevice8* device) const;

private:
    void LoadOutside();
    void UpdateInside(const CVector3& camera);

    MapHouse m_record;
    CMatrix m_toLocal;
    CHouseMeshSet m_meshes;
    bool m_hidden;
    bool m_mediumLimited;
    bool m_hasSiegeFlag = false;
    bool m_boxComputed = false;
    bool m_spansSectors = false;
};
