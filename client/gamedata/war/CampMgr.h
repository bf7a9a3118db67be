#pragma once

#include "client/gamedata/war/CampObject.h"
#include "common/base/SingleInstance.h"

#include <map>

struct OwnedCampKinds
{
    bool blinking = false; ///< A camp of `kBlinkingCampKind`.
    bool other = false;
};

/// The camps of the zone, by their identifiers.
class CCampMgr : public CSingleInstance<CCampMgr>
{
public:
    /// False, and the camp stays with the caller, if its identifier is taken.
    bool Add(CCampObject&& camp);
    bool Remove(uint32_t id) { return m_camps.erase(id) != 0; }
    void Clear() { m_camps.clear(); }

    std::map<uint32_t, CCampObject>& GetCamps() { return m_camps; }
    /// Null for an unknown camp.
    CCampObject* GetCamp(uint32_t id);
    OwnedCampKinds GetOwnedObjectKinds(uint32_t guildId) const;

private:
    std::map<uint32_t, CCampObject> m_camps;
};
