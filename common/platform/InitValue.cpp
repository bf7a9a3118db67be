/*
 * Stores and loads the display choice as its raw 64 bytes, sixteen 32-bit words, so the struct's
 * layout is the registry format.
 */
#include "common/platform/InitValue.h"

#include "common/platform/Registry.h"

namespace
{
constexpr char kValueName[] = "InitValue";
static_assert(sizeof(CInitValue) == 64);
} // namespace

bool CInitValue::Read(const CRegistryKey& key)
{
    return key.ReadRecord(kValueName, std::as_writable_bytes(std::span(this, 1)));
}

bool CInitValue::Write(const CRegistryKey& key) const
{
    return key.WriteBytes(kValueName, std::as_bytes(std::span(this, 1)));
}
