#pragma once

#include "common/base/Container.h"

#include <algorithm>
#include <type_traits>

/// The fixed-size records of one data file, in file order. They are used where they were unpacked, without a copy.
template <class Record>
class CRecordTable
{
    static_assert(std::is_aggregate_v<Record> && std::is_trivially_copyable_v<Record>);

public:
    /// Replaces the records; there are none after a failure. A partial record at the end is dropped.
    bool Load(std::string_view path, KeyRow row)
    {
        Clear();
        std::optional<Bytes> contents = LoadContainer(path, row);
        if (contents)
            m_contents = std::move(*contents);
        return contents.has_value();
    }

    void Assign(Bytes contents) { m_contents = std::move(contents); }
    void Clear() { m_contents = Bytes(); }

    std::span<Record> Records() { return {reinterpret_cast<Record*>(m_contents.data()), Count()}; }
    std::span<const Record> Records() const { return {reinterpret_cast<const Record*>(m_contents.data()), Count()}; }

    /// The first record with this key, or null. The file must be sorted by key.
    const Record* Find(uint32_t key) const
    {
        const std::span<const Record> records = Records();
        const auto found = std::partition_point(records.begin(), records.end(),
                                                [key](const Record& record) { return record.Key() < key; });
        return found != records.end() && found->Key() == key ? &*found : nullptr;
    }

private:
    size_t Count() const { return m_contents.size() / sizeof(Record); }

    Bytes m_contents;
};
