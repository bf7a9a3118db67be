/*
 * Owns the creatures by identifier and the pool of models they wear, and keeps the two in step.
 * The Add methods check the identifier, build the creature, file its character record and end in
 * Register; those that need a figure get it from LoadCreatureModel. DeleteCreature takes the
 * creature out of the map, cuts effects and scripts loose, and gives the model back to the pool,
 * where a later creature with the same model file can pick it up. Both walks keep their cursor in
 * the manager, so code that erases an entry must also reset a cursor standing on it.
 */
#include "client/game/creature/CreatureManager.h"

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/BodyModels.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "common/platform/SystemBox.h"

#include <cmath>
#include <iterator>

namespace
{
constexpr std::string_view kCaution = "Caution";
/// How far below its given height a creature that lives underground stands.
constexpr float kUndergroundDepth = 30.0f;

struct SiegeObjectKind
{
    std::string_view name;
    const char* modelFile;
    uint16_t kindCode;
};

// "LongSeigeWeapon" is spelt so by every caller.
constexpr SiegeObjectKind kSiegeObjectKinds[] = {
    {"LongSeigeWeapon", "SIEGE_Catapult.GCMDS", kLongSiegeWeaponKind},
    {"ShortSiegeWeapon", "Siege_WallBreaker.GCMDS", kShortSiegeWeaponKind},
    {"LongCastleWeapon", "SIEGE_Catapult.GCMDS", kLongCastleWeaponKind},
    {"ShortCastleWeapon", "Siege_Guard.GCMDS", kShortCastleWeaponKind},
    {"Dropship", "SIEGE_Dropship.GCMDS", kDropShipKind},
};

void StopModel(CY3DGeneralChrModel* model)
{
    CSceneLayer::SetCharacterMove(model, {}, 0);
}

void SetEntryActive(CY3DGeneralChrModel* model, bool active)
{
    // This is a local copy, so the changes count only once SetCharacterEntry writes them back. An
    // entry that names another model is left alone.
    CharacterEntry entry = CSceneLayer::GetCharacterEntry(model);
    if (entry.model != model)
        return;
    entry.visible = active ? 1 : 0;
    // A figure waiting in the pool stays where its last wearer left it, unseen; it must not stand in anyone's way.
    entry.blocksOthers = active ? 1 : 0;
    CSceneLayer::SetCharacterEntry(entry);
}

// Not owned. While it is null, GetCreatureMgr hands out its fallback.
CCreatureManager* g_installed = nullptr;
} // namespace

// The first manager made installs itself; a later one takes over only through SetCreatureMgr or
// once none is installed.
CCreatureManager::CCreatureManager()
{
    ++s_changes;
    if (!g_installed)
        g_installed = this;
}

// RemoveAll runs before the manager is uninstalled, so code reached from it that asks
// GetCreatureMgr does not get the fallback in place of an installed manager. The riders are
// cleared here because RemoveAll leaves them.
CCreatureManager::~CCreatureManager()
{
    RemoveAll();
    m_riders.clear();
    ++s_changes;
    if (g_installed == this)
        g_installed = nullptr;
}

CCreatureManager& GetCreatureMgr()
{
    // Leaked on purpose: at exit no model may be handed back to a character library that has already gone.
    static CCreatureManager* const fallback = [] {
        // The constructor would install the fallback when no manager is there. Putting the
        // previous value back keeps the place open, so a manager made later can still install
        // itself.
        CCreatureManager* const previous = g_installed;
        auto* const made = new CCreatureManager;
        g_installed = previous;
        return made;
    }();
    return g_installed ? *g_installed : *fallback;
}

// Takes no ownership and leaves the former manager alive. Null brings the fallback back into use.
void SetCreatureMgr(CCreatureManager* manager)
{
    g_installed = manager;
}

std::optional<CVector3> GetCreaturePositionById(uint32_t id)
{
    return GetCreatureMgr().GetCreaturePositionById(id);
}

// Looks a creature up and drops its entry if that is empty, so a plain lookup can change the map
// and must not be made while iterating over m_creatures. A creature marked freed is reported as
// null but stays in the map.
TAVCreature* CCreatureManager::GetCreature(uint32_t id)
{
    const auto found = m_creatures.find(id);
    if (found == m_creatures.end())
        return nullptr;
    if (!found->second)
    {
        // The erase below invalidates iterators to this entry. Moved to the end, the cursor makes
        // GetNextCreature return null.
        if (m_cursor == found)
            m_cursor = m_creatures.end();
        m_creatures.erase(found);
        ++s_changes;
        return nullptr;
    }
    return found->second->marks.freed ? nullptr : found->second.get();
}

// The cache is only a hint. It holds identifiers, not pointers, and a hit is checked against the
// map and the creature's present model, so a stale entry costs a walk but gives no wrong answer.
// The walk then overwrites it; a model without a wearer is not remembered.
TAVCreature* CCreatureManager::GetCreatureByModel(const CY3DGeneralChrModel* model)
{
    if (!model)
        return nullptr;
    // Effect scripts ask this for every step; the last wearer is tried before the walk in identifier order.
    if (const auto known = m_wearers.find(model); known != m_wearers.end())
    {
        const auto entry = m_creatures.find(known->second);
        // A model is worn by one creature at a time, so the one that still wears it is the answer.
        if (entry != m_creatures.end() && entry->second && entry->second->GetModel() == model)
            return entry->second.get();
    }
    TAVCreature* wearer = FirstWearer(model);
    if (wearer)
        m_wearers[model] = wearer->GetId();
    return wearer;
}

TAVCreature* CCreatureManager::FirstWearer(const CY3DGeneralChrModel* model) const
{
    for (const auto& [id, creature] : m_creatures)
    {
        if (creature && creature->GetModel() == model)
            return creature.get();
    }
    return nullptr;
}

// Walks the whole map, as serials have no index. Unlike GetCreature it also returns creatures
// marked freed.
TAVCreature* CCreatureManager::GetCreatureBySerial(uint32_t serial)
{
    for (const auto& [id, creature] : m_creatures)
    {
        if (creature && creature->GetSerial() == serial)
            return creature.get();
    }
    return nullptr;
}

// Starts a walk whose place is kept in the manager, so only one can run at a time and a nested one
// would move the outer cursor. Deleting the creature under the cursor ends the walk; to delete
// along the way, work from GetCreatureIdList.
TAVCreature* CCreatureManager::GetFirstCreature()
{
    m_cursor = m_creatures.begin();
    return m_cursor == m_creatures.end() ? nullptr : m_cursor->second.get();
}

TAVCreature* CCreatureManager::GetNextCreature()
{
    if (m_cursor == m_creatures.end())
        return nullptr;
    ++m_cursor;
    return m_cursor == m_creatures.end() ? nullptr : m_cursor->second.get();
}

// Replaces the contents of ids with a snapshot of the keys. It includes empty entries and freed
// creatures, so a later GetCreature may well return null for one of them.
void CCreatureManager::GetCreatureIdList(std::vector<uint32_t>& ids) const
{
    ids.clear();
    ids.reserve(m_creatures.size());
    for (const auto& entry : m_creatures)
        ids.push_back(entry.first);
}

std::optional<CVector3> CCreatureManager::GetCreaturePositionById(uint32_t id)
{
    TAVCreature* creature = GetCreature(id);
    return creature ? std::optional(creature->GetPosition()) : std::nullopt;
}

// Refuses an identifier that is already held, even by a creature marked freed, and an NPC
// identifier that CNPCMgr does not know. An empty entry does not count as held.
bool CCreatureManager::MayAdd(uint32_t id)
{
    const auto found = m_creatures.find(id);
    if (found != m_creatures.end())
    {
        if (found->second)
            return false;
        GetCreature(id); // erases the empty entry
    }
    return GetCreatureTypeFromId(id) != CreatureKind::Npc || CNPCMgr::GetInstance().FindNPC(id) != nullptr;
}

// Takes ownership of the creature. The raw pointer is fetched first because the move empties the
// argument. A creature already under this identifier would be destroyed without the teardown in
// DeleteCreature, so callers check beforehand.
CCreatureManager::AddResult CCreatureManager::Register(std::unique_ptr<TAVCreature> creature)
{
    TAVCreature* added = creature.get();
    const uint32_t id = added->GetId();
    std::unique_ptr<TAVCreature>& slot = m_creatures[id];
    slot = std::move(creature);
    ++s_changes;
    return {.added = true, .serial = added->GetSerial(), .creature = added};
}

void CCreatureManager::PlaceNewModel(TAVCreature& creature, const CVector3& position, float direction)
{
    CY3DGeneralChrModel* model = creature.GetModel();
    if (!model)
        return;
    // The model keeps the place the scene gave it when the point lies on an axis.
    if (std::trunc(position.x) != 0 && std::trunc(position.z) != 0)
        model->SetPosition(position);
    model->SetDirection(direction);
    SetModelDetailLevel(model, 0);
}

// Has to run after PlaceNewModel, since it lowers the model from the place set there; in the other
// order the lowering would be overwritten.
void CCreatureManager::ApplyShadowMode(TAVCreature& creature, bool underground, bool lowerSiegeObjects)
{
    CY3DGeneralChrModel* model = creature.GetModel();
    bool lower = false;
    switch (creature.GetKind())
    {
    case CreatureKind::Player:
        creature.SetShadowMode(0);
        break;
    case CreatureKind::Npc:
        creature.SetShadowMode(3);
        // Does not depend on underground, unlike the monster and siege object cases.
        lower = lowerSiegeObjects;
        if (model)
        {
            CharacterEntry entry = CSceneLayer::GetCharacterEntry(model);
            if (entry.model == model)
            {
                // Puts only the contact state back to that of a fresh entry; the other fields keep
                // what the scene holds.
                entry.contactState = CharacterEntry{}.contactState;
                CSceneLayer::SetCharacterEntry(entry);
            }
        }
        break;
    case CreatureKind::Monster:
    case CreatureKind::StructureMonster:
        creature.SetShadowMode(underground ? 3 : 2);
        lower = underground && lowerSiegeObjects;
        break;
    case CreatureKind::SiegeObject:
        creature.SetShadowMode(1);
        lower = underground && lowerSiegeObjects;
        break;
    case CreatureKind::ThirdKind:
        break;
    }
    if (lower && model)
    {
        CVector3 position = model->GetPosition();
        position.y -= kUndergroundDepth;
        model->SetPosition(position);
    }
}

// A model that fails to load does not stop the adding: the creature is registered without one, and
// the placing and shadow steps cope with a null model.
CCreatureManager::AddResult CCreatureManager::AddCreature(uint32_t id, const std::string& name,
                                                          const std::string& modelFile, const CVector3& position,
                                                          float direction, bool underground, int8_t nation,
                                                          const StructurePlacement& structure)
{
    if (!MayAdd(id))
        return {};
    auto creature = std::make_unique<TAVCreature>(id, name, modelFile, position, direction);
    creature->marks.appearanceComplete = true;
    LoadCreatureModel(*creature, structure);
    PlaceNewModel(*creature, position, direction);
    ApplyShadowMode(*creature, underground, true);

    auto record = std::make_unique<CharData>();
    record->id = id;
    record->name = name;
    record->identity.nation = nation;
    m_charData.Add(std::move(record));
    return Register(std::move(creature));
}

// Follows the steps of AddCreature, but passes false for lowering, so the model stays at the given
// height even underground. The equipment is put on last, once the model is loaded and the record
// filed.
CCreatureManager::AddResult CCreatureManager::AddPlayerCreature(uint32_t id, const std::string& name,
                                                                const std::string& modelFile, const std::string& face,
                                                                const std::string& hair, const EquipmentNames& parts,
                                                                uint16_t gradeWord, uint8_t race,
                                                                const CVector3& position, float direction,
                                                                bool underground, const StructurePlacement& structure)
{
    if (!MayAdd(id))
        return {};
    auto creature = std::make_unique<TAVCreature>(id, name, modelFile, face, hair, race, position, direction);
    creature->marks.appearanceComplete = false;
    LoadCreatureModel(*creature, structure);
    PlaceNewModel(*creature, position, direction);
    ApplyShadowMode(*creature, underground, false);

    auto record = std::make_unique<CharData>();
    record->id = id;
    record->name = name;
    record->identity.race = race;
    // Read from the body's file name: the two names that BodyModelOf gives for true yield 1,
    // anything else yields 2.
    record->identity.sex =
        modelFile == BodyModelOf(kRaceHuman, true) || modelFile == BodyModelOf(kRaceOrmun, true) ? 1 : 2;
    m_charData.Add(std::move(record));

    creature->ChangeEquipment(parts, gradeWord, true);
    return Register(std::move(creature));
}

// Registers a creature with only an identifier and a place, and loads no model for it.
// DeleteCreature has a branch for such creatures.
CCreatureManager::AddResult CCreatureManager::AddCreatureData(uint32_t id, const CVector3& position)
{
    if (!MayAdd(id))
        return {};
    auto creature = std::make_unique<TAVCreature>(id, position);
    creature->marks.appearanceComplete = false;

    auto record = std::make_unique<CharData>();
    record->id = id;
    m_charData.Add(std::move(record));
    return Register(std::move(creature));
}

// Returns null for an unknown kind name, which must match the table exactly, or for an identifier
// in use. It does not go through MayAdd, so no NPC lookup takes place.
TAVCreature* CCreatureManager::AddSiegeObject(uint32_t id, const std::string& name, const CVector3& position,
                                              float direction, const std::string& kindName)
{
    const SiegeObjectKind* kind = nullptr;
    for (const SiegeObjectKind& candidate : kSiegeObjectKinds)
    {
        if (candidate.name == kindName)
            kind = &candidate;
    }
    // A registered identifier would lose its creature to the new one; the callers never ask for one.
    if (!kind || GetCreature(id))
        return nullptr;

    auto creature = std::make_unique<TAVCreature>(id, name, kind->modelFile, position, direction);
    creature->marks.appearanceComplete = true;
    LoadCreatureModel(*creature);
    PlaceNewModel(*creature, position, direction);
    creature->SetShadowMode(0);
    creature->siege.kindCode = kind->kindCode;
    if (CY3DGeneralChrModel* model = creature->GetModel())
        creature->siege.hasBoundingCylinders = model->HasBoundingVolumes();

    auto record = std::make_unique<CharData>();
    record->id = id;
    record->name = name;
    m_charData.Add(std::move(record));
    return Register(std::move(creature)).creature;
}

// Finds a free model made from the same file and trims the pool on the way: a free entry that does
// not match and lies beyond the first kPoolCap is destroyed. Worn entries are passed over, so the
// pool can stay above the cap. The result points into the list and holds until its entry is
// erased.
PooledModel* CCreatureManager::FindPooledModel(const std::string& fileName)
{
    size_t position = 0;
    for (auto entry = m_pool.begin(); entry != m_pool.end();)
    {
        ++position;
        if (entry->user != PooledModel::kFree)
        {
            ++entry;
            continue;
        }
        if (entry->fileName == fileName)
            return &*entry;
        if (position > kPoolCap)
        {
            // The next position has to be taken before the erase makes this iterator invalid.
            const auto next = std::next(entry);
            DestroyPoolEntry(entry);
            entry = next;
            continue;
        }
        ++entry;
    }
    return nullptr;
}

// Null finds nothing, so for ReleaseModel and ReplaceModel a creature without a model is the same
// as one that is not in the pool.
std::list<PooledModel>::iterator CCreatureManager::FindPoolEntry(const CY3DGeneralChrModel* model)
{
    for (auto entry = m_pool.begin(); entry != m_pool.end(); ++entry)
    {
        if (model && entry->model == model)
            return entry;
    }
    return m_pool.end();
}

// The erase comes last because the steps before it still read entry->model. Afterwards the
// iterator is dead.
void CCreatureManager::DestroyPoolEntry(std::list<PooledModel>::iterator entry)
{
    if (m_poolCursor == entry)
        m_poolCursor = m_pool.end();
    m_wearers.erase(entry->model);
    CSceneLayer::DeleteCharacter(entry->model);
    m_pool.erase(entry);
}

// Gives the creature a free model from the pool, or has the scene make a new one. The structure
// placement is used only for a new model. If the scene fails, a message box is shown, null is
// returned and the creature's model is left unset.
CY3DGeneralChrModel* CCreatureManager::LoadCreatureModel(TAVCreature& creature, const StructurePlacement& structure)
{
    CY3DGeneralChrModel* model = nullptr;
    if (PooledModel* free = FindPooledModel(creature.GetModelName()))
    {
        free->user = creature.GetId();
        model = free->model;
        // Undoes the hiding that ReleaseModel did when the model went back to the pool.
        SetEntryActive(model, true);
        StopModel(model);
        model->SetPosition(creature.GetPosition());
        // The model was last worn by another creature: it takes this one's face and hair, and sheds a stone skin that
        // the other left with (this one's own status effects are shown again below).
        model->SetOverrideTexture(0);
        model->m_paused = false;
        model->SetOutfit("FACE", creature.GetFaceName().c_str());
        model->SetOutfit("HAIR", creature.GetHairName().c_str());
    }
    else
    {
        model = CSceneLayer::AddCharacter(creature.GetModelName().c_str(), creature.GetFaceName().c_str(),
                                          creature.GetHairName().c_str(), -1, nullptr, structure.siegeStructure,
                                          structure.meshIndex, structure.position);
        if (!model)
        {
            ShowSystemBox(creature.GetModelName() + " " + creature.GetFaceName() + " " + creature.GetHairName(),
                          kCaution);
            return nullptr;
        }
        model->SetAnimationSpeed(1.0f);
        StopModel(model);
        // The pool lists worn models too, from the moment they are made; otherwise ReleaseModel
        // and ReplaceModel could not find them.
        m_pool.push_back({.model = model, .fileName = creature.GetModelName(), .user = creature.GetId()});
    }
    creature.SetModel(model);
    // What lies dead stands in no one's way, also when its figure comes after its death, as for one that lies dead
    // where it comes into view.
    if (creature.motion.dead)
        CSceneLayer::SetCharacterBlocksOthers(model, false);

    if (CCreatureEffect* effect = creature.GetEffect())
    {
        for (const std::string& name : model->GetEffectNames())
            effect->PlayEventEffect(name, false);
        effect->ShowEnchantVisuals();
    }
    return model;
}

// Hides a model for reuse, or destroys it when forced or when the pool is full. Worn entries count
// towards kPoolCap, so in a busy scene a released model is destroyed at once. The creature's own
// pointer is not touched; the caller must clear it.
void CCreatureManager::ReleaseModel(CY3DGeneralChrModel* model, bool force)
{
    const auto entry = FindPoolEntry(model);
    if (entry == m_pool.end())
        return;
    entry->user = PooledModel::kFree;
    if (m_pool.size() >= kPoolCap || force)
        DestroyPoolEntry(entry);
    else
        SetEntryActive(model, false);
}

// Swaps the figure within the same pool entry, so the entry's user stays the same. When it returns
// null, the creature still has its old model.
CY3DGeneralChrModel* CCreatureManager::ReplaceModel(TAVCreature& creature, const std::string& fileName)
{
    CY3DGeneralChrModel* old = creature.GetModel();
    const auto entry = FindPoolEntry(old);
    if (entry == m_pool.end())
    {
        ShowSystemBox("CharacterModel of TAVCreature is not registered in CharModel list", kCaution);
        return nullptr;
    }
    const CVector3 position = creature.GetPosition();
    CY3DGeneralChrModel* replacement = CSceneLayer::ReplaceCharacterModel(old, fileName.c_str(), &position);
    if (!replacement)
    {
        ShowSystemBox("Fail to replace model to " + fileName, kCaution);
        return nullptr;
    }
    replacement->SetAnimationSpeed(1.0f);
    StopModel(replacement);
    replacement->SetOutfit("FACE", creature.GetFaceName().c_str());
    replacement->SetOutfit("HAIR", creature.GetHairName().c_str());
    entry->model = replacement;
    // FindPooledModel matches by this name. If the old one stayed, a later creature would be given
    // the wrong body.
    entry->fileName = fileName;
    creature.SetModel(replacement);

    // The scene has let the old model go to us; nothing may keep pointing at it.
    ForgetCreatureInScripts(nullptr, old);
    // The cache is keyed by address, and a new model could later be given the address freed below.
    m_wearers.erase(old);
    delete old;
    return replacement;
}

// Walks worn and free models alike. Destroying the entry under the cursor ends the walk, as
// DestroyPoolEntry moves the cursor to the end.
CY3DGeneralChrModel* CCreatureManager::GetFirstPooledModel()
{
    m_poolCursor = m_pool.begin();
    return m_poolCursor == m_pool.end() ? nullptr : m_poolCursor->model;
}

CY3DGeneralChrModel* CCreatureManager::GetNextPooledModel()
{
    if (m_poolCursor == m_pool.end())
        return nullptr;
    ++m_poolCursor;
    return m_poolCursor == m_pool.end() ? nullptr : m_poolCursor->model;
}

// Has the world effects and the script effects let go of the creature and the model. Either may be
// null: ReplaceModel names only the old model, because its creature lives on. It must run before
// the creature is destroyed.
void CCreatureManager::ForgetCreatureInScripts(const TAVCreature* creature, const CY3DGeneralChrModel* model)
{
    CEffectMgr& effects = GetEffectMgr();
    for (int32_t i = 0; i < effects.GetWorldEffectCount(); ++i)
    {
        if (CEffectScript* script = effects.GetWorldEffect(i))
            script->ForgetCreature(creature, model);
    }
    for (int32_t i = 0; i < effects.GetScriptEffectCount(); ++i)
    {
        if (CEffectScript* script = effects.GetScriptEffect(i))
            script->ForgetCreature(creature, model);
    }
}

// An unknown identifier is ignored. The creature leaves the map before its teardown, so lookups by
// identifier made meanwhile no longer find it, while the local pointer keeps it alive to the end
// of the function.
void CCreatureManager::DeleteCreature(uint32_t id, bool force)
{
    const auto found = m_creatures.find(id);
    if (found == m_creatures.end())
        return;
    std::unique_ptr<TAVCreature> creature = std::move(found->second);
    if (m_cursor == found)
        m_cursor = m_creatures.end();
    m_creatures.erase(found);
    if (!creature)
        return;
    ++s_changes;

    m_charData.Release(id);
    if (CY3DGeneralChrModel* model = creature->GetModel())
    {
        creature->Respawn();
        // Its attached effects end first, then whatever else still follows the creature or its model lets go.
        creature->ClearEffects();
        ForgetCreatureInScripts(creature.get(), model);
        ReleaseModel(model, force);
        creature->SetModel(nullptr);
    }
    else
    {
        creature->ClearEffects();
        ForgetCreatureInScripts(creature.get(), nullptr);
    }
    // The creature dies on return, so the controlled pointer must not outlast it.
    if (m_controlled == creature.get())
        m_controlled = nullptr;
}

// Hands the creature over to the caller without any of DeleteCreature's teardown: its model stays
// claimed in the pool, and its effects and character record stay as well.
std::unique_ptr<TAVCreature> CCreatureManager::DetachCreature(uint32_t id)
{
    const auto found = m_creatures.find(id);
    if (found == m_creatures.end())
        return nullptr;
    std::unique_ptr<TAVCreature> creature = std::move(found->second);
    if (m_cursor == found)
        m_cursor = m_creatures.end();
    m_creatures.erase(found);
    if (creature)
        ++s_changes;
    return creature;
}

// Deletes the pooled models first, worn ones included, and then the creatures. The pool cursor and
// the wearer cache must go with the pool, as both refer to its entries or models. Riders are kept.
void CCreatureManager::RemoveAll()
{
    for (PooledModel& entry : m_pool)
        CSceneLayer::DeleteCharacter(entry.model);
    m_pool.clear();
    m_poolCursor = m_pool.end();
    m_wearers.clear();

    for (auto& [id, creature] : m_creatures)
    {
        if (!creature)
            continue;
        // This model went with the pool above, so the pointer serves only to tell the scripts what
        // to forget. It is taken off the creature first so that ClearEffects does not find a
        // deleted model there.
        const CY3DGeneralChrModel* model = creature->GetModel();
        creature->SetModel(nullptr);
        creature->ClearEffects();
        ForgetCreatureInScripts(creature.get(), model);
    }
    m_creatures.clear();
    m_cursor = m_creatures.end();
    ++s_changes;

    m_charData.RemoveAll();
    m_serialCounter = 0;
    m_controlled = nullptr;
}

// A rider already listed keeps its vehicle: with 7 on 100, adding 7 on 200 changes nothing until
// RemoveRider(7) has been called.
void CCreatureManager::AddRider(uint32_t rider, uint32_t vehicle)
{
    m_riders.emplace(rider, vehicle);
}

void CCreatureManager::RemoveRider(uint32_t rider)
{
    m_riders.erase(rider);
}

// Returns 0 for one who rides nothing, so 0 cannot serve as a vehicle's identifier.
uint32_t CCreatureManager::GetRiderVehicle(uint32_t rider) const
{
    const auto found = m_riders.find(rider);
    return found == m_riders.end() ? 0 : found->second;
}
