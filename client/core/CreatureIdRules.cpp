/*
 * Sorts creature identifiers into kinds by their high bits and finds a monster's ground box by the
 * low 16 bits, which index the monster table. The order of the bit tests decides the kind when
 * several bits are set, so it must not be changed.
 */
#include "client/core/CreatureIdRules.h"

#include "client/gamedata/tables/MonsterMgr.h"

namespace
{

// Together the defaults span 70 by 110 units, centred on the origin.
constexpr CVector3 kDefaultBoundsMin{-35.0f, 0.0f, -55.0f};
constexpr CVector3 kDefaultBoundsMax{35.0f, 0.0f, 55.0f};

} // namespace

CreatureKind GetCreatureTypeFromId(uint32_t id)
{
    if ((id & kSiegeObjectIdBit) != 0)
        return CreatureKind::SiegeObject;
    if ((id & kMonsterIdBit) == 0)
        return (id & kNpcIdBit) != 0 ? CreatureKind::Npc : CreatureKind::Player;
    // Bits 31 and 29 must both be set; with one of them missing the identifier goes on to the
    // table look-up.
    if ((id & 0xA0000000) == 0xA0000000)
        return CreatureKind::ThirdKind;
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    // A monster without a prototype counts as an ordinary one.
    return monster != nullptr && monster->kind == MonsterKind::Structure ? CreatureKind::StructureMonster
                                                                         : CreatureKind::Monster;
}

CreatureKind GetCreatureKindFromIdBits(CreatureId id)
{
    if ((id & 0xA0000000) == 0xA0000000)
        return CreatureKind::ThirdKind;
    if ((id & kMonsterIdBit) != 0)
    {
        const uint32_t prototype = id & 0xFFFF;
        // Both ends are included: 4001 and 4070 are structures, 4000 and 4071 ordinary monsters.
        return prototype >= 4001 && prototype <= 4070 ? CreatureKind::StructureMonster : CreatureKind::Monster;
    }
    if ((id & kNpcIdBit) != 0)
        return CreatureKind::Npc;
    if ((id & kSiegeObjectIdBit) != 0)
        return CreatureKind::SiegeObject;
    return CreatureKind::Player;
}

CVector3 GetMonsterBoundsMin(CVector3* out, CreatureId id)
{
    // `out` is written without a check, so it must not be null.
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    *out = monster == nullptr ? kDefaultBoundsMin : CVector3{monster->minX, 0.0f, monster->minZ};
    return *out;
}

CVector3 GetMonsterBoundsMax(CVector3* out, CreatureId id)
{
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    *out = monster == nullptr ? kDefaultBoundsMax : CVector3{monster->maxX, 0.0f, monster->maxZ};
    return *out;
}
