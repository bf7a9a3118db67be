/*
 * Keeps characters in lists searched by id from the front, and marks the friends among them with a
 * flag.
 */
#include "client/gamedata/social/CommunityLists.h"

#include "common/base/Text.h"

#include <algorithm>

bool CContactList::Add(FriendRecord entry)
{
    if (Contains(entry.id))
        return false;

    entry.name.resize(CutText(entry.name, kCharacterNameSize - 1).size());
    m_entries.push_back(std::move(entry));
    return true;
}

bool CContactList::Remove(CreatureId id)
{
    return std::erase_if(m_entries, [=](const FriendRecord& entry) { return entry.id == id; }) != 0;
}

bool CContactList::Contains(CreatureId id) const
{
    return std::ranges::find(m_entries, id, &FriendRecord::id) != m_entries.end();
}

FriendRecord* CContactList::Find(CreatureId id)
{
    // An absent id gives an index equal to the size, for which At returns null.
    return At(std::ranges::find(m_entries, id, &FriendRecord::id) - m_entries.begin());
}

bool CCommunityLists::AddFriend(FriendRecord entry)
{
    entry.flags |= kAddedFlag;
    return m_friends.Add(std::move(entry));
}
