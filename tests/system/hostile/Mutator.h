#pragma once

// Seeded mutations of valid packets, the framing around them and input between them. The same seed and pool give the
// same shots in the same order.

#include "tests/system/hostile/Shot.h"
#include "tools/standin/wire/Packet.h"

#include <cstdint>
#include <vector>

namespace hostile
{
/// What the mutator has made so far, by kind.
struct MutationCounts
{
    uint64_t bodies = 0;
    uint64_t heads = 0;
    uint64_t splits = 0;
    uint64_t joins = 0;
    uint64_t containers = 0;
    uint64_t inputs = 0;
};

class CMutator
{
public:
    CMutator(uint64_t seed, std::vector<standin::Packet> pool);

    Shot Next();
    const MutationCounts& Counts() const { return m_counts; }

    /// A valid packet cut to `bodyLength` bytes of body, its head saying so.
    static Shot Cut(const standin::Packet& packet, size_t bodyLength);

private:
    uint64_t Random();
    size_t Below(size_t bound);
    bool Chance(size_t inThousand) { return Below(1000) < inThousand; }

    const standin::Packet& Pick() { return m_pool[Below(m_pool.size())]; }
    /// One to three changes to the body or the head's values.
    standin::Packet MutatedPacket(std::string& what);
    void MutateBody(Bytes& body, std::string& what);
    /// Changes to the encoded head: its flags, key, length, command or any bit.
    void MutateHead(Bytes& wire, std::string& what);
    Bytes Encoded(const standin::Packet& packet, std::string& what);
    InputEvent RandomInput(std::string& what);

    uint64_t m_state;
    std::vector<standin::Packet> m_pool;
    MutationCounts m_counts;
};
} // namespace hostile
