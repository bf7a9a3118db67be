#pragma once

#include <vector>

/// The base of the rows of lists and the items of combo boxes. The class that makes them owns them.
class CGUIItem
{
public:
    virtual ~CGUIItem() = default;
};

/// Borrowed items, under indexes that may be out of range.
class CGUIItemArray
{
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    CGUIItem* Get(int index) const { return Has(index) ? m_items[static_cast<size_t>(index)] : nullptr; }
    void Add(CGUIItem* item) { m_items.push_back(item); }
    void Clear() { m_items.clear(); }

    void Remove(int index)
    {
        if (Has(index))
            m_items.erase(m_items.begin() + index);
    }

private:
    std::vector<CGUIItem*> m_items;
};
