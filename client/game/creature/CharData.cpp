/*
 * Empties a record's three texts, or overwrites the whole record, serial and active mark included.
 */
#include "client/game/creature/CharData.h"

void CharData::Clear()
{
    name.clear();
    speech.clear();
    stallTitle.clear();
}

void CharData::CopyFrom(const CharData& other)
{
    *this = other;
}
