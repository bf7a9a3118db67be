#pragma once

#include "client/net/protocol/FriendPackets.h"

#include <span>

/// Characters in the order in which they were added, each at most once. Pointers are valid until the list changes.
class CContactList
{
public:
    std::span<const FriendRecord> GetEntries() const { return m_entries; }
    /// False if the character is listed already.
    bool Add(FriendRecord entry);
    bool Remove(CreatureId id);
    bool Contains(CreatureId id) const;
    FriendRecord* Find(CreatureId id);
    /// Null beyond the end.
    FriendRecord* At(size_t index) { return index < m_entries.size() ? &m_entries[index] : nullptr; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<FriendRecord> m_entries;
};

/// The player's friends, and those whom the player rejects.
class CCommunityLists
{
public:
    static constexpr uint32_t kAddedFlag = 0x1;
    /// A friend that logs out keeps its value.
    static constexpr uint32_t kKeptValueFlag = 0x2;

    CContactList& GetFriends() { return m_friends; }
    /// Gives the entry `kAddedFlag`.
    bool AddFriend(FriendRecord entry);
    bool RemoveFriend(CreatureId id) { return m_friends.Remove(id); }
    bool IsInFriendList(CreatureId id) const { return m_friends.Contains(id); }
    FriendRecord* FindFriend(CreatureId id) { return m_friends.Find(id); }
    FriendRecord* GetFriendAt(size_t index) { return m_friends.At(index); }

    CContactList& GetBans() { return m_bans; }
    bool AddBan(FriendRecord entry) { return m_bans.Add(std::move(entry)); }
    bool RemoveBan(CreatureId id) { return m_bans.Remove(id); }
    bool IsInBanList(CreatureId id) const { return m_bans.Contains(id); }
    FriendRecord* FindBan(CreatureId id) { return m_bans.Find(id); }
    FriendRecord* GetBanAt(size_t index) { return m_bans.At(index); }

protected:
    void ClearCommunityLists() { *this = {}; }

private:
    CContactList m_friends;
    CContactList m_bans;
};
