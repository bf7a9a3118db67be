/*
 * Sorts identifiers by their high bits, where the order of the tests matters: bit 28 wins over the
 * others, so 0xD0000000 is a siege object despite its sign bit.
 */
#include "client/game/creature/CreatureKind.h"

#include "client/gamedata/tables/MonsterMgr.h"

CreatureKind GetCreatureTypeFromId(uint32_t id)
{
    if (id & 0x10000000u)
        return CreatureKind::SiegeObject;
    if (!(id & 0x80000000u))
        return id & 0x40000000u ? CreatureKind::Npc : CreatureKind::Player;
    if ((id & 0xA0000000u) == 0xA0000000u)
        return CreatureKind::ThirdKind;
    const MonsterProtoType* prototype = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    // A monster without a prototype counts as a plain one.
    return prototype && prototype->kind == MonsterKind::Structure ? CreatureKind::StructureMonster
                                                                  : CreatureKind::Monster;
}
