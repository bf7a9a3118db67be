#pragma once

#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharDataManager.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CY3DGeneralChrModel;

/// A character model that the registry made and has not destroyed: in use by one creature, or free for the next
/// creature of the same file.
struct PooledModel
{
    CY3DGeneralChrModel* model = nullptr; ///< Owned through its scene entry.
    std::string fileName;
    int64_t user = kFree; ///< The creature identifier wearing it.

    static constexpr int64_t kFree = -1;
};

/// Where a siege-structure creature's house stands.
struct StructurePlacement
{
    bool siegeStructure = false;
    int32_t meshIndex = -1; ///< -1 none, 0-7.
    CVector3 position{};
};

/// The one registry of every creature the client knows, by 32-bit identifier; the character models of its creatures,
/// with a pool of released ones for reuse; the table of which rider sits in which vehicle; and the character data
/// records (`GetCharDataMgr`). The application installs one (`SetCreatureMgr`); a test installs its own. Main thread
/// only.
class CCreatureManager
{
public:
    static constexpr size_t kPoolCap = 30;

    /// What an adding operation answers.
    struct AddResult
    {
        bool added = false;
        uint32_t serial = 0; ///< The creation serial, which may be 0.
        TAVCreature* creature = nullptr;
        explicit operator bool() const { return added; }
    };

    /// Makes itself the installed registry when none is installed.
    CCreatureManager();
    ~CCreatureManager();
    CCreatureManager(const CCreatureManager&) = delete;
    CCreatureManager& operator=(const CCreatureManager&) = delete;

    // The creature the player steers: the own character, or the vehicle being driven.
    TAVCreature* GetControlledCreature() const { return m_controlled; }
    void SetControlledCreature(TAVCreature* creature) { m_controlled = creature; }

    // Lookups.
    /// Null for an absent or freed creature.
    TAVCreature* GetCreature(uint32_t id);
    TAVCreature* GetCreatureByModel(const CY3DGeneralChrModel* model);
    TAVCreature* GetCreatureBySerial(uint32_t serial);
    /// The shared cursor: a nested walk restarts the outer one.
    TAVCreature* GetFirstCreature();
    TAVCreature* GetNextCreature();
    void GetCreatureIdList(std::vector<uint32_t>& ids) const;
    size_t GetCreatureCount() const { return m_creatures.size(); }
    /// Grows whenever a creature joins or leaves any registry, or a registry is made or destroyed: a caller that kept
    /// the identifiers and pointers of a registry while the count stayed the same may use them without looking them up
    /// again (a freed creature still counts as absent).
    static uint32_t GetChangeCount() { return s_changes; }
    std::optional<CVector3> GetCreaturePositionById(uint32_t id);

    // Adding. Each refuses an identifier that is registered, and an NPC that the NPC list does not know.
    AddResult AddCreature(uint32_t id, const std::string& name, const std::string& modelFile, const CVector3& position,
                          float direction, bool underground, int8_t nation, const StructurePlacement& structure = {});
    AddResult AddPlayerCreature(uint32_t id, const std::string& name, const std::string& modelFile,
                                const std::string& face, const std::string& hair, const EquipmentNames& parts,
                                uint16_t gradeWord, uint8_t race, const CVector3& position, float direction,
                                bool underground, const StructurePlacement& structure = {});
    /// A creature without a model, at exactly that point.
    AddResult AddCreatureData(uint32_t id, const CVector3& position);
    /// By kind name ("LongSeigeWeapon", "ShortSiegeWeapon", "LongCastleWeapon", "ShortCastleWeapon", "Dropship");
    /// null for "Character" or any other name.
    TAVCreature* AddSiegeObject(uint32_t id, const std::string& name, const CVector3& position, float direction,
                                const std::string& kindName);

    // Models.
    /// A free pooled model of the creature's file, or a new one; null when the scene layer can't make it.
    CY3DGeneralChrModel* LoadCreatureModel(TAVCreature& creature, const StructurePlacement& structure = {});
    /// Back to the pool, or destroyed when the pool is full or `force` is set.
    void ReleaseModel(CY3DGeneralChrModel* model, bool force);
    /// The creature's model built anew from another file, keeping its pool entry; null on failure.
    CY3DGeneralChrModel* ReplaceModel(TAVCreature& creature, const std::string& fileName);
    CY3DGeneralChrModel* GetFirstPooledModel();
    CY3DGeneralChrModel* GetNextPooledModel();
    const std::list<PooledModel>& GetPool() const { return m_pool; }

    // Removing.
    /// Also lets go of every effect script that refers to the creature or its model, and clears the controlled
    /// creature when it is this one.
    void DeleteCreature(uint32_t id, bool force);
    /// Out of the table, not destroyed: the caller owns it.
    std::unique_ptr<TAVCreature> DetachCreature(uint32_t id);
    /// Every model, creature and character data record; the creation serial starts again at 0.
    void RemoveAll();

    // Riders and vehicles.
    void AddRider(uint32_t rider, uint32_t vehicle);
    void RemoveRider(uint32_t rider);
    /// 0 when the rider is in no vehicle.
    uint32_t GetRiderVehicle(uint32_t rider) const;
    void ClearRiders() { m_riders.clear(); }
    void ClearVehicleMap() { ClearRiders(); }

    /// One movement announcement from the server, queued on the creature or applied at once.
    void UpdateCreatureMove(uint32_t id, uint32_t upper, uint32_t lower, float direction, const CVector3& position,
                            float speed, uint16_t steps, uint32_t rate);

    /// The serial the next reset takes, which then advances.
    uint32_t TakeSerial() { return m_serialCounter++; }

    CCharDataManager& GetCharDataMgr() { return m_charData; }

private:
    using CreatureTable = std::map<uint32_t, std::unique_ptr<TAVCreature>>;

    PooledModel* FindPooledModel(const std::string& fileName);
    /// The first creature in identifier order that wears the model.
    TAVCreature* FirstWearer(const CY3DGeneralChrModel* model) const;
    std::list<PooledModel>::iterator FindPoolEntry(const CY3DGeneralChrModel* model);
    void DestroyPoolEntry(std::list<PooledModel>::iterator entry);
    bool MayAdd(uint32_t id);
    AddResult Register(std::unique_ptr<TAVCreature> creature);
    void PlaceNewModel(TAVCreature& creature, const CVector3& position, float direction);
    void ApplyShadowMode(TAVCreature& creature, bool underground, bool lowerSiegeObjects);
    /// Unlinks the effect manager's scripts from a creature or a model that is going.
    static void ForgetCreatureInScripts(const TAVCreature* creature, const CY3DGeneralChrModel* model);

    TAVCreature* m_controlled = nullptr;
    CreatureTable m_creatures;
    std::list<PooledModel> m_pool;
    CreatureTable::iterator m_cursor = m_creatures.end();
    std::list<PooledModel>::iterator m_poolCursor = m_pool.end();
    std::map<uint32_t, uint32_t> m_riders;
    /// Which creature wore each model when the registry last gave it out; checked against the creature on use.
    std::unordered_map<const CY3DGeneralChrModel*, uint32_t> m_wearers;
    uint32_t m_serialCounter = 0;
    static inline uint32_t s_changes = 0;
    CCharDataManager m_charData;
};

/// The installed registry. Before the application installs one, a registry of its own that lives as long as the
/// process.
CCreatureManager& GetCreatureMgr();
/// Borrowed; null restores that default.
void SetCreatureMgr(CCreatureManager* manager);

/// The position of a creature in view, or nothing.
std::optional<CVector3> GetCreaturePositionById(uint32_t id);

/// A monster prototype's figure that the castle popups take as the price of a kind change; 1000000 when absent.
uint32_t GetMonsterMaxHP(uint32_t prototypeId);
