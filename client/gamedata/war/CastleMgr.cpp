/*
 * Keeps the castles in a map ordered by identifier, whose elements stay put, so the current-castle
 * pointer set by a lookup by identifier holds until the map is emptied. The lookups by index and
 * by position scan the map and leave that pointer alone.
 */
#include "client/gamedata/war/CastleMgr.h"

#include "client/net/protocol/WireTypes.h"
#include "common/base/CastleGrade.h"

#include <cmath>

bool CCastleMgr::Add(CCastle&& castle)
{
    // A copy, so that the key does not refer into the castle being moved.
    const uint32_t id = castle.id;
    return m_castles.try_emplace(id, std::move(castle)).second;
}

void CCastleMgr::Clear()
{
    m_castles.clear();
    // It points into the map just emptied.
    m_current = nullptr;
}

CCastle* CCastleMgr::GetCastle(uint32_t id)
{
    const auto found = m_castles.find(id);
    if (found == m_castles.end())
        return nullptr;
    // A miss has returned above and keeps the former current castle.
    return m_current = &found->second;
}

CCastle* CCastleMgr::GetCastleByIndex(uint32_t index)
{
    for (auto& [id, castle] : m_castles)
    {
        if (index < kCastleCount && castle.GetIndex() == index)
            return &castle;
    }
    return nullptr;
}

CCastle* CCastleMgr::FindCastleAt(const CVector3& position)
{
    for (auto& [id, castle] : m_castles)
    {
        // Height plays no part: only x and z enter the distance, in metres.
        const CVector3 offset = position * kWorldToMetres - castle.position;
        if (std::hypot(offset.x, offset.z) <= LookupGradeFactor(castle.gradeValue, castle.GetLevel()))
            return &castle;
    }
    return nullptr;
}
