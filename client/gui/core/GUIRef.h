#pragma once

// GUI objects point at each other without owning each other, and are destroyed in any order, even by their own
// callbacks. So they hold each other through references that turn null when the target dies.

#include <algorithm>
#include <memory>
#include <vector>

/// The base of whatever a GUIRef can point to.
class CGUITracked
{
public:
    CGUITracked() = default;
    CGUITracked(const CGUITracked&) = delete;
    CGUITracked& operator=(const CGUITracked&) = delete;

    std::weak_ptr<const void> Lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
};

template <typename T>
class GUIRef
{
public:
    GUIRef() = default;
    GUIRef(T* target) : m_target(target)
    {
        if (target)
            m_lifetime = target->Lifetime();
    }

    T* Get() const { return m_lifetime.expired() ? nullptr : m_target; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    T* m_target = nullptr;
    std::weak_ptr<const void> m_lifetime;
};

/// An ordered list of borrowed objects, from which a destroyed one drops out by itself.
template <typename T>
class GUIRefList
{
public:
    void Add(T* item) { Insert(Count(), item); }

    /// `index` counts living entries.
    void Insert(size_t index, T* item)
    {
        std::erase_if(m_items, [](const GUIRef<T>& entry) { return !entry.Get(); });
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }

    bool RemoveFirst(const T* item) { return Forget(m_items.begin(), m_items.end(), item); }
    bool RemoveLast(const T* item) { return Forget(m_items.rbegin(), m_items.rend(), item); }

    size_t Count() const
    {
        return static_cast<size_t>(std::ranges::count_if(m_items, [](const GUIRef<T>& entry) { return entry.Get(); }));
    }

    /// Slots hold null where an entry was removed or destroyed. Only an insertion renumbers them.
    size_t SlotCount() const { return m_items.size(); }
    T* Slot(size_t index) const { return index < m_items.size() ? m_items[index].Get() : nullptr; }

    /// `test` must leave the list alone.
    template <typename Test>
    T* Find(Test test) const
    {
        for (T* item : m_items)
        {
            if (item && test(*item))
                return item;
        }
        return nullptr;
    }

    /// `visit` may add, remove and destroy entries, and may destroy `owner`, the holder of this list.
    template <typename Visit>
    void ForEach(const CGUITracked& owner, Visit visit) const
    {
        const auto lifetime = owner.Lifetime();
        for (size_t index = 0; !lifetime.expired() && index < m_items.size(); ++index)
        {
            if (T* item = m_items[index])
                visit(*item);
        }
    }

private:
    template <typename Iterator>
    static bool Forget(Iterator first, Iterator last, const T* item)
    {
        const auto found = std::find_if(first, last, [item](const GUIRef<T>& entry) { return entry.Get() == item; });
        if (!item || found == last)
            return false;
        *found = {};
        return true;
    }

    std::vector<GUIRef<T>> m_items;
};
