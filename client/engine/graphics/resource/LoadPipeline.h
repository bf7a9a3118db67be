#pragma once

#include "client/engine/graphics/resource/LockedQueue.h"
#include "client/engine/graphics/resource/ThreadQueue.h"
#include "common/base/ThreadScratch.h"

#include <algorithm>
#include <thread>

/// The machinery of both loaders: one thread reads whole files, a second parses them, and the main thread completes
/// what is parsed. `Item` is a kind of CLoadItem.
///
/// An item is in one place at a time, and only whoever holds it touches it. The member functions, and pushing into the
/// read queue, belong to the main thread.
template <class Item>
class CLoadPipeline
{
public:
    static constexpr int kMaxParseAttempts = 4;

    CLoadPipeline(ThreadQueue<Item>& readQueue, size_t loadQueueCapacity, WhenFull whenFull)
        : m_readQueue(readQueue), m_loadQueue(loadQueueCapacity, whenFull)
    {
    }

    ~CLoadPipeline()
    {
        if (!IsRunning())
            return;

        m_readQueue.Stop();
        m_readThread.join();
        m_readQueue.Restart();
        m_loadQueue.Stop();
        m_loadThread.join();
    }

    void Start()
    {
        if (IsRunning())
            return;

        m_readThread = std::thread([this] { ReadThread(); });
        m_loadThread = std::thread([this] { LoadThread(); });
    }

    bool IsRunning() const { return m_readThread.joinable(); }

    /// Items that the workers still have to deal with; one that is just changing hands may count twice.
    size_t Pending() const
    {
        // In the order in which items travel, so that none slips through between the two counts.
        const size_t unread = m_readQueue.Pending();
        return unread + m_loadQueue.Pending();
    }

    /// Returns when every item pushed so far has been parsed or given up.
    void WaitIdle()
    {
        if (!IsRunning())
            return;

        m_readQueue.WaitIdle();
        m_loadQueue.WaitIdle();
    }

    /// Completes at most `limit` of the items that are parsed by now.
    void FinishLoaded(size_t limit)
    {
        Item* item = nullptr;
        for (size_t left = std::min(limit, m_done.Size()); left > 0 && m_done.Pop(item); --left)
            item->Complete();
    }

    /// Loads everything to its end, also what completing an item asks for in turn. Without workers the queued items
    /// are dropped instead. Either way the pipeline refers to no item afterwards.
    void Drain()
    {
        if (!IsRunning())
            return m_readQueue.Clear();

        for (WaitIdle(); m_done.Size() > 0; WaitIdle())
            FinishLoaded(m_done.Size());
    }

private:
    // Each thread holds its scratch, so that what it took dies before the thread ends.
    void ReadThread()
    {
        const CThreadScratch scratch;
        for (Item* item = nullptr; m_readQueue.Pop(item); m_readQueue.Done())
        {
            if (item && (!item->ReadFile() || !m_loadQueue.Push(item)))
                item->GiveUp();
        }
    }

    void LoadThread()
    {
        const CThreadScratch scratch;
        for (Item* item = nullptr; m_loadQueue.Pop(item); m_loadQueue.Done())
        {
            if (item->Parse())
                m_done.Push(item);
            else if (item->CountFailure() >= kMaxParseAttempts || !m_loadQueue.Push(item))
                item->GiveUp();
        }
    }

    ThreadQueue<Item>& m_readQueue;
    ThreadQueue<Item> m_loadQueue;
    CLockedQueue<Item> m_done;
    std::thread m_readThread;
    std::thread m_loadThread;
};
