#pragma once

#include <cstddef>
#include <deque>
#include <mutex>

/// A first-in first-out queue of borrowed items that any thread may use and that never waits for an item.
template <class Item>
class CLockedQueue
{
public:
    void Push(Item* item)
    {
        const std::lock_guard lock(m_mutex);
        m_items.push_back(item);
    }

    /// False when the queue is empty.
    bool Pop(Item*& item)
    {
        const std::lock_guard lock(m_mutex);
        if (m_items.empty())
            return false;

        item = m_items.front();
        m_items.pop_front();
        return true;
    }

    /// Drops the items without freeing them.
    void Clear()
    {
        const std::lock_guard lock(m_mutex);
        m_items.clear();
    }

    size_t Size() const
    {
        const std::lock_guard lock(m_mutex);
        return m_items.size();
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Item*> m_items;
};
