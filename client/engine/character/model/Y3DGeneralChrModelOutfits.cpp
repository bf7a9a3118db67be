/*
 * Keeps what the model wears and carries, and builds the skin from it. Static slots hold one
 * outfit set each, layer slots hold a list with a fixed capacity, and RebuildMeshes feeds both to
 * ApplyOutfitSet. SetOutfit rebuilds at once, while AddOutfitLayer and ClearOutfitLayers change
 * only the lists, so a rebuild must follow before the skin shows them. Attachments are separate
 * objects: SetSlotAttachment loads one and MountAttachment hangs it on a bone.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"

#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/core/NameTable.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/mesh/SkinMesh.h"
#include "common/base/File.h"
#include "common/platform/RenderOption.h"

#include <set>

namespace
{
constexpr const char* kHandPart = "R_HAND";

/// Texture-quality setting on and the character shaders on: the skins then use their full textures and bump maps.
bool UsesDetailedSkins()
{
    const RenderOption& options = GetRenderOption();
    return options.textureQuality != 0 && options.characterShaders != 0;
}
} // namespace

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
    // Only slots already in the map can be dressed; an unknown one is refused, not added.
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
    // A set may link to another set in another slot, and each is added in turn. The pair is the
    // key because the same set in a different slot is a new step. If A links to B and B back to A,
    // both are added once and the second visit to A ends the loop.
    while (set != kNullId && visited.insert({slot, set}).second)
    {
        const auto list = m_layers.find(slot);
        if (list == m_layers.end())
            return false;
        LayerList& layers = list->second;
        // A slot for a single layer replaces its content. Larger slots append until full: with
        // capacity 2, a third set is not stored, but its link is still followed.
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
        // The entries are blanked and keep their size, because AddOutfitLayer writes them by
        // index.
        std::fill(layers.entries.begin(), layers.entries.end(), OutfitLayer{});
        layers.count = 0;
    }
}

void CY3DGeneralChrModel::RebuildMeshes()
{
    if (!IsValid() || !m_skin || !m_description)
        return;
    m_skin->BeginBuild();
    // The order is fixed: the default set, then the static slots, then the layers in the order
    // they were added. Only layers carry a grade and a glow level.
    ApplyOutfitSet(m_description->GetDefaultOutfitSet(), 0, 0);
    for (Y3DId slot : m_description->GetStaticSlots())
        ApplyOutfitSet(m_staticSlots[slot], 0, 0);
    for (Y3DId slot : m_description->GetOutfitSlots())
    {
        const LayerList& layers = m_layers[slot];
        // Entries from `count` on are blank, so the loop stops there and not at the capacity.
        for (int i = 0; i < layers.count; ++i)
            ApplyOutfitSet(layers.entries[i].outfitSet, layers.entries[i].grade, layers.entries[i].glowLevel);
    }
    m_skin->Finish();
}

void CY3DGeneralChrModel::ApplyOutfitSet(int outfitSetId, int grade, int glowLevel)
{
    // An id that the description does not know adds nothing. The description and the skin are used
    // unchecked from here on, since RebuildMeshes has tested both.
    const CY3DChrModelDesc::OutfitSet* set = m_description->GetOutfitSet(outfitSetId);
    if (!set)
        return;
    const CY3DNameTable& files = Y3DNames().fileNames;
    const bool detailed = UsesDetailedSkins();
    for (int i = 0; i < set->GetPairCount(); ++i)
    {
        const std::string& mesh = files.GetName(set->meshes[i]);
        const std::string& texture = files.GetName(set->textures[i]);
        if (m_description->GetMeshType() == 0)
        {
            // Mesh type 0 takes the mesh and its texture in two calls, without bump map, grade or
            // glow level.
            m_skin->AddMesh(mesh);
            const std::string second = detailed ? CY3DCharacterModel::GetDataFolder() + "Texture\\" : std::string();
            m_skin->AddTextureData(texture, second);
            continue;
        }
        std::string bump;
        // The length test keeps `size() - 4` from wrapping round on a short name.
        if (detailed && texture.size() >= 4)
        {
            // The last four characters give way to the suffix: "body.dds" becomes "body_bump.dds".
            // The name is passed on only when that file exists.
            const std::string candidate = texture.substr(0, texture.size() - 4) + "_bump.dds";
            if (FileExists(CY3DCharacterModel::GetDataFolder() + "Texture/" + candidate))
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
    // When the lookup gives kNullId, the call empties the slot.
    return SetSlotAttachment(slot, Y3DNames().attachmentSets.Find(attachmentSetName), grade, glowLevel, false);
}

bool CY3DGeneralChrModel::SetSlotAttachment(int slotId, int attachmentSetId, int grade, int glowLevel, bool force)
{
    // Needs `m_description`, which SetAttachment tests before it calls.
    if (!force && m_description->HasFewOutfitSets())
        return false;
    const auto found = m_attachments.find(slotId);
    if (found == m_attachments.end())
        return false;
    AttachmentSlot& slot = found->second;

    if (attachmentSetId == kNullId)
    {
        // `holderIndex` is left alone, so the next attachment in this slot is mounted at the
        // holder chosen before.
        slot.object.reset();
        slot.attachmentSet = kNullId;
        return true;
    }
    const CY3DChrModelDesc::AttachmentSet* set = m_description->GetAttachmentSet(attachmentSetId);
    if (!set)
        return false;
    // The set is already loaded: only grade and glow level change, and the false result says that
    // no mesh was loaded.
    if (slot.attachmentSet == attachmentSetId && slot.object)
    {
        slot.object->SetGrade(grade);
        slot.object->SetGlowLevel(glowLevel);
        return false;
    }

    const CY3DNameTable& files = Y3DNames().fileNames;
    if (!slot.object)
    {
        // Only a starting bone, which MountAttachment replaces when the set has holders. An index
        // outside the skeleton falls back to the first bone: with 20 bones, both -1 and 20 do.
        const int hand = m_description->GetBoneIndex(kHandPart);
        slot.object =
            std::make_unique<CY3DWeaponAttachment>(hand >= 0 && hand < m_boneCount ? &m_bones[hand] : m_bones.get());
        slot.object->SetScale(m_scale);
        slot.object->SetGrade(grade);
        slot.object->SetGlowLevel(glowLevel);
        // An attachment made while the model is inactive starts hidden too.
        slot.object->m_hidden = static_cast<uint8_t>(m_inactive);
    }
    slot.object->LoadMesh(files.GetName(set->mesh), files.GetName(set->texture), files.GetName(set->secondTexture));
    // Stored before the mount, because MountAttachment finds the set through the slot.
    slot.attachmentSet = attachmentSetId;
    MountAttachment(slot, slot.holderIndex);
    slot.object->SetTrailType(set->type);
    return true;
}

// The slot must own an object, which both callers make sure of. Without holders or bones the node
// keeps its present parent and offset.
void CY3DGeneralChrModel::MountAttachment(AttachmentSlot& slot, int holderIndex)
{
    const CY3DChrModelDesc::AttachmentSet* set = m_description->GetAttachmentSet(slot.attachmentSet);
    if (!set || set->holders.empty() || m_boneCount == 0)
        return;
    // An index out of range means the first holder: with 2 holders, 5 and -1 both give 0.
    const CY3DChrModelDesc::Holder& holder =
        set->holders[holderIndex >= 0 && holderIndex < static_cast<int>(set->holders.size()) ? holderIndex : 0];
    const int bone = m_description->GetBoneIndex(holder.skeletonPart);
    CY3DTransformNode& node = *slot.object;
    // The holder's position and rotation are relative to this bone, so parent and offset change
    // together.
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
    // With nothing mounted the call ends here and the index is not remembered.
    if (!slot.object)
        return true;
    if (!m_description->GetAttachmentSet(slot.attachmentSet))
        return false;
    MountAttachment(slot, holderIndex);
    // Stored as given, not clamped. Index 3 mounts at holder 0 of a set with 2 holders, but at
    // holder 3 of a later set with 4.
    slot.holderIndex = holderIndex;
    return false;
}

CY3DWeaponAttachment* CY3DGeneralChrModel::GetSlotAttachment(const char* slotName) const
{
    if (!IsValid())
        return nullptr;
    const auto found = m_attachments.find(Y3DNames().slots.Find(slotName));
    // The slot keeps ownership, so the pointer is good only until the slot is emptied or the model
    // goes.
    return found == m_attachments.end() ? nullptr : found->second.object.get();
}
