#pragma once

#include "client/gamedata/status/StatusEffects.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/PartyPackets.h"

#include <span>

/// What the party window shows of a member's fight.
struct PartyMemberState
{
    CEnchantFlags effects{};
    int32_t displayTime = 0; ///< For how much longer the last attack is shown.
    uint16_t attackId = 0;
    uint8_t attackGrade = 0;
    uint8_t attackCharge = 0;
    uint16_t maxHitPoints = 0;
    uint16_t maxMana = 0;
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
    /// While above 0, the next arrival or departure notices are counted down instead of printed.
    uint8_t noticeCounter = 0;
};

struct PartyMember : PartyMemberRecord
{
    PartyMemberState state{};
};

/// The player's party. A pointer to a member is valid until somebody joins or leaves; null means no such member.
class CParty
{
public:
    /// 0 outside a party.
    uint32_t GetPartyId() const { return m_partyId; }
    void SetPartyId(uint32_t id) { m_partyId = id; }
    CreatureId GetPartyLeader() const { return m_leaderId; }
    void SetPartyLeader(CreatureId id) { m_leaderId = id; }
    /// In the order in which they joined.
    std::span<PartyMember> GetPartyMembers() { return m_members; }
    std::span<const PartyMember> GetPartyMembers() const { return m_members; }

    /// Takes on the whole party. Those who were members already keep their states.
    void SetParty(const CharPartyInfoReply& party);
    /// Does nothing to a full party.
    void AddPartyMember(CreatureId id, ZoneWord place, std::string_view name);
    void RemovePartyMember(CreatureId id);

    PartyMember* FindPartyMember(CreatureId id);
    const PartyMember* FindPartyMember(CreatureId id) const;
    bool IsPartyMember(CreatureId id) const { return FindPartyMember(id) != nullptr; }
    bool IsInParty(CreatureId id) const { return IsPartyMember(id); }
    const std::string* GetPartyMemberName(CreatureId id) const;

    /// Notes where a member has arrived.
    PartyMember* SetPartyMemberValue(CreatureId id, ZoneWord place);
    /// Forgets where a member is.
    PartyMember* ClearPartyMemberInfo(CreatureId id);
    /// Notes an attack, if its target is a member.
    void UpdatePartyMemberInfo(const TargetResult& result, const AttackRecord& attack);

protected:
    void ForgetParty() { *this = {}; }

private:
    uint32_t m_partyId = 0;
    CreatureId m_leaderId = 0;
    std::vector<PartyMember> m_members;
};
