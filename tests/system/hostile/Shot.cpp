/*
 * Writes a shot's heading, then its plain packets as unspaced hex, one line each; without packets
 * only the heading remains.
 */
#include "tests/system/hostile/Shot.h"

namespace hostile
{
std::string Describe(uint64_t number, const Shot& shot)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "shot " + std::to_string(number) + ": " + shot.what + "\n";
    for (const Bytes& packet : shot.plain)
    {
        text += "  ";
        for (const uint8_t byte : packet)
        {
            // High four bits first, so 0x3A becomes "3A" and 0x05 keeps its zero.
            text += kDigits[byte >> 4];
            text += kDigits[byte & 15];
        }
        text += "\n";
    }
    return text;
}
} // namespace hostile
