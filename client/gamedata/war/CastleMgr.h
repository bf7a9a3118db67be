#pragma once

#include "client/gamedata/war/Castle.h"
#include "common/base/SingleInstance.h"

#include <map>

/// The castles of the world. Lookups go in the order of the identifiers and answer null for none.
class CCastleMgr : public CSingleInstance<CCastleMgr>
{
public:
    /// False, and the castle stays with the caller, if its identifier is taken.
    bool Add(CCastle&& castle);
    void Clear();

    const std::map<uint32_t, CCastle>& GetCastles() const { return m_castles; }
    /// Makes the castle that it finds the current one.
    CCastle* GetCastle(uint32_t id);
    CCastle* GetCurrentCastle() const { return m_current; }
    CCastle* GetCastleByIndex(uint32_t index);
    /// The castle in whose territory a world position lies.
    CCastle* FindCastleAt(const CVector3& position);

private:
    std::map<uint32_t, CCastle> m_castles;
    CCastle* m_current = nullptr;
};
