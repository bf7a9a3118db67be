#pragma once

#include "client/engine/graphics/mesh/V3SMesh.h"
#include "client/engine/world/house/OctreeResource.h"

/// The resources of one house. Each is asked for by its full path and arrives in the background.
///
/// A mesh that has no lightmap at the time it is set is lit by the world's light, so lightmaps are set first.
class CHouseMeshSet
{
public:
    using MeshSlot = ResourceRef<CV3SMesh>;

    enum class BoxOf
    {
        AllMeshes,
        InsideMesh,
    };

    /// `modulate2x` doubles the brightness of the lightmapped meshes.
    explicit CHouseMeshSet(bool modulate2x) : m_modulate2x(modulate2x) {}

    void SetOutsideMesh(std::string_view path) { m_outside = Acquire(path, HasOutsideLightmap()); }
    void SetMediumMesh(std::string_view path) { m_medium = Acquire(path, HasOutsideLightmap()); }
    void SetInsideMesh(std::string_view path) { m_inside = Acquire(path, static_cast<bool>(InsideLighting())); }
    void SetFlagMesh(std::string_view path) { m_flag = {ResourceKind::Mesh, path}; }
    void SetOctree(std::string_view path) { m_octree = {ResourceKind::Octree, path}; }
    void SetOutsideLightmap(std::string_view path) { m_outsideLightmap = {ResourceKind::Texture, path}; }
    void SetInsideLightmap(std::string_view path) { m_insideLightmap = {ResourceKind::Texture, path}; }

    void ReleaseOutsideMesh() { m_outside.Reset(); }
    void ReleaseMediumMesh() { m_medium.Reset(); }
    void ReleaseInsideMesh() { m_inside.Reset(); }
    void ReleaseFlagMesh() { m_flag.Reset(); }
    void ReleaseOctree() { m_octree.Reset(); }

    const MeshSlot& GetOutsideMesh() const { return m_outside; }
    const MeshSlot& GetMediumMesh() const { return m_medium; }
    const MeshSlot& GetInsideMesh() const { return m_inside; }
    const MeshSlot& GetFlagMesh() const { return m_flag; }
    bool HasOutsideLightmap() const { return static_cast<bool>(m_outsideLightmap); }
    bool HasInsideLightmap() const { return static_cast<bool>(m_insideLightmap); }
    /// Null until it has loaded.
    COctreeResource* GetOctree() const { return m_octree.GetLoaded(); }

    /// Around those of the meshes that have loaded; nothing when none has.
    std::optional<MeshBox> GetBoundingBox(BoxOf which) const;

    /// Draws with the caller's world transform, within the states of the house pass.
    void Render(IDirect3DDevice8* device) const;

private:
    using Lightmap = ResourceRef<CResourceTexture>;

    static MeshSlot Acquire(std::string_view path, bool hasLightmap);
    const Lightmap& InsideLighting() const { return m_insideLightmap ? m_insideLightmap : m_outsideLightmap; }
    void RenderMesh(IDirect3DDevice8* device, const MeshSlot& slot, const Lightmap& lightmap, bool blended) const;

    ResourceRef<COctreeResource> m_octree;
    Lightmap m_outsideLightmap;
    Lightmap m_insideLightmap;
    MeshSlot m_outside;
    MeshSlot m_medium;
    MeshSlot m_inside;
    MeshSlot m_flag;
    bool m_modulate2x;
};
