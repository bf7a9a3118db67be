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
#include "common/base/Random.h"
#include "common/platform/RenderOption.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace
{
constexpr const char* kStoneTexture = "RO_stone.dds";
constexpr const char* kHandPart = "R_HAND";
constexpr const char* kHeadPart = "HEAD";

const std::string& NameOf(const CY3DNameTable& table, Y3DId id)
{
    return table.GetName(id);
}

/// Texture-quality setting on and the character shaders on: the skins then use their full textures and bump maps.
bool UsesDetailedSkins()
{
    const RenderOption& options = GetRenderOption();
    return options.textureQuality != 0 && options.characterShaders != 0;
}

/// The shared simple path of the skin and the attachments: the object's own texture and the library's material.
template <class Drawable>
void RenderSimplePath(IDirect3DDevice8* device, Drawable& object)
{
    if (object.m_hidden)
        return;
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
        volume->SetParent(record.bone >= 0 && record.bone < m_boneCount ? &m_bones[record.bone] : nullptr);
        volume->localPosition = record.centre;
        volume->localRotation = record.rotation;
        m_volumes.push_back(std::move(volume));
    }

    m_skin = std::make_unique<CY3DSkinMesh>(description->GetMeshType() ? SkinMeshType::PartTextures
                                                                       : SkinMeshType::SharedTexture);
    m_skin->SetBones({m_bones.get(), static_cast<size_t>(m_boneCount)}, description->GetInverseBindMatrices());

    const int holders = description->GetHolderCount();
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
        list.capacity = std::max(description->GetOutfitSlotCapacities()[i], 0);
        list.entries.assign(list.capacity, {});
    }
    for (Y3DId slot : description->GetAttachmentSlots())
        m_attachments[slot];

    ClearOutfitLayers();
    RebuildMeshes();

    if (description->GetMotionSheet(description->GetDefaultMotionSheet()))
        m_sheetId = description->GetDefaultMotionSheet();
    PlayMotion(description->GetDefaultMotion(), 0, 0, -1);

    for (const CY3DChrModelDesc::DefaultAttachment& attachment : description->GetDefaultAttachments())
        SetSlotAttachment(attachment.slot, attachment.set, 0, 0, true);

    for (const CY3DChrModelDesc::BoundingCylinder& cylinder : description->GetBoundingCylinders())
        m_boundingCylinders.push_back({cylinder.low, cylinder.high});

    m_initialized = true;
    SetScale(1.0f);
    m_skin->SetBindPose(m_bindPose);
    return true;
}

void CY3DGeneralChrModel::SetInactive(int inactive)
{
    if (!IsValid())
        return;
    CY3DCharacter::SetInactive(inactive);
    for (int i = 0; i < m_boneCount; ++i)
        if (!m_bones[i].GetParent())
            m_bones[i].hidden = inactive;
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
    return !m_skin || m_skin->GetFlag();
}

void CY3DGeneralChrModel::PrefetchStep(PrefetchStage stage) const
{
    if (stage == PrefetchStage::Parts)
    {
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

    for (HolderSet* set : {&m_primary, &m_overlay})
        for (int i = 0; i < holders; ++i)
            set->holders[i].Advance();
}

// Motions

bool CY3DGeneralChrModel::SetMotionSheet(const char* sheetName)
{
    if (!IsValid())
        return true;
    if (!sheetName || !m_description)
        return false;
    const Y3DId sheet = Y3DNames().motionSheets.Find(sheetName);
    if (!m_description->GetMotionSheet(sheet))
        return false;
    m_sheetId = sheet;
    return true;
}

const char* CY3DGeneralChrModel::GetMotionSheetName() const
{
    if (!IsValid())
        return nullptr;
    return NameOf(Y3DNames().motionSheets, m_sheetId).c_str();
}

int CY3DGeneralChrModel::SetMotion(const char* motionName, uint32_t holderMask, int transitionLength, int variant)
{
    if (!IsValid() || !motionName)
        return 0;
    return PlayMotion(Y3DNames().motions.Find(motionName), holderMask, transitionLength, variant);
}

int CY3DGeneralChrModel::PlayMotion(int motionId, uint32_t holderMask, int transitionLength, int variant, bool overlay)
{
    if (!m_description || motionId == kNullId)
        return 0;
    const CY3DChrModelDesc::Motion* motion = nullptr;
    for (const CY3DChrModelDesc::MotionSheet* sheet = m_description->GetMotionSheet(m_sheetId); sheet && !motion;
         sheet = sheet->parent)
    {
        const auto found = sheet->motions.find(motionId);
        if (found != sheet->motions.end())
            motion = &found->second;
    }
    if (!motion || motion->variants.empty())
        return 0;

    const CY3DChrModelDesc::MotionVariant* chosen = nullptr;
    const int variantCount = static_cast<int>(motion->variants.size());
    if (variant != -1)
        chosen = &motion->variants[std::clamp(variant, 0, variantCount - 1)];
    else if (motion->totalWeight > 0)
    {
        // Weights that are not positive would make the draw meaningless; such a motion plays nothing.
        const int drawn = Random() % motion->totalWeight;
        for (const CY3DChrModelDesc::MotionVariant& candidate : motion->variants)
            if (candidate.cumulativeWeight > drawn)
            {
                chosen = &candidate;
                break;
            }
    }
    if (!chosen)
        return 0;

    HolderSet& set = overlay ? m_overlay : m_primary;
    const int holders = HolderCount();
    for (int i = 0; i < holders && i < static_cast<int>(chosen->packs.size()); ++i)
        if (holderMask == 0 || (i < 32 && (holderMask & (1u << i))))
            BindPack(set, chosen->packs[i], i, transitionLength, !overlay);
    return motionId;
}

void CY3DGeneralChrModel::BindPack(HolderSet& set, int packId, int holderIndex, int transitionLength, bool primary)
{
    if (packId == kNullId || holderIndex >= HolderCount())
        return;
    auto [loaded, handle] = AnimationPackCache().Acquire(NameOf(Y3DNames().fileNames, packId).c_str());
    if (!loaded)
        return;
    CY3DAniPackHandle& current = set.packs[holderIndex];
    if (handle.object == current.object)
        handle.Release();
    else
        current = handle; // The old pack stays cached.
    set.holders[holderIndex].SetAniPack(current.object);
    if (primary)
        m_mixer.SetHolderTransition(holderIndex, transitionLength != 0);
    set.cursors[holderIndex].Bind(packId);
}

void CY3DGeneralChrModel::SetOverlayMotion(const char* motionName, uint32_t holderMask, float overlayWeight,
                                           uint8_t overlayMode)
{
    if (!IsValid() || !motionName || !m_initialized)
        return;
    PlayMotion(Y3DNames().motions.Find(motionName), holderMask, 0, -1, true);
    m_mixer.SetOverlayWeight(overlayWeight);
    m_mixer.SetOverlayMode(overlayMode);
}

bool CY3DGeneralChrModel::SetAnimationSpeed(float speed, int holderIndex)
{
    if (!IsValid())
        return true;
    const int holders = HolderCount();
    if (holderIndex != -1)
    {
        if (holderIndex < 0 || holderIndex >= holders)
            return false;
        m_primary.holders[holderIndex].SetSpeed(speed);
        m_overlay.holders[holderIndex].SetSpeed(speed);
        if (speed > 0 && speed != m_holderSpeed)
            m_holderSpeed = 0;
        return true;
    }
    // The creatures set their speed every frame: while every holder has it already, none needs to be touched.
    if (speed > 0 && speed != m_holderSpeed)
    {
        for (int i = 0; i < holders; ++i)
        {
            m_primary.holders[i].SetSpeed(speed);
            m_overlay.holders[i].SetSpeed(speed);
        }
        m_holderSpeed = speed;
    }
    return true;
}

bool CY3DGeneralChrModel::IsMotionEnded(int holderIndex) const
{
    if (!IsValid() || holderIndex < 0 || holderIndex >= HolderCount())
        return false;
    return m_primary.holders[holderIndex].IsEnded();
}

bool CY3DGeneralChrModel::IsOverlayMotionEnded(int holderIndex) const
{
    if (!IsValid() || holderIndex < 0 || holderIndex >= HolderCount())
        return false;
    return m_overlay.holders[holderIndex].IsEnded();
}

bool CY3DGeneralChrModel::IsOverlayReady(int holderIndex) const
{
    if (!IsValid() || holderIndex < 0 || holderIndex >= HolderCount())
        return true;
    return m_overlay.holders[holderIndex].IsEnded();
}

bool CY3DGeneralChrModel::CheckEvent(const char* eventName, int* argumentId)
{
    if (!IsValid())
        return true;
    // Most frames raise nothing: spare them the name lookup.
    if (m_pendingEvents.empty())
        return false;
    const Y3DId event = Y3DNames().events.Find(eventName);
    if (event == kNullId)
        return false;
    const auto found = std::find(m_pendingEvents.begin(), m_pendingEvents.end(), event);
    if (found == m_pendingEvents.end())
        return false;
    if (argumentId)
        *argumentId = m_pendingArguments[found - m_pendingEvents.begin()];
    *found = kNullId;
    return true;
}

void CY3DGeneralChrModel::FreePendingEvents()
{
    // Cleared, not shrunk: the capacity is reused by the next frames.
    m_pendingEvents.clear();
    m_pendingArguments.clear();
}

// Outfits

bool CY3DGeneralChrModel::SetOutfit(const char* slotName, const char* outfitSetName)
{
    if (!IsValid())
        return true;
    if (!m_description || m_description->HasFewOutfitSets() || !m_skin)
        return false;
    const Y3DId slot = Y3DNames().slots.Find(slotName);
    const Y3DId set = Y3DNames().outfitSets.Find(outfitSetName);
    if (slot == kNullId || set == kNullId)
        return false;
    const auto found = m_staticSlots.find(slot);
    if (found == m_staticSlots.end())
        return false;
    found->second = set;
    RebuildMeshes();
    return true;
}

bool CY3DGeneralChrModel::AddOutfitLayer(const char* slotName, const char* outfitSetName, int grade, int glowLevel)
{
    if (!IsValid())
        return true;
    if (!m_description || m_description->HasFewOutfitSets() || !m_skin)
        return false;
    Y3DId slot = Y3DNames().slots.Find(slotName);
    Y3DId set = Y3DNames().outfitSets.Find(outfitSetName);
    if (slot == kNullId)
        return false;

    // Links may lead back to a set already visited; the walk ends there.
    std::set<std::pair<Y3DId, Y3DId>> visited;
    while (set != kNullId && visited.insert({slot, set}).second)
    {
        const auto list = m_layers.find(slot);
        if (list == m_layers.end())
            return false;
        LayerList& layers = list->second;
        if (layers.capacity == 1)
        {
            layers.entries[0] = {set, grade, glowLevel};
            layers.count = 1;
        }
        else if (layers.count < layers.capacity)
            layers.entries[layers.count++] = {set, grade, glowLevel};

        const CY3DChrModelDesc::OutfitSet* outfit = m_description->GetOutfitSet(set);
        if (!outfit)
            return true;
        set = outfit->linkSet;
        slot = outfit->linkSlot;
        if (slot == kNullId)
            break;
    }
    return false;
}

void CY3DGeneralChrModel::ClearOutfitLayers()
{
    if (!IsValid() || !m_skin)
        return;
    for (auto& [slot, layers] : m_layers)
    {
        std::fill(layers.entries.begin(), layers.entries.end(), OutfitLayer{});
        layers.count = 0;
    }
}

void CY3DGeneralChrModel::RebuildMeshes()
{
    if (!IsValid() || !m_skin || !m_description)
        return;
    m_skin->BeginBuild();
    ApplyOutfitSet(m_description->GetDefaultOutfitSet(), 0, 0);
    for (Y3DId slot : m_description->GetStaticSlots())
        ApplyOutfitSet(m_staticSlots[slot], 0, 0);
    for (Y3DId slot : m_description->GetOutfitSlots())
    {
        const LayerList& layers = m_layers[slot];
        for (int i = 0; i < layers.count; ++i)
            ApplyOutfitSet(layers.entries[i].outfitSet, layers.entries[i].grade, layers.entries[i].glowLevel);
    }
    m_skin->Finish();
}

void CY3DGeneralChrModel::ApplyOutfitSet(int outfitSetId, int grade, int glowLevel)
{
    const CY3DChrModelDesc::OutfitSet* set = m_description->GetOutfitSet(outfitSetId);
    if (!set)
        return;
    const CY3DNameTable& files = Y3DNames().fileNames;
    const bool detailed = UsesDetailedSkins();
    for (int i = 0; i < set->GetPairCount(); ++i)
    {
        const std::string& mesh = NameOf(files, set->meshes[i]);
        const std::string& texture = NameOf(files, set->textures[i]);
        if (m_description->GetMeshType() == 0)
        {
            m_skin->AddMesh(mesh);
            const std::string second = detailed ? CY3DCharacterModel::GetDataFolder() + "Texture\\" : std::string();
            m_skin->AddTextureData(texture, second);
            continue;
        }
        std::string bump;
        if (detailed && texture.size() >= 4)
        {
            const std::string candidate = texture.substr(0, texture.size() - 4) + "_bump.dds";
            std::error_code error;
            if (std::filesystem::is_regular_file(CY3DCharacterModel::GetDataFolder() + "Texture/" + candidate, error))
                bump = candidate;
        }
        m_skin->AddMeshWithTextures(mesh, texture, bump, grade, glowLevel);
    }
}

// Attachments

bool CY3DGeneralChrModel::SetAttachment(const char* slotName, const char* attachmentSetName, int grade, int glowLevel,
                                        bool force)
{
    if (!IsValid())
        return true;
    if (!m_description || (!force && m_description->HasFewOutfitSets()))
        return false;
    const Y3DId slot = Y3DNames().slots.Find(slotName);
    if (slot == kNullId)
        return false;
    return SetSlotAttachment(slot, Y3DNames().attachmentSets.Find(attachmentSetName), grade, glowLevel, false);
}

bool CY3DGeneralChrModel::SetSlotAttachment(int slotId, int attachmentSetId, int grade, int glowLevel, bool force)
{
    if (!force && m_description->HasFewOutfitSets())
        return false;
    const auto found = m_attachments.find(slotId);
    if (found == m_attachments.end())
        return false;
    AttachmentSlot& slot = found->second;

    if (attachmentSetId == kNullId)
    {
        slot.object.reset();
        slot.attachmentSet = kNullId;
        return true;
    }
    const CY3DChrModelDesc::AttachmentSet* set = m_description->GetAttachmentSet(attachmentSetId);
    if (!set)
        return false;
    if (slot.attachmentSet == attachmentSetId && slot.object)
    {
        slot.object->SetGrade(grade);
        slot.object->SetGlowLevel(glowLevel);
        return false;
    }

    const CY3DNameTable& files = Y3DNames().fileNames;
    if (!slot.object)
    {
        const int hand = m_description->GetBoneIndex(kHandPart);
        slot.object =
            std::make_unique<CY3DWeaponAttachment>(hand >= 0 && hand < m_boneCount ? &m_bones[hand] : m_bones.get());
        slot.object->SetScale(m_scale);
        slot.object->SetGrade(grade);
        slot.object->SetGlowLevel(glowLevel);
        slot.object->m_hidden = static_cast<uint8_t>(m_inactive);
    }
    slot.object->LoadMesh(NameOf(files, set->mesh), NameOf(files, set->texture), NameOf(files, set->secondTexture));
    slot.attachmentSet = attachmentSetId;
    MountAttachment(slot, slot.holderIndex);
    slot.object->SetTrailType(set->type);
    return true;
}

void CY3DGeneralChrModel::MountAttachment(AttachmentSlot& slot, int holderIndex)
{
    const CY3DChrModelDesc::AttachmentSet* set = m_description->GetAttachmentSet(slot.attachmentSet);
    if (!set || set->holders.empty() || m_boneCount == 0)
        return;
    const CY3DChrModelDesc::Holder& holder =
        set->holders[holderIndex >= 0 && holderIndex < static_cast<int>(set->holders.size()) ? holderIndex : 0];
    const int bone = m_description->GetBoneIndex(holder.skeletonPart);
    CY3DTransformNode& node = *slot.object;
    node.SetParent(&m_bones[bone >= 0 && bone < m_boneCount ? bone : 0]);
    node.localPosition = holder.position;
    node.localRotation = holder.rotation;
}

bool CY3DGeneralChrModel::SelectAttachmentHolder(const char* slotName, int holderIndex)
{
    if (!IsValid())
        return true;
    if (!m_description)
        return false;
    const Y3DId slotId = Y3DNames().slots.Find(slotName);
    if (slotId == kNullId)
        return false;
    const auto found = m_attachments.find(slotId);
    if (found == m_attachments.end())
        return false;
    AttachmentSlot& slot = found->second;
    if (!slot.object)
        return true;
    if (!m_description->GetAttachmentSet(slot.attachmentSet))
        return false;
    MountAttachment(slot, holderIndex);
    slot.holderIndex = holderIndex;
    return false;
}

CY3DWeaponAttachment* CY3DGeneralChrModel::GetSlotAttachment(const char* slotName) const
{
    if (!IsValid())
        return nullptr;
    const auto found = m_attachments.find(Y3DNames().slots.Find(slotName));
    return found == m_attachments.end() ? nullptr : found->second.object.get();
}

// Placement and queries

bool IsOnAxisPlane(const CVector3& point)
{
    return static_cast<int>(point.x) == 0 || static_cast<int>(point.z) == 0;
}

void CY3DGeneralChrModel::SetPosition(const CVector3& position)
{
    if (IsOnAxisPlane(position))
        return;
    m_previousPosition = m_position;
    m_position = position;
}

void CY3DGeneralChrModel::SetDirection(float angle)
{
    if (!IsValid())
        return;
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
    if (m_skin)
        m_skin->UpdateSkin();
    for (auto& [slot, attachment] : m_attachments)
        if (attachment.object)
            attachment.object->UpdateMesh();
}
