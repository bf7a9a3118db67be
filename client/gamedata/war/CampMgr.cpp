/*
 * Keeps the zone's camps in a map and remembers which one was looked up last. That memory is an
 * identifier and not a pointer, so GetLastFound searches again and copes with a camp erased
 * through GetCamps.
 */
#include "client/gamedata/war/CampMgr.h"

bool CCampMgr::Add(CCampObject&& camp)
{
    const uint32_t id = camp.id;
    // When the key exists, try_emplace does not move from its argument, which leaves the caller's
    // camp intact.
    return m_camps.try_emplace(id, std::move(camp)).second;
}

bool CCampMgr::Remove(uint32_t id)
{
    // Otherwise a later camp with the same identifier would pass for the last-found one.
    if (m_lastFound == id)
        m_lastFound.reset();
    return m_camps.erase(id) != 0;
}

void CCampMgr::Clear()
{
    m_camps.clear();
    m_lastFound.reset();
}

CCampObject* CCampMgr::GetCamp(uint32_t id)
{
    const auto found = m_camps.find(id);
    if (found == m_camps.end())
        return nullptr;
    m_lastFound = id;
    return &found->second;
}

const CCampObject* CCampMgr::FindCamp(uint32_t id) const
{
    const auto found = m_camps.find(id);
    return found == m_camps.end() ? nullptr : &found->second;
}

const CCampObject* CCampMgr::GetLastFound() const
{
    const auto found = m_lastFound ? m_camps.find(*m_lastFound) : m_camps.end();
    return found != m_camps.end() ? &found->second : nullptr;
}

OwnedCampKinds CCampMgr::GetOwnedObjectKinds(uint32_t guildId) const
{
    OwnedCampKinds owned;
    for (const auto& [id, camp] : m_camps)
    {
        // The comparison is exact, so a camp whose guildId carries the pending flag does not match
        // the plain identifier.
        if (camp.guildId == guildId)
            (camp.kind == kBlinkingCampKind ? owned.blinking : owned.other) = true;
    }
    return owned;
}
