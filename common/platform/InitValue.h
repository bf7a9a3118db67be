#pragma once

#include <cstdint>

class CRegistryKey;

/// The display choice, which the options program stores as the binary registry value "InitValue".
/// The members are the stored 32-bit words in order.
struct CInitValue
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;

    /// Indexes into the adapter table. They may be out of range: resolve them with AdapterTable::Select.
    int32_t adapter = 0;
    int32_t device = 0;
    int32_t mode = 0;

    int32_t reserved[10] = {};

    /// A short value is padded with zeros. False, with nothing changed, when the value is missing or too long.
    bool Read(const CRegistryKey& key);
    bool Write(const CRegistryKey& key) const;

    bool operator==(const CInitValue&) const = default;
};
