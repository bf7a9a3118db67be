/*
 * Wraps registry keys in an owner that closes them and moves values in and out as bytes. The typed
 * reads go through ReadBytes and the typed writes through WriteBytes, so the size limit and the
 * checks for a null key need no repeating. Opening a key, and writing or deleting through an open
 * one, record their status as the last error.
 */
#include "common/platform/Registry.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
bool Succeeded(LSTATUS status)
{
    // Registry functions return their error code and do not promise to set the last error, so it
    // is set here for GetLastError.
    SetLastError(status);
    return status == ERROR_SUCCESS;
}
} // namespace

CRegistryKey::CRegistryKey(CRegistryKey&& other) noexcept : m_key(std::exchange(other.m_key, nullptr)) {}

CRegistryKey& CRegistryKey::operator=(CRegistryKey&& other) noexcept
{
    // The swap hands the key held before to `other`, whose destructor closes it.
    std::swap(m_key, other.m_key);
    return *this;
}

CRegistryKey::~CRegistryKey()
{
    if (m_key)
        RegCloseKey(m_key);
}

CRegistryKey CRegistryKey::Open(HKEY root, const std::string& path, Access access)
{
    HKEY key = nullptr;
    const REGSAM rights = access == Access::Full ? KEY_ALL_ACCESS : KEY_READ;
    return CRegistryKey(Succeeded(RegOpenKeyExA(root, path.c_str(), 0, rights, &key)) ? key : nullptr);
}

CRegistryKey CRegistryKey::Create(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    CRegistryKey result = status == ERROR_SUCCESS ? CRegistryKey(key) : Open(root, path, Access::Read);
    // Open may have overwritten the last error, so the status of the creation is put back: a
    // caller that got a key only for reading can still see why.
    SetLastError(status);
    return result;
}

std::optional<Bytes> CRegistryKey::ReadBytes(const char* name, size_t maxSize) const
{
    // Without a buffer the query would only report the size, and succeed for a value of any length.
    Bytes bytes(maxSize + 1);
    // The limit passed is `maxSize`, not the buffer's size, so a longer value fails with
    // ERROR_MORE_DATA. The spare byte keeps the buffer there when `maxSize` is 0.
    auto size = static_cast<DWORD>(maxSize);
    if (!m_key || RegQueryValueExA(m_key, name, nullptr, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::optional<uint32_t> CRegistryKey::ReadDword(const char* name) const
{
    uint32_t value = 0;
    const auto bytes = ReadBytes(name, sizeof value);
    if (!bytes || bytes->size() != sizeof value)
        return std::nullopt;
    std::memcpy(&value, bytes->data(), sizeof value);
    return value;
}

std::optional<std::string> CRegistryKey::ReadString(const char* name, size_t maxSize) const
{
    const auto bytes = ReadBytes(name, maxSize);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), std::ranges::find(*bytes, 0));
}

bool CRegistryKey::ReadRecord(const char* name, std::span<std::byte> record) const
{
    auto bytes = ReadBytes(name, record.size());
    if (!bytes)
        return false;
    // For a 64-byte record, 12 stored bytes grow to 64 with 52 zeros. ReadBytes has already
    // refused anything longer, so nothing is cut off.
    bytes->resize(record.size());
    const auto stored = std::as_bytes(std::span(*bytes));
    std::copy(stored.begin(), stored.end(), record.begin());
    return true;
}

bool CRegistryKey::WriteBytes(const char* name, std::span<const std::byte> bytes, DWORD type) const
{
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    return m_key && Succeeded(RegSetValueExA(m_key, name, 0, type, data, static_cast<DWORD>(bytes.size())));
}

bool CRegistryKey::WriteDword(const char* name, uint32_t value) const
{
    return WriteBytes(name, std::as_bytes(std::span(&value, 1)), REG_DWORD);
}

bool CRegistryKey::WriteString(const char* name, const std::string& text) const
{
    // The stored size of a REG_SZ value includes the terminator: "abc" is written as 4 bytes.
    return WriteBytes(name, std::as_bytes(std::span(text.c_str(), text.size() + 1)), REG_SZ);
}

bool CRegistryKey::DeleteValue(const char* name) const
{
    return m_key && Succeeded(RegDeleteValueA(m_key, name));
}

std::vector<std::string> CRegistryKey::SubkeyNames() const
{
    std::vector<std::string> names;
    char name[MAX_PATH];
    // The count of names so far is the index of the next subkey. The first failure, normally the
    // end of the list, stops the loop.
    while (m_key && RegEnumKeyA(m_key, static_cast<DWORD>(names.size()), name, sizeof name) == ERROR_SUCCESS)
        names.emplace_back(name);
    return names;
}

CRegistryKey OpenClientKey(CRegistryKey::Access access)
{
    return CRegistryKey::Open(HKEY_LOCAL_MACHINE, kClientKeyPath, access);
}

CRegistryKey CreateClientKey()
{
    return CRegistryKey::Create(HKEY_LOCAL_MACHINE, kClientKeyPath);
}
