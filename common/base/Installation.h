#pragma once

#include <array>
#include <cstdint>
#include <string_view>

constexpr size_t kKeyGroupCount = 5;
constexpr size_t kKeyRowsPerGroup = 10;
constexpr size_t kKeyRowSize = 40;

using KeyTableRow = std::array<uint8_t, kKeyRowSize>;
using KeyTable = std::array<std::array<KeyTableRow, kKeyRowsPerGroup>, kKeyGroupCount>;

/// What one operator's programs, servers and data files must agree on. The values come from the file that the CMake
/// variable GAME_INSTALLATION names, by default cmake/SampleInstallation.inl.
struct Installation
{
    /// Scrambles packets and data tables: `keyTable[group][row]`, exactly as the cipher uses it.
    KeyTable keyTable;
    /// Combined with every byte of a text key before that key is used.
    uint8_t textKeyMask;
    /// The 8-character key of the character library's text files.
    std::string_view textKey;
    /// The two step constants in which the password digest departs from MD5.
    uint32_t md5Round2Step6;
    uint32_t md5Round3Step12;
    /// Combined with every whole word of a compiled script.
    uint32_t scriptKey;
    /// The key of scrambled zone files.
    std::array<uint8_t, 3> zoneKey;

    /// The login server that the launcher asks when the registry names none.
    std::string_view loginHost;
    /// Where one of these is empty, nothing is opened.
    std::string_view webSiteUrl;
    std::string_view newAccountUrl;
    std::string_view changePasswordUrl;
};

extern const Installation kInstallation;
