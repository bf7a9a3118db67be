#pragma once

#include "client/gamedata/relation/RelationRecord.h"
#include "common/base/SingleInstance.h"

enum class Relation : uint8_t
{
    Hostile,
    Neutral,
    Friendly,
    NotReady,
};

/// Follows the zone and the state of the wars.
enum class RelationMode : uint8_t
{
    Homeland,
    GuildWar,
    Frontier,
    BattleGround,
    Siege,
    None,
};

/// Decides how one creature stands toward another, and so what may be attacked or healed.
class CRelationRules : public CSingleInstance<CRelationRules>
{
public:
    /// Until then, and until there is a mode, every answer is NotReady.
    void Init() { m_initialised = true; }
    RelationMode GetMode() const { return m_mode; }
    void SetMode(RelationMode mode) { m_mode = mode; }

    /// `detail` receives the number of the rule that decided. If none does, the answer is Neutral and it is left alone.
    Relation Evaluate(const RelationRecord& a, const RelationRecord& b, RelationPair pair, uint8_t& detail) const;
    /// The answer of a row of rules. The rows are tried in order.
    static Relation RuleResult(size_t row);

private:
    bool m_initialised = false;
    RelationMode m_mode = RelationMode::None;
};
