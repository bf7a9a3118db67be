/*
 * Keeps the list of scene characters and answers requests on one of them by its model pointer.
 * Requests go through FindEntry, which reads a hash index over the list. Whatever adds, removes or
 * swaps a model must call ForgetEntryIndex, and the next look-up rebuilds the table. List and
 * index are static, so they are shared state, while the terrain pointer and shaders belong to the
 * manager. The setters here only write into the record; the stepping and drawing code reads it
 * later.
 */
#include "client/engine/character/manager/CharacterMgr.h"

#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/core/NameFileMap.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/zone/MapStorage.h"
#include "common/platform/RenderOption.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace
{
struct SiegeMeshes
{
    const char* outside;
    const char* medium;
};

// The position in this table is the siegeIndex that AddCharacter takes, so the eight rows run from
// 0 to 7 and their order must not change.
constexpr SiegeMeshes kSiegeMeshes[] = {
    {"wt_sg_a000.v3s", "medwt_sg_a000.v3s"},
    {"OuterCastle_FrontDoor.V3S", ""},
    {"wt_cb_a000.v3s", ""},
    {"king_power_7000.v3s", ""},
    {"life_eui_GG_6000.v3s", ""},
    {"excavator_7000.v3s", ""},
    {"wts_sg_a000.v3s", "wtsO_sg_a000.v3s"},
    {"OuterCastle_FrontDoor_Open.V3S", ""},
};

constexpr int kShadowTargetSize = 256;
/// The farthest a short fall is probed for.
constexpr float kMaxProbeFall = 40;

/// The counter of each event bit, or -1 for a bit without one.
int CounterOf(uint32_t bit)
{
    switch (bit)
    {
    case CharacterEvent::Hit:
    case CharacterEvent::HitLeft:
        return 0;
    case CharacterEvent::Jump:
        return 1;
    case CharacterEvent::Footstep:
        return 2;
    case CharacterEvent::Cancel:
        return 3;
    case CharacterEvent::Shot:
        return 4;
    case CharacterEvent::Just:
        return 5;
    case CharacterEvent::JustStart:
        return 6;
    case CharacterEvent::JustEnd:
        return 7;
    default:
        return -1;
    }
}

// The unique_ptr destroys the half-made model when Initialize fails, so callers see either a ready
// model or null.
std::unique_ptr<CY3DGeneralChrModel> BuildModel(const char* descriptionName)
{
    auto model = std::make_unique<CY3DGeneralChrModel>();
    if (!model->Initialize(descriptionName))
        return nullptr;
    model->m_swimming = false;
    return model;
}
} // namespace

CCharacterMgr::CCharacterMgr() = default;

CCharacterMgr::~CCharacterMgr()
{
    Release();
}

bool CCharacterMgr::Init()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const RenderOption& options = GetRenderOption();
    // The target is static and is made just once; a further Init keeps the one that is there until
    // Release drops it.
    if (options.characterShadows && !s_shadowTarget)
    {
        s_shadowTarget = std::make_unique<CRenderTargetTexture>();
        s_shadowTarget->Create(kShadowTargetSize, kShadowTargetSize);
    }
    const DataPaths& paths = GetDataPaths();
    if (!CY3DCharacterModel::_Init(paths.CharacterDataPath, device))
        return false;
    EventSoundMap().Load(paths.CharacterDataPath + "EventSoundFile.EDS", paths.SoundPath, Y3DNames().events);
    // The outcome is not checked here: the render code tests m_shaders itself and falls back to
    // the fixed pipeline when there are none.
    if (options.characterShaders)
        m_shaders.Create(device);
    return true;
}

void CCharacterMgr::Release()
{
    // Entries hold plain pointers, so the models must be deleted before the list that names them
    // is cleared. The index is forgotten as well, because it still holds the addresses of the
    // deleted models.
    for (CharacterEntry& entry : s_entries)
        delete entry.model;
    s_entries.clear();
    ForgetEntryIndex();
    m_shaders.Release();
    m_glowTexture = CTexture();
    s_shadowTarget.reset();
}

size_t CCharacterMgr::IndexSlotOf(const CY3DGeneralChrModel* model)
{
    // Models lie apart by their size; the multiplication spreads every bit of the address over the top bits.
    constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ull;
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(model));
    // Keeps the top s_entryIndexBits bits of the product, which gives a slot from 0 to the table
    // size less 1. With 16 slots the bits are 4 and the shift is 60, so the result lies in 0 to
    // 15.
    return static_cast<size_t>((address * kSpread) >> (64 - s_entryIndexBits));
}

void CCharacterMgr::IndexEntries()
{
    constexpr size_t kSmallestIndex = 16;
    // Twice the entry count, rounded up to a power of two: 20 entries ask for 40 and get 64 slots,
    // which is 6 bits. The power of two lets the mask wrap a probe, and the empty half guarantees
    // that each probe meets an empty slot and ends.
    const size_t slots = std::bit_ceil(std::max(kSmallestIndex, 2 * s_entries.size()));
    s_entryIndexBits = std::countr_zero(slots);
    // Assigned in place: while the list does not outgrow it, the table keeps its memory.
    s_entryIndex.assign(slots, {nullptr, 0});
    const size_t mask = slots - 1;
    for (size_t i = 0; i < s_entries.size(); ++i)
    {
        const CY3DGeneralChrModel* model = s_entries[i].model;
        size_t slot = IndexSlotOf(model);
        while (s_entryIndex[slot].first != nullptr && s_entryIndex[slot].first != model)
            slot = (slot + 1) & mask;
        // The first entry of a model is the one found, as a walk in list order would find it.
        if (s_entryIndex[slot].first == nullptr)
            s_entryIndex[slot] = {model, i};
    }
    s_indexedEntries = s_entries.size();
    s_entryIndexValid = true;
}

CharacterEntry* CCharacterMgr::FindEntry(const CY3DGeneralChrModel* model)
{
    if (!model)
        return nullptr;
    // Two tries are enough: the first may meet an index that no longer fits the list, the second
    // works on one that was just rebuilt.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // The size comparison catches a list that grew or shrank without ForgetEntryIndex being
        // called. A swap that keeps the size is caught further down, where the found entry's model
        // is compared.
        if (!s_entryIndexValid || s_indexedEntries != s_entries.size())
            IndexEntries();
        const size_t mask = s_entryIndex.size() - 1;
        size_t slot = IndexSlotOf(model);
        while (s_entryIndex[slot].first != nullptr && s_entryIndex[slot].first != model)
            slot = (slot + 1) & mask;
        const auto& [indexed, position] = s_entryIndex[slot];
        if (indexed == nullptr)
        {
            if (s_entryIndexValid)
                return nullptr;
            continue;
        }
        if (position < s_entries.size() && s_entries[position].model == model)
            return &s_entries[position];
        // The list changed behind the index: look again in a fresh one.
        s_entryIndexValid = false;
    }
    return nullptr;
}

const CharacterEntry* CCharacterMgr::FindEntry(const CY3DGeneralChrModel* model) const
{
    // The cast is needed because a look-up may rebuild the index; the entries themselves are not
    // altered.
    return const_cast<CCharacterMgr*>(this)->FindEntry(model);
}

CY3DGeneralChrModel* CCharacterMgr::AddCharacter(const char* descriptionName, const char* faceOutfit,
                                                 const char* hairOutfit, int slotIndex, CY3DGeneralChrModel** oldModel,
                                                 bool siege, int siegeIndex, float x, float y, float z)
{
    std::unique_ptr<CY3DGeneralChrModel> built = BuildModel(descriptionName);
    if (!built)
        return nullptr;
    built->SetOutfit("FACE", faceOutfit);
    built->SetOutfit("HAIR", hairOutfit);
    built->SetInactive(0);

    CY3DGeneralChrModel* model = built.get();
    CharacterEntry entry;
    entry.model = model;
    entry.siege = siege;
    // Replacing writes a fresh record, so the old entry's events, light and moves are dropped with
    // it. The old model is not deleted here, and the caller learns of it only by passing oldModel.
    // ReplaceModel is the way to keep the record.
    if (slotIndex == -1)
        s_entries.push_back(entry);
    else if (slotIndex >= 0 && slotIndex < static_cast<int>(s_entries.size()))
    {
        if (oldModel)
            *oldModel = s_entries[slotIndex].model;
        s_entries[slotIndex] = entry;
    }
    ForgetEntryIndex();
    // An index outside the list keeps no entry; the caller still gets the model and owns it.
    built.release();

    // An ordinary character, or a siegeIndex outside the table, gets its entry but no placed mesh.
    // SetPlacedMesh stores position and name in the model, and RemoveCharacter reads them back to
    // take the same house away.
    if (siege && siegeIndex >= 0 && siegeIndex < static_cast<int>(std::size(kSiegeMeshes)))
    {
        const CVector3 position{x, y, z};
        const SiegeMeshes& meshes = kSiegeMeshes[siegeIndex];
        model->SetPlacedMesh(position, meshes.outside);
        CMapStorage::GetInstance().AddHouse(position, meshes.outside, meshes.medium, "");
        if (CTerrainSector* sector = m_terrain ? m_terrain->FindSectorAt(position) : nullptr)
            sector->GetHouses().AddHouse();
    }
    return model;
}

void CCharacterMgr::InsertEntry(const CharacterEntry& entry, bool front)
{
    // Every pass and step reads the entry's model.
    if (!entry.model)
        return;
    // A model may have only one entry through this path, so the old record is erased before the
    // new one goes in. The pointer difference turns the found entry into its index for the erase.
    if (CharacterEntry* existing = FindEntry(entry.model))
    {
        s_entries.erase(s_entries.begin() + (existing - s_entries.data()));
        front = true;
    }
    if (front)
        s_entries.insert(s_entries.begin(), entry);
    else
        s_entries.push_back(entry);
    ForgetEntryIndex();
}

void CCharacterMgr::RemoveCharacter(CY3DGeneralChrModel* model)
{
    CharacterEntry* entry = FindEntry(model);
    if (!entry)
        return;
    // The erase invalidates the entry pointer, so from here on only the model is used. The model
    // must live until its placed mesh has been read, which is why the delete comes last.
    s_entries.erase(s_entries.begin() + (entry - s_entries.data()));
    ForgetEntryIndex();

    CY3DGeneralChrModel::PlacedMesh placed;
    if (model->GetPlacedMesh(placed))
    {
        CMapStorage::GetInstance().RemoveHouse(placed.position, placed.meshName);
        if (CTerrainSector* sector = m_terrain ? m_terrain->FindSectorAt(placed.position) : nullptr)
            sector->GetHouses().RemoveHouseAt(placed.position);
    }
    delete model;
}

CY3DGeneralChrModel* CCharacterMgr::ReplaceModel(CY3DGeneralChrModel* oldModel, const char* descriptionName,
                                                 const float* position)
{
    CharacterEntry* entry = FindEntry(oldModel);
    if (!entry)
        return nullptr;
    // Built before the entry is touched: when the description fails, the old model stays in place
    // and null is returned.
    std::unique_ptr<CY3DGeneralChrModel> built = BuildModel(descriptionName);
    if (!built)
        return nullptr;
    built->SetInactive(0);
    if (position)
        built->SetPosition({position[0], position[1], position[2]});
    // Only the model pointer changes, so light, shake, events and move mode carry over to the new
    // model. The index is keyed by model address and has to be rebuilt.
    entry->model = built.release();
    ForgetEntryIndex();
    return entry->model;
}

bool CCharacterMgr::ProbeObjectBelow(int index)
{
    if (index < 0 || index >= static_cast<int>(s_entries.size()))
        return false;
    const CharacterEntry& entry = s_entries[index];
    const CVector3 position = entry.model->GetPosition();
    const CVector3 previous = entry.model->GetPreviousPosition();
    // A fallSpeed of 55 is cut to 40: the body then starts 40 below its usual height and is moved
    // another 40 down. The contact state is discarded, since only the collision's open-ground
    // answer matters here.
    const float fall = std::min(entry.fallSpeed, kMaxProbeFall);
    CCollision& collision = CCollision::GetInstance();
    ContactState state = ContactState::Free;
    collision.MoveBody({position.x, position.y + kBodyHeight - fall, position.z}, {0, -fall, 0},
                       {previous.x, previous.y + kBodyHeight, previous.z}, state, true);
    return collision.IsOpenGround();
}

int CCharacterMgr::GetEventCount(CY3DGeneralChrModel* model, uint32_t eventBit)
{
    CharacterEntry* entry = FindEntry(model);
    if (!entry || !(entry->eventBits & eventBit))
        return 0;
    // Reading consumes the event. With the Hit bit set and counter 0 at 3, the first call returns
    // 3 and the next returns 0. A bit without a counter is cleared too, but answers 0.
    entry->eventBits &= ~eventBit;
    const int counter = CounterOf(eventBit);
    if (counter < 0)
        return 0;
    return std::exchange(entry->eventCounts[counter], 0);
}

void CCharacterMgr::AddCountdown(CY3DGeneralChrModel* model, int frames)
{
    if (CharacterEntry* entry = FindEntry(model))
        entry->countdown += frames;
}

void CCharacterMgr::SetLight(CY3DGeneralChrModel* model, float x, float y, float z, uint32_t rgb, float range,
                             int frames)
{
    CharacterEntry* entry = FindEntry(model);
    if (!entry)
        return;
    // The braces zero the fields not set below. With only the constant attenuation of 0.5, the
    // light has the same strength, 1 / 0.5 = 2, everywhere within its range. The colour 0xFF8000
    // becomes 1.0, about 0.5 and 0.
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 0};
    light.Position = {x, y, z};
    light.Direction = {x, y, z};
    light.Range = range;
    light.Attenuation0 = 0.5f;
    entry->light = light;
    entry->lightFrames = frames;
}

void CCharacterMgr::SetMove(CY3DGeneralChrModel* model, float vx, float vy, float vz, float acceleration)
{
    CharacterEntry* entry = FindEntry(model);
    if (!entry)
        return;
    const CVector3 velocity{vx, vy, vz};
    // An acceleration within 0.01 of zero ends the move but still stores the velocity. Any other
    // value starts a move only when none is running; a second request during a move is dropped and
    // the first keeps its values.
    if (std::fabs(acceleration) <= 0.01f)
        entry->moving = 0;
    else if (entry->moving)
        return;
    else
        entry->moving = 1;
    entry->acceleration = acceleration;
    entry->velocity = velocity;
    entry->moveDirection = velocity;
}

void CCharacterMgr::SetTarget(CY3DGeneralChrModel* model, int32_t kind, const CVector3& vector)
{
    if (CharacterEntry* entry = FindEntry(model))
    {
        entry->targetKind = kind;
        entry->targetVector = vector;
    }
}

void CCharacterMgr::SetShake(CY3DGeneralChrModel* model, int frames, float x, float y, float z)
{
    if (CharacterEntry* entry = FindEntry(model))
    {
        entry->shakeFrames = frames;
        entry->shakeOffset = {x, y, z};
    }
}

int CCharacterMgr::GetContactState(CY3DGeneralChrModel* model) const
{
    const CharacterEntry* entry = FindEntry(model);
    return entry ? entry->contactState : static_cast<int>(ContactState::Free);
}

void CCharacterMgr::SetMoving(CY3DGeneralChrModel* model, uint8_t moving)
{
    if (CharacterEntry* entry = FindEntry(model))
        entry->moving = moving;
}

void CCharacterMgr::SetBlocksOthers(CY3DGeneralChrModel* model, uint8_t blocks)
{
    if (CharacterEntry* entry = FindEntry(model))
        entry->blocksOthers = blocks;
}

void CCharacterMgr::SetGravity(CY3DGeneralChrModel* model, uint8_t gravity)
{
    if (CharacterEntry* entry = FindEntry(model))
        entry->gravity = gravity;
}

void CCharacterMgr::SetMoveMode(CY3DGeneralChrModel* model, MoveMode mode)
{
    if (CharacterEntry* entry = FindEntry(model))
        entry->moveMode = mode;
}

void CCharacterMgr::GetEntry(CharacterEntry& entry, CY3DGeneralChrModel* model) const
{
    if (const CharacterEntry* found = FindEntry(model))
        entry = *found;
}

void CCharacterMgr::SetEntry(const CharacterEntry& entry)
{
    // The record's own model pointer is the key, so the position in the list stays as it was and
    // the index remains valid.
    if (CharacterEntry* found = FindEntry(entry.model))
        *found = entry;
}

void CCharacterMgr::ClearModelEvents()
{
    for (CharacterEntry& entry : s_entries)
        entry.model->FreePendingEvents();
}

void CCharacterMgr::Update(int)
{
    if (s_entries.empty())
        return;
    // Events and moves run even without a terrain; only the ground snap below needs one. The snap
    // comes afterwards so that it corrects the positions the step has just produced.
    UpdateEvents();
    if (!m_terrain)
        return;
    for (CharacterEntry& entry : s_entries)
    {
        CY3DGeneralChrModel& model = *entry.model;
        if (!model.IsActive() || entry.moveMode != MoveMode::SnapToGround)
            continue;
        const CVector3 position = model.GetPosition();
        if (!IsOnAxisPlane(position))
            model.SetPosition({position.x, m_terrain->GetHeight(position.x, position.z), position.z});
    }
}

void CCharacterMgr::TickLights()
{
    // Stops at 0, the value at which DrawModel goes back from the entry's own light to light 0.
    for (CharacterEntry& entry : s_entries)
        entry.lightFrames = std::max(entry.lightFrames - 1, 0);
}
