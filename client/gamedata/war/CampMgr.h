#pragma once

#include "client/gamedata/war/CampObject.h"
#include "common/base/SingleInstance.h"

#include <map>
#include <optional>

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
    bool Remove(uint32_t id);
    void Clear();

    std::map<uint32_t, CCampObject>& GetCamps() { return m_camps; }
    /// Null for an unknown camp. A camp found becomes the last-found camp; a miss leaves that as it was.
    CCampObject* GetCamp(uint32_t id);
    /// The same without making the camp the last-found one.
    const CCampObject* FindCamp(uint32_t id) const;
    /// The camp that GetCamp found last, while the list still holds it; null otherwise.
    const CCampObject* GetLastFound() const;
    OwnedCampKinds GetOwnedObjectKinds(uint32_t guildId) const;

private:
    std::map<uint32_t, CCampObject> m_camps;
    std::optional<uint32_t> m_lastFound;
};
