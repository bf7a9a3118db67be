#pragma once

#include "client/engine/graphics/format/UprightProfile.h"
#include "client/engine/graphics/mesh/MeshGeometry.h"
#include "client/engine/graphics/resource/LoadRequest.h"
#include "client/engine/graphics/texture/Texture.h"

/// What a cached mesh is made ready for before its vertices go to the device, so that they go once.
enum class MeshLighting
{
    Prelit, ///< Its own colours, with every diffuse alpha at 170 as `CalcBox` sets it.
    Smooth, ///< Lit, with the normals of `ComputeNormals`.
    Sway,   ///< Lit and swaying, as `ConvertToSway` makes it.
};

/// Whether a mesh keeps how far it reaches from its upright axis at each height, which only trees are tested by.
enum class MeshProfile
{
    None,
    Upright,
};

/// A static mesh that owns its textures: trees and placed instances. It is either read at once with `LoadFromFile`,
/// or made with a file name and pushed to the background loader. A mesh that could not be read is empty.
class CMeshObject : public CLoadRequest
{
public:
    explicit CMeshObject(std::string_view fileName = {}) : CLoadRequest(fileName) {}

    /// Reads a prelit or shared V3S file, without its textures. A missing file shows its path in a message box.
    void LoadFromFile(std::string_view path);
    /// The same file made ready as `lighting` asks before anything is uploaded: what `LoadFromFile` followed by
    /// `CalcBox`, `ComputeNormals` or `ConvertToSway` gives, with one vertex buffer written once. With
    /// `MeshProfile::Upright` the mesh keeps its upright profile as well.
    void LoadForDrawing(std::string_view path, MeshLighting lighting, MeshProfile profile = MeshProfile::None);
    /// Reads the file that `LoadForDrawing` loaded again for the upright profile of a mesh loaded without one.
    void AddUprightProfile();
    /// Makes a mesh that is already loaded ready as `lighting` asks; `Prelit` leaves it as it is.
    void PrepareFor(MeshLighting lighting);

    /// Loads the textures from the current texture folder.
    void LoadTextures();

    /// Completes a prelit mesh whose box its vertices give, by setting every diffuse alpha to 170.
    /// Throws `CSceneLayerError` when the mesh is empty.
    void CalcBox();

    /// Prepare a prelit mesh for lighting, or for lighting and swaying. Nothing happens to one that is not prelit.
    void ComputeNormals() { m_geometry.ComputeNormals(); }
    void ConvertToSway() { m_geometry.ConvertToSway(); }

    /// Draws with the caller's transforms and states.
    void Render(IDirect3DDevice8* device) const;

    bool IsEmpty() const { return m_geometry.IsEmpty(); }
    const MeshBox& GetBox() const { return m_geometry.GetBox(); }
    MeshVertexFormat GetVertexFormat() const { return m_geometry.GetVertexFormat(); }
    /// Made as the mesh is read, since its vertices leave system memory once they are on the device; empty unless the
    /// mesh was loaded with `MeshProfile::Upright` or given one since.
    const CUprightProfile& GetUprightProfile() const { return m_profile; }

    /// In the background only prelit files give a mesh, which gets unsmoothed normals.
    bool Load(CFileBuffer& file) override;
    bool Finish() override;

private:
    static V3SFile ReadFile(std::string_view path);
    void Create(std::string_view name, V3SFile file, CMeshGeometry::BufferSource source, MeshProfile profile);

    V3SFile m_parsed; ///< Between `Load` and `Finish`.
    CMeshGeometry m_geometry;
    CUprightProfile m_profile;
    bool m_hasProfile = false;
    std::string m_path;               ///< Of `LoadForDrawing`.
    std::vector<CTexture> m_textures; ///< One for each material.
    bool m_visible = true;
};
