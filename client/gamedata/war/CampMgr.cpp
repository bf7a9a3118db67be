#include "client/gamedata/war/CampMgr.h"

bool CCampMgr::Add(CCampObject&& camp)
{
    const uint32_t id = camp.id;
    return m_camps.try_emplace(id, std::move(camp)).second;
}

CCampObject* CCampMgr::GetCamp(uint32_t id)
{
    const auto found = m_camps.find(id);
    return found != m_camps.end() ? &found->second : nullptr;
}

OwnedCampKinds CCampMgr::GetOwnedObjectKinds(uint32_t guildId) const
{
    OwnedCampKinds owned;
    for (const auto& [id, camp] : m_camps)
    {
        if (camp.guildId == guildId)
            (camp.kind == kBlinkingCampKind ? owned.blinking : owned.other) = true;
    }
    return owned;
}
