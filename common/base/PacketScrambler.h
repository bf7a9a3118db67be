#pragma once

#include "common/base/Bytes.h"

#include <array>
#include <mutex>

/// Names one row of the installation's key table: group 0 to 4, row 0 to 9.
struct KeyRow
{
    uint8_t group = 0;
    uint8_t row = 0;
};

constexpr KeyRow kPacketHeaderRow{0, 0};

constexpr uint8_t kClientKeyGroup = 2;
constexpr uint8_t kLauncherKeyGroup = 1;

/// The body cipher, which is its own inverse. `key` is 0x00GGXXYY: a group and two of its rows. A key that names no
/// such rows is refused, and the data is then left as it was.
bool ScrambleBody(MutableByteView data, uint32_t key);

/// The cipher of packets and data tables, and the series of keys for outgoing packets. Safe from any thread.
class CPacketScrambler
{
public:
    /// The program's one series, seeded from the time of day.
    static CPacketScrambler& Instance();

    explicit CPacketScrambler(uint32_t seed);

    uint32_t NextKey(uint8_t group = kClientKeyGroup);

    static bool UnscrambleBody(MutableByteView data, uint32_t key) { return ScrambleBody(data, key); }
    /// The header cipher, which data tables use as well. Throws for a row that the table does not have.
    static void ScrambleHeader(MutableByteView data, KeyRow row = kPacketHeaderRow);
    static void UnscrambleHeader(MutableByteView data, KeyRow row = kPacketHeaderRow);

private:
    static constexpr size_t kDigitCount = 100;

    std::array<uint8_t, kDigitCount> m_digits{};
    std::mutex m_cursorMutex;
    size_t m_cursor = 0;
};
