#pragma once

// The figures that players' bodies are drawn with.

#include "client/gamedata/tables/ClassTable.h"

#include <cstdint>

/// The body figure of a dismounted player of the race: the Ormun have figures of their own, every other race wears
/// the human ones.
constexpr const char* BodyModelOf(uint8_t race, bool male)
{
    if (race == kRaceOrmun)
        return male ? "PC_Ormun_A.GCMDS" : "PC_Ormun_B.GCMDS";
    return male ? "PC_MAN.GCMDS" : "PC_WOMAN.GCMDS";
}

/// The figure that a game master wears in place of his own.
constexpr char kGameMasterBody[] = "PC_GM.GCMDS";
