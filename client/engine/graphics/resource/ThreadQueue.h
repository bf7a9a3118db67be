#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

/// What a full ThreadQueue does besides refusing the item.
enum class WhenFull
{
    StaySilent,
    Report,
};

/// Tells the player that a queue has refused an item.
void ReportQueueFull();

/// A bounded first-in first-out queue of borrowed items, on which a worker thread sleeps until there is work.
///
/// An item stays pending from Push() until the worker that popped it calls Done(), so that WaitIdle() also covers the
/// item in the worker's hands.
template <class Item>
class ThreadQueue
{
public:
    ThreadQueue(size_t capacity, WhenFull whenFull) : m_capacity(capacity), m_whenFull(whenFull) {}

    /// False when the queue is full, which leaves it unchanged.
    bool Push(Item* item)
    {
        std::unique_lock lock(m_mutex);
        if (m_items.size() < m_capacity)
        {
            m_items.push_back(item);
            m_wakeWorker.notify_one();
            return true;
        }

        // The box is modal; the worker must be able to go on meanwhile.
        lock.unlock();
        if (m_whenFull == WhenFull::Report)
            ReportQueueFull();
        return false;
    }

    /// Waits for an item. False once the queue is stopped and empty.
    bool Pop(Item*& item)
    {
        std::unique_lock lock(m_mutex);
        m_wakeWorker.wait(lock, [this] { return m_stopped || !m_items.empty(); });
        if (m_items.empty())
            return false;

        item = m_items.front();
        m_items.pop_front();
        ++m_inHand;
        return true;
    }

    /// The worker has let go of the item that it popped.
    void Done()
    {
        const std::lock_guard lock(m_mutex);
        if (--m_inHand == 0 && m_items.empty())
            m_idle.notify_all();
    }

    /// Waits until no item is pending. The queue must have a worker.
    void WaitIdle()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_items.empty() && m_inHand == 0; });
    }

    /// Drops one queued item without freeing it; an item in a worker's hands stays there.
    void Remove(const Item* item)
    {
        const std::lock_guard lock(m_mutex);
        std::erase(m_items, item);
        if (m_items.empty() && m_inHand == 0)
            m_idle.notify_all();
    }

    /// Drops the queued items without freeing them.
    void Clear()
    {
        const std::lock_guard lock(m_mutex);
        m_items.clear();
        m_idle.notify_all();
    }

    /// Releases the worker from Pop(), after the items still queued.
    void Stop() { SetStopped(true); }
    /// Undoes Stop(), for a queue that outlives its worker.
    void Restart() { SetStopped(false); }

    size_t Size() const
    {
        const std::lock_guard lock(m_mutex);
        return m_items.size();
    }

    /// Queued items and those in a worker's hands.
    size_t Pending() const
    {
        const std::lock_guard lock(m_mutex);
        return m_items.size() + m_inHand;
    }

private:
    void SetStopped(bool stopped)
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = stopped;
        m_wakeWorker.notify_all();
    }

    const size_t m_capacity;
    const WhenFull m_whenFull;
    mutable std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::condition_variable m_idle;
    std::deque<Item*> m_items;
    size_t m_inHand = 0;
    bool m_stopped = false;
};
