/*
 * Keeps the player's party as a list of members searched by id. SetParty replaces the whole list,
 * while AddPartyMember and RemovePartyMember change one place in it and pass the creature's new
 * party id to the status host. New members enter through Join, which holds the list to
 * kMaxPartyMembers. The other setters write into a member that FindPartyMember has found.
 */
#include "client/gamedata/social/Party.h"

#include "client/gamedata/StatusHost.h"
#include "common/base/Text.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int32_t kAttackDisplayTime = 500;

/// False if the party is full, or for the identifier 0, which marks a free place in the server's record.
bool Join(std::vector<PartyMember>& members, const PartyMemberRecord& record, const PartyMemberState& state)
{
    if (record.id == 0 || members.size() >= kMaxPartyMembers)
        return false;
    PartyMember& member = members.emplace_back(PartyMember{record, state});
    member.name = CutText(record.name, kCharacterNameSize - 1);
    return true;
}
} // namespace

void CParty::SetParty(const CharPartyInfoReply& party)
{
    // Built aside, because the loop still reads the states to keep from m_members.
    std::vector<PartyMember> members;
    for (const PartyMemberRecord& record : party.members)
    {
        const PartyMember* known = FindPartyMember(record.id);
        // The result is not needed: a free place, with the id 0, is simply left out.
        Join(members, record, known ? known->state : PartyMemberState{});
    }
    m_partyId = party.partyId;
    m_leaderId = party.leaderId;
    m_members = std::move(members);
}

void CParty::AddPartyMember(CreatureId id, ZoneWord place, std::string_view name)
{
    // Hands on m_partyId, so the party's id must be set before members are added.
    if (Join(m_members, {.name = std::string(name), .id = id, .place = place}, {}))
        GetStatusHost().SetCreatureParty(id, m_partyId);
}

void CParty::RemovePartyMember(CreatureId id)
{
    const auto found = std::ranges::find(m_members, id, &PartyMember::id);
    if (found == m_members.end())
        return;

    m_members.erase(found);
    GetStatusHost().SetCreatureParty(id, 0);
}

const PartyMember* CParty::FindPartyMember(CreatureId id) const
{
    const auto found = std::ranges::find(m_members, id, &PartyMember::id);
    return found != m_members.end() ? &*found : nullptr;
}

PartyMember* CParty::FindPartyMember(CreatureId id)
{
    return const_cast<PartyMember*>(std::as_const(*this).FindPartyMember(id));
}

const std::string* CParty::GetPartyMemberName(CreatureId id) const
{
    const PartyMember* member = FindPartyMember(id);
    return member ? &member->name : nullptr;
}

PartyMember* CParty::SetPartyMemberValue(CreatureId id, ZoneWord place)
{
    PartyMember* member = FindPartyMember(id);
    if (member)
        member->place = place;
    return member;
}

PartyMember* CParty::ClearPartyMemberInfo(CreatureId id)
{
    // An empty place goes in through the usual setter, so the member stays in the list and keeps
    // its fight state.
    PartyMember* member = SetPartyMemberValue(id, {});
    if (member)
        member->position = {};
    return member;
}

void CParty::UpdatePartyMemberInfo(const TargetResult& result, const AttackRecord& attack)
{
    PartyMember* member = FindPartyMember(result.targetId);
    if (!member)
        return;

    // The status effects and the notice counter are the member's own, not the attack's.
    PartyMemberState& state = member->state;
    // Another attack starts the time afresh, whatever was left of the last one.
    state.displayTime = kAttackDisplayTime;
    state.attackId = attack.attackId;
    state.attackGrade = attack.grade;
    state.attackCharge = attack.chargeLevel;
    state.maxHitPoints = result.maxHitPoints;
    state.maxMana = result.maxMana;
    state.hitPoints = result.hitPoints;
    state.mana = result.mana;
}
