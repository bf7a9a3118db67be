#pragma once

// Applying the broadcast cache to the creatures in view.

#include "client/game/handlers/BroadcastCache.h"

#include <set>

class CEnchantFlags;
class TAVCreature;

/// One walk over the cache: makes, dresses, moves and hides the creatures whose records changed, and gathers the
/// guilds that the guild list should ask for.
class CBroadcastCharDataProcess
{
public:
    explicit CBroadcastCharDataProcess(bool guildLookups);
    ~CBroadcastCharDataProcess();
    CBroadcastCharDataProcess(const CBroadcastCharDataProcess&) = delete;
    CBroadcastCharDataProcess& operator=(const CBroadcastCharDataProcess&) = delete;

    void operator()(BroadcastPlayerData& record);
    void operator()(BroadcastMonsterData& record);

private:
    void LookUpGuild(uint32_t guildId);
    void FlushGuilds();

    bool m_guildLookups = false;
    std::set<uint32_t> m_guilds;
};

/// Applies the records that a decode changed.
void WalkBroadcastCache(CBroadcastCharCache& cache, const CBroadcastCharCache::Touched& touched);
/// Deletes the creatures that the pulse did not mention, except the own character and dying monsters, and forgets
/// their records.
void EndBroadcastPulse(CBroadcastCharCache& cache, uint32_t pulse);

/// 0 for the own character, then 1 hostile, 2 neutral, 3 friendly: the index of the status-effect display switches.
int StatusEffectDisplayClass(CreatureId id);
/// With the display switches of the creature's class.
void ApplyStatusEffects(TAVCreature& creature, const CEnchantFlags& flags);
/// For a creature that has just been given a model: its status effects are shown on it.
void ShowStatusEffectsOnNewModel(TAVCreature& creature);
