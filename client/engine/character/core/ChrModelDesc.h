#pragma once

#include "client/engine/character/core/NameTable.h"
#include "client/engine/character/core/TransformNode.h"
#include "common/base/Bytes.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTextTokenizer;

/// One character model as its ".GCMDS" file describes it, with its skeleton: bones, skeleton parts, motion sheets,
/// slots, outfit and attachment sets, the defaults a new model starts with and a few rendering values.
/// Read once at start-up; read-only afterwards, and shared by every model built from it.
class CY3DChrModelDesc
{
public:
    enum class VolumeKind : int
    {
        Obb = 0,
        Cylinder = 1,
        Sphere = 2,
    };

    struct BoundingVolume
    {
        VolumeKind kind = VolumeKind::Obb;
        int bone = 0;
        CVector3 centre;
        CVector3 halfSize;
        CQuaternion rotation;
    };

    struct BoundingCylinder
    {
        int first = 0;
        int second = 0;
        float low = 0;
        float high = 0;
    };

    struct MotionVariant
    {
        std::vector<Y3DId> packs; ///< One per animation holder; the null id for "NULL".
        int cumulativeWeight = 0;
    };

    struct Motion
    {
        std::vector<MotionVariant> variants;
        int totalWeight = 0;
    };

    struct MotionSheet
    {
        std::map<Y3DId, Motion> motions;
        const MotionSheet* parent = nullptr; ///< The sheet it was declared in.
    };

    struct OutfitSet
    {
        Y3DId linkSet = kNullId;
        Y3DId linkSlot = kNullId;
        std::vector<Y3DId> meshes;
        std::vector<Y3DId> textures;
        std::vector<Y3DId> secondTextures; ///< Read, and used by nothing.
        int GetPairCount() const { return static_cast<int>(meshes.size()); }
    };

    struct Holder
    {
        Y3DId skeletonPart = kNullId;
        CVector3 position;
        CQuaternion rotation; ///< The four values as written.
    };

    struct AttachmentSet
    {
        int type = 0;
        Y3DId mesh = kNullId;
        Y3DId texture = kNullId;
        Y3DId secondTexture = kNullId;
        std::vector<Holder> holders;
    };

    struct DefaultAttachment
    {
        Y3DId slot = kNullId;
        Y3DId set = kNullId;
    };

    static constexpr size_t kShaderCount = 6;

    CY3DChrModelDesc() = default;
    CY3DChrModelDesc(const CY3DChrModelDesc&) = delete;
    CY3DChrModelDesc& operator=(const CY3DChrModelDesc&) = delete;
    virtual ~CY3DChrModelDesc() = default;

    /// Reads folder + `fileName` and the skeleton it names from the same folder. A failure leaves a half-filled
    /// description, to be deleted.
    bool Load(std::string_view fileName, std::optional<std::string_view> folder = std::nullopt);
    /// The same for a description that is in memory already; the skeleton is still read from `folder`.
    bool LoadText(Bytes contents, std::string_view key, std::string_view folder);

    /// A binary skeleton ("skel"). Short files, bad parents, holders and tracks, and parent cycles fail.
    bool ReadSkeletonFile(const std::string& path);
    bool ReadSkeleton(ByteView file);
    /// A skeleton-key text ("skey").
    bool ReadSkeletonKeyFile(const std::string& path);
    bool ReadSkeletonKey(CTextTokenizer& tokens);

    int GetSkeletonCount() const { return static_cast<int>(m_parents.size()); }
    int GetHolderCount() const { return m_holderCount; }
    int GetParent(int bone) const { return m_parents[bone]; }
    int GetHolderIndex(int bone) const { return m_holderIndices[bone]; }
    int GetTrackIndex(int bone) const { return m_trackIndices[bone]; }
    const std::string& GetBoneName(int bone) const { return m_boneNames[bone]; }
    /// N matrices, the translation in row 3.
    const std::vector<CMatrix>& GetInverseBindMatrices() const { return m_inverseBind; }
    const std::vector<BoundingVolume>& GetBoundingVolumes() const { return m_volumes; }
    bool HasBoundingVolumes() const { return !m_volumes.empty(); }
    const std::vector<BoundingCylinder>& GetBoundingCylinders() const { return m_cylinders; }
    int GetMeshType() const { return m_meshType; }

    /// -1 when absent.
    int GetBoneIndex(Y3DId skeletonPart) const;
    int GetBoneIndex(const char* skeletonPartName) const;

    const OutfitSet* GetOutfitSet(Y3DId id) const;
    const AttachmentSet* GetAttachmentSet(Y3DId id) const;
    const MotionSheet* GetMotionSheet(Y3DId id) const;

    const std::vector<Y3DId>& GetStaticSlots() const { return m_staticSlots; }
    const std::vector<Y3DId>& GetOutfitSlots() const { return m_outfitSlots; }
    const std::vector<int>& GetOutfitSlotCapacities() const { return m_outfitSlotCapacities; }
    const std::vector<Y3DId>& GetAttachmentSlots() const { return m_attachmentSlots; }

    /// Set at the end of an "outfitset" block that leaves fewer than two sets. Models of such a description refuse
    /// outfit changes and attachment changes that are not forced.
    bool HasFewOutfitSets() const { return m_fewOutfitSets; }
    Y3DId GetDefaultOutfitSet() const { return m_defaultOutfitSet; }
    Y3DId GetDefaultMotionSheet() const { return m_defaultMotionSheet; }
    Y3DId GetDefaultMotion() const { return m_defaultMotion; }
    const std::vector<DefaultAttachment>& GetDefaultAttachments() const { return m_defaultAttachments; }
    float GetDefaultScale() const { return m_defaultScale; }
    float GetEffectScale() const { return m_effectScale; }
    const std::string& GetSkeletonFileName() const { return m_skeletonFileName; }
    const std::string& GetFileName() const { return m_fileName; }
    const std::optional<std::string>& GetShaderName(size_t index) const { return m_shaderNames[index]; }
    /// Null and 0 when there are none.
    const std::string* GetEffectNames(int& count) const;
    bool IsAlphaUsed() const { return m_alphaUsed; }
    float GetNameTagBias() const { return m_nameTagBias; }

    /// The length of the bind translation of the bone of the skeleton part "HEAD"; 0 without one.
    float GetHeadBindDistance() const;

    /// N bones, each linked under its parent (roots among the roots), at the identity, with its holder and track.
    std::unique_ptr<CY3DBone[]> BuildBones() const;

private:
    bool Parse(CTextTokenizer& tokens, std::string_view folder);
    bool ReadSkeletonPartBlock(CTextTokenizer& tokens);
    bool ReadBoundingCylinders(CTextTokenizer& tokens);
    bool ReadMotionSheetBlock(CTextTokenizer& tokens);
    bool ReadMotion(CTextTokenizer& tokens, MotionSheet& sheet, std::string_view name);
    bool ReadSlotList(CTextTokenizer& tokens, std::vector<Y3DId>& slots);
    bool ReadOutfitSlots(CTextTokenizer& tokens);
    bool ReadAttachmentSetBlock(CTextTokenizer& tokens);
    bool ReadHolder(CTextTokenizer& tokens, Holder& holder);
    void ReadBoundingVolumes(CTextTokenizer& tokens);
    bool ReadOutfitSetBlock(CTextTokenizer& tokens);
    bool ReadDefaultAttachments(CTextTokenizer& tokens);
    bool ReadShaderInfo(CTextTokenizer& tokens);
    void ResizeSkeleton(int count);
    bool CheckSkeleton() const;

    int m_holderCount = 0;
    std::vector<int> m_parents;
    std::vector<int> m_holderIndices;
    std::vector<int> m_trackIndices;
    std::vector<std::string> m_boneNames;
    std::vector<CMatrix> m_inverseBind;
    std::vector<BoundingVolume> m_volumes;
    int m_meshType = 0;
    std::map<Y3DId, int> m_skeletonParts;
    std::map<Y3DId, std::unique_ptr<MotionSheet>> m_motionSheets;
    std::vector<Y3DId> m_staticSlots;
    std::vector<Y3DId> m_outfitSlots;
    std::vector<int> m_outfitSlotCapacities;
    std::vector<Y3DId> m_attachmentSlots;
    std::vector<BoundingCylinder> m_cylinders;
    std::map<Y3DId, OutfitSet> m_outfitSets;
    std::map<Y3DId, AttachmentSet> m_attachmentSets;
    bool m_fewOutfitSets = false;
    Y3DId m_defaultOutfitSet = kNullId;
    Y3DId m_defaultMotionSheet = kNullId;
    Y3DId m_defaultMotion = kNullId;
    std::vector<DefaultAttachment> m_defaultAttachments;
    float m_defaultScale = 1;
    float m_effectScale = 1;
    std::string m_skeletonFileName;
    std::string m_fileName;
    std::array<std::optional<std::string>, kShaderCount> m_shaderNames;
    std::vector<std::string> m_effectNames;
    bool m_alphaUsed = false;
    float m_nameTagBias = 0;
};
