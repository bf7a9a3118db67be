/*
 * Builds one animated figure from a loaded description, then steps, places and draws it.
 * `Initialize` creates the bones first, because the volumes, the skin and the mixer all keep
 * pointers into that array, and the destructor lets the array go last. In each `Step` the mixer
 * runs on the holders' frames, the root bones are turned to the model's direction, passed events
 * are collected, and only then do the holders move on. The model's position never enters the
 * bones: it is handed to the skin and the attachments separately. `UpdateMeshes` then brings the
 * vertices to the pose that the render methods draw.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"

#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/core/AniHolder.h"
#include "client/engine/character/core/AniMixer.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/core/ResourceCache.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/render/Y3DBoundingVolume.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/texture/TextureLoadRequest.h"
#include "common/base/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kStoneTexture = "RO_stone.dds";
constexpr const char* kHeadPart = "HEAD";

/// The shared simple path of the skin and the attachments: the object's own texture and the library's material.
template <class Drawable>
void RenderSimplePath(IDirect3DDevice8* device, Drawable& object)
{
    if (object.m_hidden)
        return;
    // An object without a texture of its own is drawn with whatever stage 0 already holds.
    if (object.m_texture)
        device->SetTexture(0, object.m_texture);
    D3DMATERIAL8 material{};
    material.Diffuse = {1, 1, 1, object.m_alpha};
    material.Ambient = {1, 1, 1, 1};
    device->SetMaterial(&material);
    object.RenderSimple();
}
} // namespace

float GetCharacterModelScale(const CY3DGeneralChrModel& model)
{
    return model.GetScale();
}

CY3DGeneralChrModel::CY3DGeneralChrModel() = default;

CY3DGeneralChrModel::~CY3DGeneralChrModel()
{
    // Attachments, volumes and skin go before the bones: volumes have bones as parents and the
    // skin was given a view of the bone array, so freeing the bones first would leave them with
    // dangling pointers.
    m_attachments.clear();
    while (!m_volumes.empty())
        m_volumes.pop_back();
    m_skin.reset();
    // Every bone unlinks itself, roots included.
    m_bones.reset();
}

int CY3DGeneralChrModel::HolderCount() const
{
    return m_description ? m_description->GetHolderCount() : 0;
}

bool CY3DGeneralChrModel::Initialize(const char* descriptionFileName)
{
    if (!IsValid())
        return true;
    // A model is built once only. The flag is set near the end of the build, so a call refused for
    // an unknown name can be repeated with another one.
    if (m_initialized || !descriptionFileName)
        return false;
    const CY3DChrModelDesc* description =
        CY3DCharacterModel::FindDescription(Y3DNames().fileNames.Find(descriptionFileName));
    if (!description)
        return false;
    m_description = description;

    m_boneCount = description->GetSkeletonCount();
    m_bones = description->BuildBones();
    for (const CY3DChrModelDesc::BoundingVolume& record : description->GetBoundingVolumes())
    {
        auto volume = std::make_unique<CY3DBoundingVolume>(this, record.halfSize);
        // A record whose bone index is out of range still yields a volume, but one without a
        // parent bone.
        volume->SetParent(record.bone >= 0 && record.bone < m_boneCount ? &m_bones[record.bone] : nullptr);
        volume->localPosition = record.centre;
        volume->localRotation = record.rotation;
        m_volumes.push_back(std::move(volume));
    }

    m_skin = std::make_unique<CY3DSkinMesh>(description->GetMeshType() ? SkinMeshType::PartTextures
                                                                       : SkinMeshType::SharedTexture);
    m_skin->SetBones({m_bones.get(), static_cast<size_t>(m_boneCount)}, description->GetInverseBindMatrices());

    const int holders = description->GetHolderCount();
    // Both sets get the same number of packs, holders and cursors, so one holder index is good for
    // either set. The mixer below takes the raw holder arrays, which therefore must not be
    // reallocated while it is in use.
    for (HolderSet* set : {&m_primary, &m_overlay})
    {
        set->packs.assign(holders, {});
        set->holders = std::make_unique<Y3DAniHolder[]>(holders);
        set->cursors.assign(holders, {});
    }
    m_holderSpeed = 1.0f;
    m_mixer.Init(m_bones.get(), description->GetInverseBindMatrices().data(), m_primary.holders.get(),
                 m_overlay.holders.get(), m_boneCount, holders);

    for (Y3DId slot : description->GetStaticSlots())
        m_staticSlots[slot] = kNullId;
    const std::vector<Y3DId>& outfitSlots = description->GetOutfitSlots();
    for (size_t i = 0; i < outfitSlots.size(); ++i)
    {
        LayerList& list = m_layers[outfitSlots[i]];
        // A negative capacity counts as 0. The entries are created up front, so a slot of capacity
        // 3 starts with three blank layers and a count of 0.
        list.capacity = std::max(description->GetOutfitSlotCapacities()[i], 0);
        list.entries.assign(list.capacity, {});
    }
    // The lookup alone creates the entry, an empty slot with no object, so that every defined slot
    // is present in the map before the default attachments are set.
    for (Y3DId slot : description->GetAttachmentSlots())
        m_attachments[slot];

    ClearOutfitLayers();
    RebuildMeshes();

    // A default sheet that the description does not hold leaves the sheet id at 0.
    if (description->GetMotionSheet(description->GetDefaultMotionSheet()))
        m_sheetId = description->GetDefaultMotionSheet();
    PlayMotion(description->GetDefaultMotion(), 0, 0, -1);

    for (const CY3DChrModelDesc::DefaultAttachment& attachment : description->GetDefaultAttachments())
        SetSlotAttachment(attachment.slot, attachment.set, 0, 0, true);

    for (const CY3DChrModelDesc::BoundingCylinder& cylinder : description->GetBoundingCylinders())
        m_boundingCylinders.push_back({cylinder.low, cylinder.high});

    m_initialized = true;
    // Comes after the skin, the default attachments and the volumes exist, since the scale is
    // pushed into each of them. The 1.0 stands for the description's default scale, not for a
    // final scale of 1.
    SetScale(1.0f);
    m_skin->SetBindPose(m_bindPose);
    return true;
}

void CY3DGeneralChrModel::SetInactive(int inactive)
{
    if (!IsValid())
        return;
    CY3DCharacter::SetInactive(inactive);
    // Only bones without a parent take the flag.
    for (int i = 0; i < m_boneCount; ++i)
        if (!m_bones[i].GetParent())
            m_bones[i].hidden = inactive;
    // These are the same flags that `SetHidden` writes, so whichever call comes last wins: making
    // a model active again also shows one that `SetHidden` had hidden.
    if (m_skin)
        m_skin->m_hidden = static_cast<uint8_t>(inactive);
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->m_hidden = static_cast<uint8_t>(inactive);
}

void CY3DGeneralChrModel::SetHidden(bool hidden)
{
    if (!IsValid())
        return;
    if (m_skin)
        m_skin->m_hidden = hidden;
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->m_hidden = hidden;
}

bool CY3DGeneralChrModel::IsSkinHidden() const
{
    // A missing skin counts as hidden, which lets `RenderGlow` use the skin pointer after this one
    // test.
    return !m_skin || m_skin->GetFlag();
}

void CY3DGeneralChrModel::PrefetchStep(PrefetchStage stage) const
{
    if (stage == PrefetchStage::Parts)
    {
        // Only addresses of members are taken here, so nothing is read yet. The later stage
        // follows pointers stored inside these parts, which would stall if the parts were not in
        // the cache by then.
        for (const void* part : {static_cast<const void*>(&m_description), static_cast<const void*>(&m_primary),
                                 static_cast<const void*>(&m_mixer)})
            __builtin_prefetch(part);
        return;
    }
    m_mixer.PrefetchStep();
    __builtin_prefetch(m_primary.cursors.data());
    __builtin_prefetch(m_pendingEvents.data());
}

void CY3DGeneralChrModel::Step()
{
    if (!IsValid() || m_paused || !m_description)
        return;
    const int holders = HolderCount();
    if (holders <= 0)
        return;

    // The bind pose clears every bone's local pose and returns before the holders advance, so the
    // motion stands still, passes no events, and goes on from the same frame once the flag is
    // cleared.
    if (m_bindPose)
    {
        for (int i = 0; i < m_boneCount; ++i)
        {
            m_bones[i].localPosition = {};
            m_bones[i].localRotation = {};
        }
        return;
    }

    m_mixer.Step();

    if (m_skin)
        m_skin->SetPosition(m_position);
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->ownerPosition = m_position;

    // The turn is multiplied into the roots' local pose and stored there, so it relies on the
    // mixer having written a new pose in this step; on an old one the turns would add up. Children
    // follow through their parents. The offset turns as well: at a direction of pi, a root at (1,
    // 2, 0) moves to (-1, 2, 0).
    const CQuaternion facing = QuaternionFromAxisAngle({0, 1, 0}, m_direction);
    for (int i = 0; i < m_boneCount; ++i)
    {
        CY3DBone& bone = m_bones[i];
        if (bone.GetParent())
            continue;
        bone.localRotation = QuaternionProduct(facing, bone.localRotation);
        bone.localPosition = QuaternionRotateVector(bone.localPosition, facing);
    }

    // Holder by holder, the primary before the overlay: of two events of one name, the first found is taken first.
    for (int i = 0; i < holders; ++i)
        for (HolderSet* set : {&m_primary, &m_overlay})
        {
            const Y3DAniHolder& holder = set->holders[i];
            if (holder.IsValid())
                set->cursors[i].Collect(holder.GetCurrentFrame(), holder.GetPreviousFrame(), m_pendingEvents,
                                        m_pendingArguments);
        }

    // Advancing waits until all events are collected, because it overwrites the previous frame. At
    // speed 1, a holder at frame 5 with previous frame 4 goes to 6 and 5, and the pair 4 and 5 is
    // gone.
    for (HolderSet* set : {&m_primary, &m_overlay})
        for (int i = 0; i < holders; ++i)
            set->holders[i].Advance();
}

// Placement and queries

bool IsOnAxisPlane(const CVector3& point)
{
    // The cast drops the fraction towards zero, so 0.9 and -0.9 both count as 0 while 1.0 does
    // not. The height plays no part.
    return static_cast<int>(point.x) == 0 || static_cast<int>(point.z) == 0;
}

void CY3DGeneralChrModel::SetPosition(const CVector3& position)
{
    if (IsOnAxisPlane(position))
        return;
    // A copy first: the position may be the previous one itself, which the swim lift is undone to.
    const CVector3 target = position;
    // A refused position leaves both values alone, while setting the same position twice makes the
    // previous one equal to the current one.
    m_previousPosition = m_position;
    m_position = target;
}

void CY3DGeneralChrModel::SetDirection(float angle)
{
    if (!IsValid())
        return;
    // The result lies within one turn either side of 0 but is not unique: 1 becomes 7.28 and
    // returns to 1, -1 becomes 5.28, and 0 stays at a whole turn. Compare directions by angle, not
    // by value.
    float direction = angle + kTwoPi;
    // Bounded, so that a huge angle cannot keep the loops going for long; an angle within two turns is left to the
    // loops, which keep a whole turn as it is.
    if (!std::isfinite(direction))
        direction = 0;
    if (std::fabs(direction) > 2 * kTwoPi)
        direction = std::fmod(direction, 2 * kTwoPi);
    while (direction > kTwoPi)
        direction -= kTwoPi;
    while (direction < -kTwoPi)
        direction += kTwoPi;
    m_direction = direction;
}

void CY3DGeneralChrModel::SetScale(float scale)
{
    if (!IsValid())
        return;
    // The stored scale includes the default: a default of 1.5 and an argument of 2 give 3.
    // `GetScale` returns that product, so feeding it back here would apply the default twice.
    m_scale = scale * (m_description ? m_description->GetDefaultScale() : 1.0f);
    if (m_skin)
        m_skin->SetScale(m_scale);
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->SetScale(m_scale);
    for (auto& volume : m_volumes)
        volume->SetScale(m_scale);
}

float CY3DGeneralChrModel::GetScale() const
{
    return IsValid() ? m_scale : 1.0f;
}

float CY3DGeneralChrModel::GetEffectScale() const
{
    if (!IsValid())
        return 1.0f;
    return m_scale * (m_description ? m_description->GetEffectScale() : 1.0f);
}

CY3DTransformNode* CY3DGeneralChrModel::GetBoneTransform(const char* skeletonPartName) const
{
    if (!IsValid() || !m_description || m_boneCount == 0)
        return nullptr;
    return GetBoneTransformAt(m_description->GetBoneIndex(skeletonPartName));
}

CY3DTransformNode* CY3DGeneralChrModel::GetBoneTransform(int skeletonPartId) const
{
    if (!IsValid() || !m_description || m_boneCount == 0)
        return nullptr;
    return GetBoneTransformAt(m_description->GetBoneIndex(static_cast<Y3DId>(skeletonPartId)));
}

CY3DTransformNode* CY3DGeneralChrModel::GetBoneTransformAt(int boneIndex) const
{
    if (!IsValid() || !m_description || m_boneCount == 0)
        return nullptr;
    return &m_bones[boneIndex >= 0 && boneIndex < m_boneCount ? boneIndex : 0];
}

int CY3DGeneralChrModel::GetBoneCount() const
{
    return m_boneCount;
}

CVector3 CY3DGeneralChrModel::GetNameTagPosition() const
{
    const CY3DTransformNode* head = GetBoneTransform(kHeadPart);
    if (!head)
        return m_position;
    CVector3 tag = head->worldPosition;
    tag.y += m_description->GetNameTagBias();
    const float k = GetEffectScale();
    // The bone position is relative to the model, so it is scaled first and the model position
    // added last. With a head at 10, a bias of 2, an effect scale of 2 and the model at height
    // 100, the tag is at 2 * 12 * 1.1 + 50 + 100 = 176.4. The swim offset is added unscaled.
    CVector3 result{k * tag.x + m_position.x, k * tag.y * 1.1f + 50 + m_position.y, k * tag.z + m_position.z};
    if (m_swimming)
        result.y += m_swimHeightOffset;
    return result;
}

void CY3DGeneralChrModel::GetBounds(CVector3& minimum, CVector3& maximum) const
{
    if (!m_skin)
    {
        minimum = maximum = m_position;
        return;
    }
    m_skin->GetBounds(minimum, maximum);
}

float CY3DGeneralChrModel::GetBuildHeight() const
{
    return m_skin ? m_skin->GetStoredHeight() : 0;
}

std::span<const std::string> CY3DGeneralChrModel::GetEffectNames() const
{
    if (!IsValid() || !m_description)
        return {};
    int count = 0;
    const std::string* names = m_description->GetEffectNames(count);
    return names ? std::span<const std::string>(names, count) : std::span<const std::string>();
}

bool CY3DGeneralChrModel::HasBoundingVolumes() const
{
    return IsValid() && m_description && m_description->HasBoundingVolumes();
}

void CY3DGeneralChrModel::SetOverrideTexture(int mode)
{
    if (!IsValid() || mode == m_overrideMode)
        return;
    // Requested on first use and kept when the mode goes back to 0, so switching it on again needs
    // no new request.
    if (mode == 1 && !m_overrideTexture)
        m_overrideTexture = TextureRequestTable().GetTexture(kStoneTexture);
    m_overrideMode = mode;
}

void CY3DGeneralChrModel::SetPlacedMesh(const CVector3& position, const std::string& meshName)
{
    m_placedMesh = {true, position, meshName};
}

bool CY3DGeneralChrModel::GetPlacedMesh(PlacedMesh& placed) const
{
    placed = m_placedMesh.present ? m_placedMesh : PlacedMesh{};
    return m_placedMesh.present;
}

// Drawing

void CY3DGeneralChrModel::Render(IDirect3DDevice8* device, int pass)
{
    if (!IsValid())
        return;
    if (m_skin)
        m_skin->RenderPass(device, pass, -1);
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->RenderPass(device, pass);
}

void CY3DGeneralChrModel::RenderPlain(IDirect3DDevice8* device)
{
    if (!IsValid())
        return;
    // Any mode other than 0 takes this path; without a texture, null is bound, which empties stage
    // 0. The attachments reuse pass -1, and hidden parts are filtered here by their flag.
    if (m_overrideMode != 0)
    {
        IDirect3DTexture8* stone = m_overrideTexture ? m_overrideTexture->GetTexture() : nullptr;
        device->SetTexture(0, stone);
        if (m_skin && !m_skin->GetFlag())
            m_skin->RenderOverride(device, stone);
        for (auto& [slot, attachment] : m_attachments)
            if (attachment.object && !attachment.object->GetFlag())
                attachment.object->RenderPass(device, -1);
        return;
    }
    if (m_skin)
        RenderSimplePath(device, *m_skin);
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            RenderSimplePath(device, *attachment.object);
}

void CY3DGeneralChrModel::RenderGlow(IDirect3DDevice8* device)
{
    // A hidden skin also suppresses the glow of the attachments, whatever their own flags say.
    if (!IsValid() || IsSkinHidden())
        return;
    m_skin->RenderGlow(device);
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->RenderGlow(device);
}

void CY3DGeneralChrModel::UpdateMeshes()
{
    if (!IsValid())
        return;
    // `Step` changes bones and positions but requests no new vertices; that happens here, for
    // hidden parts too.
    if (m_skin)
        m_skin->UpdateSkin();
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->UpdateMesh();
}
