#pragma once

#include <cstdint>

/// What a creature is, read from its identifier alone.
enum class CreatureKind : int32_t
{
    Player = 0,
    Npc = 1,
    Monster = 2,          ///< The low 16 bits of the identifier are its monster prototype.
    ThirdKind = 3,        ///< Negative with bits 31 and 29 both set.
    StructureMonster = 4, ///< A monster whose prototype has the structure kind.
    SiegeObject = 5,      ///< Siege object or camp: bit 28.
};

/// The kind by the identifier's bits, asking the monster prototypes only for negative identifiers. (The game's
/// character questions define it.)
CreatureKind GetCreatureTypeFromId(uint32_t id);

inline bool IsMonsterKind(CreatureKind kind)
{
    return kind == CreatureKind::Monster || kind == CreatureKind::StructureMonster;
}
