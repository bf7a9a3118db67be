/*
 * Computes the SHA-256 of a whole buffer in one call. SHA256Digest feeds the data to a
 * CBlockFeeder, which hands each full block to DigestBlock; that expands it with MakeSchedule and
 * mixes the 64 words into the running state. Words are read and written high byte first by
 * shifting, so the result does not depend on the machine's byte order.
 */
#include "common/base/digest/Sha256.h"

#include "common/base/digest/BlockFeeder.h"

namespace
{
using State = std::array<uint32_t, 8>;
using Schedule = std::array<uint32_t, 64>;

// From FIPS 180-2.
constexpr State kInitialState = {
    0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A, 0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19,
};
constexpr Schedule kRoundConstants = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2,
};

Schedule MakeSchedule(const CBlockFeeder::Block& block)
{
    Schedule words{};
    // Four shifts fill each word, its first byte ending on top: 61 62 63 80 becomes 0x61626380.
    for (size_t i = 0; i < block.size(); ++i)
        words[i / 4] = words[i / 4] << 8 | block[i];
    for (size_t i = block.size() / 4; i < words.size(); ++i)
    {
        const uint32_t early = words[i - 15];
        const uint32_t late = words[i - 2];
        // The last term of each group is a plain shift, not a rotation, and `>>` binds tighter
        // than `^`. The sums wrap at 32 bits, as the algorithm needs.
        words[i] = words[i - 16] + (std::rotr(early, 7) ^ std::rotr(early, 18) ^ early >> 3) + words[i - 7] +
                   (std::rotr(late, 17) ^ std::rotr(late, 19) ^ late >> 10);
    }
    return words;
}

void DigestBlock(State& total, const CBlockFeeder::Block& block)
{
    const Schedule words = MakeSchedule(block);
    State state = total;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const auto [a, b, c, d, e, f, g, h] = state;
        const uint32_t choice = (e & f) ^ (~e & g);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t first =
            h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + choice + kRoundConstants[i] + words[i];
        const uint32_t second = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + majority;
        // `first` enters twice, in the new a and in the new e; the other six values move along one
        // place.
        state = {first + second, a, b, c, d + first, e, f, g};
    }
    for (size_t i = 0; i < state.size(); ++i)
        total[i] += state[i];
}
} // namespace

Sha256Hash SHA256Digest(ByteView data)
{
    State state = kInitialState;
    const auto digestBlock = [&](const CBlockFeeder::Block& block) { DigestBlock(state, block); };
    CBlockFeeder feeder;
    feeder.Add(data, digestBlock);
    // Finish adds the padding and the length, so it must come after all the data and before the
    // state is read. It digests at least one block, even for empty data.
    feeder.Finish(std::endian::big, digestBlock);

    Sha256Hash hash;
    // Byte 5 comes from word 1, shifted right by 24 - 8 * 1 = 16.
    for (size_t i = 0; i < hash.size(); ++i)
        hash[i] = static_cast<uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
    return hash;
}
