#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

/// Memory that one thread reuses from call to call, such as the buffers of the loads: one value-initialised object of
/// each type, made on first use.
///
/// A thread that ends frees its scratch by holding a CThreadScratch on its stack for as long as it runs, from the first
/// line of its thread function: the objects that the thread takes meanwhile belong to that holder and die with it,
/// while the thread still runs. Nothing with a destructor is kept in `thread_local` storage itself, since on Windows
/// that storage can be freed, as the thread ends, before the destructors of what lives in it have run.
///
/// A thread without a holder (the main thread, a test's thread) keeps its scratch until the process ends. So a thread
/// that ends must hold one if it takes any scratch, or its scratch is lost.
///
/// The type is the key: callers that must not share an object take types of their own. Holders nest: an inner holder
/// serves its thread until it ends, and then the one outside it again.
class CThreadScratch
{
public:
    CThreadScratch();
    ~CThreadScratch();
    CThreadScratch(const CThreadScratch&) = delete;
    CThreadScratch& operator=(const CThreadScratch&) = delete;

    /// This thread's T. Each call looks up the thread's scratch, so a function takes it once and keeps the reference.
    template <typename T>
    static T& Get()
    {
        return Current().Take<T>();
    }

private:
    class CObjects
    {
    public:
        template <typename T>
        T& Take()
        {
            const size_t index = IndexOf<T>();
            if (index >= m_held.size())
                m_held.resize(index + 1);
            std::unique_ptr<CHeld>& held = m_held[index];
            if (!held)
                held = std::make_unique<CHeldObject<T>>();
            return static_cast<CHeldObject<T>&>(*held).object;
        }

    private:
        struct CHeld
        {
            virtual ~CHeld() = default;
        };

        template <typename T>
        struct CHeldObject final : CHeld
        {
            T object{};
        };

        std::vector<std::unique_ptr<CHeld>> m_held; ///< By the index of the type.
    };

    /// One index for each type that is taken, the same on every thread.
    template <typename T>
    static size_t IndexOf()
    {
        static const size_t index = s_typeCount.fetch_add(1, std::memory_order_relaxed);
        return index;
    }

    /// The objects that serve this thread now; null until it takes its first scratch or holds a CThreadScratch.
    static CObjects*& Installed();
    static CObjects& Current();

    static inline std::atomic<size_t> s_typeCount{0};

    CObjects m_objects;
    CObjects* m_outer;
};
