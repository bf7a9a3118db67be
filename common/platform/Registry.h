#pragma once

#include "common/base/Bytes.h"
#include "common/platform/Win32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// An open registry key. One that could not be opened is false, and every read and write through it fails, so callers
/// that have a default need no test of their own. After a failure to open or to write, GetLastError tells why.
class CRegistryKey
{
public:
    enum class Access
    {
        Read,
        Full,
    };

    CRegistryKey() = default;
    CRegistryKey(CRegistryKey&& other) noexcept;
    CRegistryKey& operator=(CRegistryKey&& other) noexcept;
    ~CRegistryKey();

    static CRegistryKey Open(HKEY root, const std::string& path, Access access = Access::Read);

    /// Opens the key, making it when it is missing. A user without the right to write still gets it for reading.
    static CRegistryKey Create(HKEY root, const std::string& path);

    explicit operator bool() const { return m_key != nullptr; }

    /// The bytes of a value of any type. Nothing when it is missing or longer than `maxSize`.
    std::optional<Bytes> ReadBytes(const char* name, size_t maxSize) const;

    /// A value of any type that is exactly four bytes long.
    std::optional<uint32_t> ReadDword(const char* name) const;

    /// The text up to its terminator, if it has one. `maxSize` limits the stored bytes.
    std::optional<std::string> ReadString(const char* name, size_t maxSize = MAX_PATH) const;

    /// Overwrites a record of 32-bit words with the stored value, padded with zeros. Fails as ReadBytes does.
    bool ReadRecord(const char* name, std::span<std::byte> record) const;

    bool WriteBytes(const char* name, std::span<const std::byte> bytes, DWORD type = REG_BINARY) const;
    bool WriteDword(const char* name, uint32_t value) const;
    bool WriteString(const char* name, const std::string& text) const;
    bool DeleteValue(const char* name) const;

    std::vector<std::string> SubkeyNames() const;

private:
    explicit CRegistryKey(HKEY key) : m_key(key) {}

    HKEY m_key = nullptr;
};

/// The key under HKEY_LOCAL_MACHINE that the game, the launcher and the options program share.
/// 32-bit and 64-bit builds see different views of it.
inline constexpr char kClientKeyPath[] = "Software\\QEL\\RE-Dadezo";

CRegistryKey OpenClientKey(CRegistryKey::Access access = CRegistryKey::Access::Read);
CRegistryKey CreateClientKey();
