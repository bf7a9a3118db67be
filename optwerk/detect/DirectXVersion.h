#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct DirectXVersion
{
    uint32_t major = 0;
    uint32_t minor = 0;
    char letter = ' ';

    /// Orders versions: 8.0a is 0x80001 and 8.1 is 0x80100.
    uint32_t Packed() const;
};

/// As in "8.1" or "9.0c".
std::string GetDirectXVersionText(const DirectXVersion& version);

/// Asks the diagnostics provider, and failing that looks at the system's files. 0.0 when neither tells.
DirectXVersion DetectDirectXVersion();

/// The four parts of a file's version, most significant first.
using FileVersion = std::array<uint16_t, 4>;
using FileVersionLookup = std::function<std::optional<FileVersion>(const char* systemFile)>;

DirectXVersion GetDirectXVersionFromFiles(const FileVersionLookup& versionOf);
