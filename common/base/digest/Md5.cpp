/*
 * Digests a message with MD5's rounds, taking two of the 64 step constants from kInstallation.
 * MD5Init fills a context, MD5Update passes each full block through the context's feeder to
 * DigestBlock, and MD5Final pads the message, copies the state out and zeroes the context. A
 * zeroed context has no start state or constants, so each message must begin with MD5Init.
 */
#include "common/base/digest/Md5.h"

#include "common/base/Installation.h"

namespace
{
constexpr size_t kStepsPerRound = 16;
// Indices into the constants count from 0: these are 16 + 5 = 21 and 2 * 16 + 11 = 43.
constexpr size_t kRound2Step6 = kStepsPerRound + 5;
constexpr size_t kRound3Step12 = 2 * kStepsPerRound + 11;

/// From RFC 1321.
constexpr std::array<uint32_t, 64> kStandardConstants = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

struct Round
{
    uint32_t (*mix)(uint32_t b, uint32_t c, uint32_t d);
    size_t firstWord;
    size_t wordStride;
    int shifts[4];
};

// `step` runs from 0 to 63 without restarting in each round. Step 17, the second of round 2, takes
// word (1 + 17 * 5) % 16 = 6.
constexpr Round kRounds[] = {
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
};

void DigestBlock(Md5Context& context, const CBlockFeeder::Block& block)
{
    // MD5 reads its words little-endian, so this cast, like the one in MD5Final, relies on a
    // little-endian machine.
    const auto words = std::bit_cast<std::array<uint32_t, 16>>(block);
    std::array<uint32_t, 4> state = context.state;
    for (size_t step = 0; step < context.stepConstants.size(); ++step)
    {
        const Round& round = kRounds[step / kStepsPerRound];
        const auto [a, b, c, d] = state;
        const uint32_t word = words[(round.firstWord + step * round.wordStride) % words.size()];
        const uint32_t sum = a + round.mix(b, c, d) + word + context.stepConstants[step];
        // Only b gets a new value; the others move along one place, so four steps replace the
        // whole state.
        state = {d, b + std::rotl(sum, round.shifts[step % 4]), b, c};
    }
    // Adding to the state from before the block chains the blocks together, so they must come in
    // message order.
    for (size_t i = 0; i < state.size(); ++i)
        context.state[i] += state[i];
}
} // namespace

Md5Context MD5Init()
{
    Md5Context context{.state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}, .stepConstants = kStandardConstants};
    context.stepConstants[kRound2Step6] = kInstallation.md5Round2Step6;
    context.stepConstants[kRound3Step12] = kInstallation.md5Round3Step12;
    return context;
}

void MD5Update(Md5Context& context, ByteView data)
{
    context.feeder.Add(data, [&](const CBlockFeeder::Block& block) { DigestBlock(context, block); });
}

Md5Hash MD5Final(Md5Context& context)
{
    context.feeder.Finish(std::endian::little, [&](const CBlockFeeder::Block& block) { DigestBlock(context, block); });
    const auto hash = std::bit_cast<Md5Hash>(context.state);
    context = {};
    return hash;
}

Md5Hash MD5Digest(ByteView data)
{
    Md5Context context = MD5Init();
    MD5Update(context, data);
    return MD5Final(context);
}
