#pragma once

#include "client/engine/character/mesh/MeshPartSet.h"
#include "client/engine/character/mesh/SkinVertices.h"
#include "client/engine/character/render/RegisteredRenderObject.h"
#include "common/base/math/Matrix.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

class CY3DBone;

/// A model's skin: the parts it wears, skinned on the processor each frame by two blended bones per vertex into the
/// part set's shared vertex buffer, and drawn part by part in one of three ways. The model exchanges parts between
/// `BeginBuild` and `Finish`. Its level of detail is the render object's `m_level`, 0 the finest, and its hidden flag
/// the render object's `m_hidden`. Main thread only.
class CY3DSkinMesh : public CRegisteredRenderObject
{
public:
    /// A part file's name gives its slot; slots run from 0 to kMaxSlot.
    static constexpr int kMaxSlot = 99;

    explicit CY3DSkinMesh(SkinMeshType type);
    ~CY3DSkinMesh() override;

    /// The bones whose world matrices the skin follows, and their inverse bind matrices, both borrowed; a missing
    /// inverse bind matrix is taken as the identity. Parts that use a bone at or beyond `bones.size()` are not worn.
    bool SetBones(std::span<const CY3DBone> bones, std::span<const CMatrix> inverseBind);
    /// With the bind pose set, the skin shows the parts as stored, whatever the bones do.
    void SetBindPose(bool bindPose) { m_bindPose = bindPose; }
    void SetPosition(const CVector3& position) { m_position = position; }
    const CVector3& GetPosition() const { return m_position; }
    void SetScale(float scale) { m_scale = scale; }
    float GetScale() const { return m_scale; }
    SkinMeshType GetType() const { return m_parts.GetType(); }

    void SetHidden(bool hidden) { m_hidden = hidden ? 1 : 0; }
    bool IsHidden() const { return m_hidden != 0; }
    /// 0 to 3.
    void SetLevel(int level) { m_level = level; }
    int GetLevel() const { return m_level; }

    /// Clears the parts and opens a build; false when one is open.
    bool BeginBuild();
    /// A part of a SharedTexture skin. A part whose file has not loaded yet is refused, and added by the frame update
    /// once it has. False also for a slot beyond kMaxSlot, or a part that the skin wears already.
    bool AddMesh(std::string_view partName);
    /// A part of a PartTextures skin, accepted before its file has loaded. Empty texture names remove the textures.
    /// False for a slot beyond kMaxSlot, or when the same bump texture was stored already.
    bool AddMeshWithTextures(std::string_view partName, std::string_view textureName, std::string_view bumpName,
                             int grade, int glowLevel);
    /// The pictures of a part of a SharedTexture skin, and optionally those of its second texture.
    bool AddTextureData(std::string_view name, std::string_view secondName = {});
    /// Closes the build; the part set rebuilds once every part has loaded. False when none was open.
    bool Finish();
    bool IsBuilding() const { return m_building; }

    /// Once per frame: rebuilds when due, then skins every part into the vertex buffer and keeps the bounds.
    void UpdateSkin();
    /// The box around the model's origin and every vertex of the last skinning, those that the level of detail leaves
    /// out too, relative to the model; zeros before anything has been skinned.
    void GetBounds(CVector3& minimum, CVector3& maximum) const;
    /// How far the worn parts reach above the model's origin as they are stored, at the skin's scale: the height of
    /// the figure's build, whatever its motion does with it. 0 before anything has been skinned.
    float GetStoredHeight() const { return m_storedTop * m_scale; }

    /// The plain draw, with the parts' textures and grade effects.
    void RenderSimple();
    void Render() override { RenderSimple(); }
    /// Geometry only, for shadows and other passes. `vertexFormat` 0 keeps the device's, -1 takes the layout's and
    /// any other value is set as given; `level` -1 is the skin's own.
    void RenderPass(IDirect3DDevice8* device, int vertexFormat = -1, int level = -1);
    /// The glow pass: each part in its glow colour.
    void RenderGlow(IDirect3DDevice8* device);
    /// The plain draw with `texture` on every part in place of their own, and no grade effects.
    void RenderOverride(IDirect3DDevice8* device, IDirect3DBaseTexture8* texture);

    const CY3DMeshPartSet& GetPartSet() const { return m_parts; }
    /// The skinning matrices of the last update, one for each bone.
    std::span<const CMatrix> GetSkinningMatrices() const { return m_matrices; }

private:
    bool IsValid() const { return m_self == this; }
    void RetryPendingParts();
    void RebuildNow();
    /// 1 stored, 0 refused as stored already, -1 unreadable or out of range.
    int StoreData(std::string_view name, bool second);
    void ComputeMatrices();
    template <class Vertex>
    void SkinInto(Vertex* vertices);
    /// Skins every vertex of the parts straight into the locked buffer, whatever the level of detail draws, and bounds
    /// them all.
    template <class Vertex>
    bool SkinIntoBuffer(IDirect3DVertexBuffer8* buffer);
    /// Whether the skin has the bones of every part, so that skinning writes the whole buffer.
    bool SkinsEveryPart() const;
    /// Whether the buffer holds what skinning with the matrices of this frame would write.
    bool IsSkinCurrent(IDirect3DVertexBuffer8* buffer);
    void FindUsedBones();
    /// Measures the worn parts as stored once for each build.
    void MeasureStoredParts();
    /// Sets the stream and draws each part that has indices at `level`; `eachPart` runs before each draw.
    template <class EachPart>
    void DrawParts(IDirect3DDevice8* device, size_t level, EachPart&& eachPart);
    bool HasGeometry(int level) const;

    const CY3DSkinMesh* m_self = this;
    bool m_bindPose = false;
    CVector3 m_position;
    float m_scale = 1;
    std::span<const CMatrix> m_inverseBind;
    CY3DMeshPartSet m_parts;
    std::span<const CY3DBone> m_bones;
    std::vector<CMatrix> m_matrices;
    /// SharedTexture parts refused because their files had not loaded yet.
    std::vector<const CY3DMeshPartRequest*> m_pendingParts;
    SkinBounds m_bounds;
    /// What the vertex buffer was last skinned from: a skin whose bones have not moved is not written again.
    struct SkinnedFrom
    {
        const IDirect3DVertexBuffer8* buffer = nullptr;
        uint32_t build = 0;
        float scale = 0;

        bool operator==(const SkinnedFrom&) const = default;
    };
    SkinnedFrom m_skinnedFrom;
    std::vector<CMatrix> m_skinnedMatrices;
    /// The bones that some vertex of the parts follows, found for the build it names.
    std::vector<bool> m_usedBones;
    uint32_t m_usedBonesBuild = 0;
    float m_storedTop = 0;
    /// The build that `m_storedTop` was measured from; none yet.
    std::optional<uint32_t> m_storedTopBuild;
    bool m_hasBounds = false;
    int m_frame = 0;
    int m_frameModulus = 1;
    bool m_building = false;
};

/// The slot in a part file's name: the number between its last underscore and its last full stop, as `atoi` reads it;
/// 0 when either is missing or the full stop comes first.
int ParseSlotNumber(std::string_view fileName);
