#pragma once

#include "client/engine/character/core/AniMixer.h"
#include "client/engine/character/model/Y3DCharacter.h"
#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/ClassPool.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CTextureLoadRequest;
class CY3DAniPack;
class CY3DBone;
class CY3DBoundingVolume;
class CY3DChrModelDesc;
class CY3DEventCursor;
class CY3DSkinMesh;
class CY3DTransformNode;
class CY3DWeaponAttachment;
class Y3DAniHolder;
template <class Object>
struct CY3DResourceHandle;

/// True when the whole part of x or of z is 0. Such a position means "not placed yet": a model ignores it, and the
/// character manager does not snap it to the ground.
bool IsOnAxisPlane(const CVector3& point);

/// One animated character: a skeleton built from a model description, a skin assembled from outfit sets, weapons
/// mounted on bones, and two sets of animation holders (the primary motion and an overlay) that play packs chosen from
/// motion sheets. The character manager creates, steps and draws it; the creature code places it and calls the
/// motion, outfit and attachment operations by name; the effect code reads bones, scale and weapon trail points.
///
/// Names that a description does not define are refused with the neutral answer each operation gives. Main thread
/// only.
class CY3DGeneralChrModel final : public CY3DCharacter
{
public:
    GAME_CLASS_POOL(CY3DGeneralChrModel)

    /// What a siege object stands on: the house that the character manager placed for it.
    struct PlacedMesh
    {
        bool present = false;
        CVector3 position;
        std::string meshName;
    };

    CY3DGeneralChrModel();
    ~CY3DGeneralChrModel() override;

    /// Builds the model from the description of that file name. False when the name is not a loaded description, or
    /// when the model was built already.
    bool Initialize(const char* descriptionFileName);
    bool IsInitialized() const { return m_initialized; }
    /// False for a model that was never set up; such a model ignores every call.
    bool IsValid() const { return m_self == this; }

    /// Also hides or shows the skeleton, the skin and every attachment.
    void SetInactive(int inactive) override;
    /// One frame of animation; the events that it passes are kept for `CheckEvent`.
    void Step() override;
    void PrefetchStep(PrefetchStage stage) const override;
    void Message(uint32_t code) override { CY3DCharacter::Message(code); }

    // Drawing (the character render passes call these).
    /// The skin and the attachments with a pass of their own (`-1`: the shadow caster).
    void Render(IDirect3DDevice8* device, int pass);
    /// The skin and the attachments as they look, or in the override texture while one is set.
    void RenderPlain(IDirect3DDevice8* device);
    void RenderGlow(IDirect3DDevice8* device);
    /// Skins the skin and moves the attachments' vertices to the current pose.
    void UpdateMeshes();
    /// Hides the skin and the attachments from every pass without stopping the animation.
    void SetHidden(bool hidden);
    bool IsSkinHidden() const;

    // Motions.
    bool SetMotionSheet(const char* sheetName);
    /// "" without a current sheet.
    const char* GetMotionSheetName() const;
    /// The motion's id, or 0 when nothing is played. `holderMask` 0 plays on every holder; `variant` -1 chooses by
    /// weight.
    int SetMotion(const char* motionName, uint32_t holderMask = 0, int transitionLength = 0, int variant = -1);
    void SetOverlayMotion(const char* motionName, uint32_t holderMask, float overlayWeight, uint8_t overlayMode);
    /// `holderIndex` -1 sets every holder.
    bool SetAnimationSpeed(float speed, int holderIndex = -1);
    /// Whether the primary holder's motion has run to its end. True for a holder that does not exist.
    bool IsMotionEnded(int holderIndex = 0) const;
    /// The overlay holder plays nothing, or its motion has ended: an overlay motion may start there.
    bool IsOverlayMotionEnded(int holderIndex) const;
    /// An overlay may start on the holder: true for a model never set up or a holder that it does not have.
    bool IsOverlayReady(int holderIndex) const;
    /// Takes one pending event of that name, and gives its argument id when asked.
    bool CheckEvent(const char* eventName, int* argumentId = nullptr);
    /// Forgets the events of the last steps that nobody took.
    void FreePendingEvents();

    // Outfits and attachments.
    bool SetOutfit(const char* slotName, const char* outfitSetName);
    /// Adds the set, and the sets it links to in other slots. Answers false even then, except where a link names a
    /// set that the description lacks; the mesh is rebuilt by `RebuildMeshes`.
    bool AddOutfitLayer(const char* slotName, const char* outfitSetName, int grade, int glowLevel);
    void ClearOutfitLayers();
    void RebuildMeshes();
    /// A null or unknown set empties the slot.
    bool SetAttachment(const char* slotName, const char* attachmentSetName, int grade, int glowLevel, bool force);
    /// Moves the slot's weapon to another holder of its set. Answers false after doing so.
    bool SelectAttachmentHolder(const char* slotName, int holderIndex);
    CY3DWeaponAttachment* GetSlotAttachment(const char* slotName) const;

    // Placement and queries.
    /// Ignored when x or z truncates to 0.
    void SetPosition(const CVector3& position);
    /// Radians.
    void SetDirection(float angle);
    void SetScale(float scale);
    float GetScale() const;
    float GetEffectScale() const;
    /// Null without a description; the first bone when the part is not defined.
    CY3DTransformNode* GetBoneTransform(const char* skeletonPartName) const;
    CY3DTransformNode* GetBoneTransform(int skeletonPartId) const;
    /// Null without a description; the first bone when the index is out of range.
    CY3DTransformNode* GetBoneTransformAt(int boneIndex) const;
    int GetBoneCount() const;
    CVector3 GetNameTagPosition() const;
    /// From the skin; both the model position when there is none.
    void GetBounds(CVector3& minimum, CVector3& maximum) const;
    /// The height of the figure's build from its feet, standing or not: the skin's parts as stored; 0 without a skin.
    float GetBuildHeight() const;
    std::span<const std::string> GetEffectNames() const;
    bool HasBoundingVolumes() const;
    const std::vector<std::unique_ptr<CY3DBoundingVolume>>& GetBoundingVolumes() const { return m_volumes; }
    /// 0 none, 1 stone.
    void SetOverrideTexture(int mode);
    int GetOverrideTexture() const { return m_overrideMode; }
    void SetPlacedMesh(const CVector3& position, const std::string& meshName);
    /// False and an empty record when there is none.
    bool GetPlacedMesh(PlacedMesh& placed) const;
    const CY3DChrModelDesc* GetDescription() const { return m_description; }
    CY3DSkinMesh* GetSkin() const { return m_skin.get(); }

    // Flags of the creature code and the character manager.
    float m_swimHeightOffset = 0;
    bool m_paused = false;
    bool m_swimming = false;
    /// Set while the character manager lets the body fall into place; the collision keeps out of its way.
    bool m_fallPlaced = false;
    bool m_bindPose = false;

private:
    struct OutfitLayer
    {
        int outfitSet = 0;
        int grade = 0;
        int glowLevel = 0;
    };
    struct LayerList
    {
        int capacity = 0;
        std::vector<OutfitLayer> entries;
        int count = 0;
    };
    struct AttachmentSlot
    {
        int attachmentSet = 0;
        std::unique_ptr<CY3DWeaponAttachment> object;
        int holderIndex = 0;
    };
    struct HolderSet
    {
        std::vector<CY3DResourceHandle<CY3DAniPack>> packs;
        std::unique_ptr<Y3DAniHolder[]> holders;
        std::vector<CY3DEventCursor> cursors;
    };

    int PlayMotion(int motionId, uint32_t holderMask, int transitionLength, int variant, bool overlay = false);
    void BindPack(HolderSet& set, int packId, int holderIndex, int transitionLength, bool primary);
    void ApplyOutfitSet(int outfitSetId, int grade, int glowLevel);
    bool SetSlotAttachment(int slotId, int attachmentSetId, int grade, int glowLevel, bool force);
    void MountAttachment(AttachmentSlot& slot, int holderIndex);
    int HolderCount() const;

    const CY3DGeneralChrModel* m_self = this;
    /// The speed that every holder of both sets has; 0 while they differ.
    float m_holderSpeed = 1.0f;
    std::vector<std::unique_ptr<CY3DBoundingVolume>> m_volumes;
    bool m_initialized = false;
    float m_scale = 1.0f;
    std::vector<int32_t> m_pendingEvents;
    std::vector<int32_t> m_pendingArguments;
    const CY3DChrModelDesc* m_description = nullptr;
    int m_sheetId = 0;
    std::unique_ptr<CY3DBone[]> m_bones;
    int m_boneCount = 0;
    std::unique_ptr<CY3DSkinMesh> m_skin;
    HolderSet m_primary;
    HolderSet m_overlay;
    /// Empty until `Initialize`; part of the model, so that the frame's walk reaches it without another load.
    CY3DAniMixer m_mixer;
    std::map<int, AttachmentSlot> m_attachments;
    std::map<int, int> m_staticSlots;
    std::map<int, LayerList> m_layers;
    std::vector<std::array<float, 2>> m_boundingCylinders;
    PlacedMesh m_placedMesh;
    CTextureLoadRequest* m_overrideTexture = nullptr;
    int m_overrideMode = 0;
};

/// The model's scale; 1.0 for a model that was never set up.
float GetCharacterModelScale(const CY3DGeneralChrModel& model);
