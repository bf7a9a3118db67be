/*
 * Turns a pool of valid packets into a seeded series of shots, each of them an input event, a
 * container, several joined packets or one packet, whole or split. Next chooses the kind,
 * MutatedPacket alters a copy from the pool and Encoded puts it on the wire; the encoded head and
 * the splits are dealt with only after that. The plain copy for the report is stored before
 * encoding, and the text of the shot grows with each change. The choices draw from one generator
 * state, so an added, dropped or reordered draw changes what follows for the same seed.
 */
#include "tests/system/hostile/Mutator.h"

#include "common/net/framing/PacketHeader.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace hostile
{
namespace
{
// The limits of a byte, read as unsigned and as signed: 0 and 255, 127 and -128.
constexpr std::array<uint8_t, 4> kEdgeBytes = {0x00, 0xFF, 0x7F, 0x80};
// The same limits for 16 and 32 bits. MutateBody writes them two or four bytes wide, so 0x80000000
// in two bytes is just 00 00.
constexpr std::array<uint32_t, 7> kEdgeWords = {0, 0xFFFF, 0x7FFF, 0x8000, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF};
/// The keys of the world and its windows, the chat line and the hotkeys.
constexpr std::string_view kLetterKeys = "IKUTYGHMVWASDQERCPN1234567890";
constexpr std::array<uint8_t, 9> kOtherKeys = {VK_F11,   VK_F12, VK_RETURN, VK_ESCAPE, VK_TAB,
                                               VK_SPACE, VK_F1,  VK_F2,     VK_DELETE};
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
/// Head changes that break the framing end the link, and with it the client's stay in the world.
constexpr size_t kHeadsInThousand = 1;
// Rates for Chance. Next tries input, container and join in this order, and each rate applies to
// the shots that the earlier ones left: joins come to 0.97 * 0.96 * 0.06, about 56 in a thousand.
// Splits are drawn only for shots of a single packet.
constexpr size_t kInputsInThousand = 30;
constexpr size_t kSplitsInThousand = 60;
constexpr size_t kJoinsInThousand = 60;
constexpr size_t kContainersInThousand = 40;
constexpr size_t kCompressedInThousand = 150;

std::string Number(uint64_t value)
{
    return std::to_string(value);
}

/// The seed is mixed first: the generator's states of neighbouring seeds would otherwise lie one step apart, and
/// their runs would be the same run shifted by one number.
uint64_t Mix(uint64_t value)
{
    // Each step can be undone, the shift with xor as well as the multiplication by an odd number,
    // so different seeds give different states.
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}
} // namespace

CMutator::CMutator(uint64_t seed, std::vector<standin::Packet> pool)
    : m_state(Mix(seed + 0x9E3779B97F4A7C15ull)), m_pool(std::move(pool))
{
    // Pick would otherwise read index 0 of an empty pool, since Below gives 0 for a bound of 0.
    if (m_pool.empty())
        throw std::invalid_argument("no packets to mutate");
}

uint64_t CMutator::Random()
{
    // splitmix64: the same numbers on every compiler, which the standard's distributions do not promise.
    return Mix(m_state += 0x9E3779B97F4A7C15ull);
}

// Gives 0 to bound - 1. A bound of 0 gives 0 without a draw, which is no valid index into an empty
// body, so callers must test for that themselves.
size_t CMutator::Below(size_t bound)
{
    return bound == 0 ? 0 : static_cast<size_t>(Random() % bound);
}

Shot CMutator::Cut(const standin::Packet& packet, size_t bodyLength)
{
    standin::Packet cut = packet;
    // A length past the end leaves the body whole, while the text gives the length asked for: a
    // body of 10 cut to 12 keeps 10 bytes and is reported as 12.
    cut.body.resize(std::min(bodyLength, cut.body.size()));
    Shot shot;
    shot.what = "command " + Number(static_cast<int>(packet.command)) + " cut to " + Number(bodyLength);
    shot.pieces.push_back(standin::Encode(cut));
    Bytes plain(kPacketHeaderSize);
    InitPacketHeader(plain, static_cast<uint16_t>(kPacketHeaderSize + cut.body.size()),
                     static_cast<uint8_t>(cut.command), cut.secondValue, cut.error);
    plain.insert(plain.end(), cut.body.begin(), cut.body.end());
    shot.plain.push_back(std::move(plain));
    return shot;
}

// Makes one of eight equally likely changes in place; the body may be empty. Only case 5 can make
// it longer, so callers apply the size limit afterwards.
void CMutator::MutateBody(Bytes& body, std::string& what)
{
    const auto offset = [&] { return Below(body.size()); };
    switch (Below(8))
    {
    case 0: {
        const size_t flips = 1 + Below(8);
        // The right side is evaluated first, so the bit is drawn before the offset. Two flips may
        // hit the same bit and cancel out.
        for (size_t flip = 0; flip < flips && !body.empty(); ++flip)
            body[offset()] ^= static_cast<uint8_t>(1u << Below(8));
        what += " bits";
        break;
    }
    case 1: {
        const size_t sets = 1 + Below(4);
        for (size_t set = 0; set < sets && !body.empty(); ++set)
            body[offset()] = kEdgeBytes[Below(kEdgeBytes.size())];
        what += " bytes";
        break;
    }
    case 2: {
        const uint32_t value = kEdgeWords[Below(kEdgeWords.size())];
        const size_t width = Chance(500) ? 2 : 4;
        // Lowest byte first: 0x7FFF over four bytes becomes FF 7F 00 00. What would pass the end
        // of the body is dropped.
        for (size_t at = offset(), byte = 0; byte < width && at + byte < body.size(); ++byte)
            body[at + byte] = static_cast<uint8_t>(value >> 8 * byte);
        what += " word";
        break;
    }
    case 3: {
        // A count or length grown: a small byte made large, or larger by one.
        for (size_t tries = 0; tries < 16 && !body.empty(); ++tries)
        {
            // Only bytes from 1 to 64 are taken for a count. The limit of 16 draws ends the search
            // in a body that has none.
            uint8_t& byte = body[offset()];
            if (byte == 0 || byte > 64)
                continue;
            constexpr std::array<int, 5> kGrowth = {1, 2, 16, 100, 255};
            // Held at 255, since a wrapped byte would turn 60 + 255 into 59, a smaller count.
            byte = static_cast<uint8_t>(std::min(255, byte + kGrowth[Below(kGrowth.size())]));
            break;
        }
        what += " count+";
        break;
    }
    case 4: {
        for (size_t tries = 0; tries < 16 && !body.empty(); ++tries)
        {
            uint8_t& byte = body[offset()];
            if (byte == 0 || byte > 64)
                continue;
            byte = static_cast<uint8_t>(Chance(500) ? 0 : byte - 1);
            break;
        }
        what += " count-";
        break;
    }
    case 5: {
        // One more than the size, so that the new bytes can also go behind the last one or into an
        // empty body.
        const size_t at = Below(body.size() + 1);
        const size_t length = 1 + Below(Chance(100) ? 2000 : 64);
        Bytes inserted(length);
        for (uint8_t& byte : inserted)
            byte = static_cast<uint8_t>(Chance(500) ? Random() : Below(4));
        body.insert(body.begin() + static_cast<ptrdiff_t>(at), inserted.begin(), inserted.end());
        what += " grown";
        break;
    }
    case 6: {
        if (Chance(500))
            body.resize(Below(body.size() + 1));
        else if (!body.empty())
        {
            const size_t at = offset();
            // Held to what is left from the offset on, so the erased range ends inside the body:
            // at offset 7 of 10 bytes it is 1 to 3 long.
            const size_t length = 1 + Below(std::min<size_t>(body.size() - at, 32));
            body.erase(body.begin() + static_cast<ptrdiff_t>(at), body.begin() + static_cast<ptrdiff_t>(at + length));
        }
        what += " cut";
        break;
    }
    default: {
        // A field of another packet, at the same place or anywhere.
        const Bytes& other = Pick().body;
        if (other.empty() || body.empty())
            break;
        const size_t width = size_t{1} << Below(5);
        const size_t from = Below(other.size());
        // Seven times in ten the bytes keep their offset. It may lie past the end of a shorter
        // body; then the loop copies nothing.
        size_t to = Chance(700) ? from : offset();
        for (size_t byte = 0; byte < width && from + byte < other.size() && to < body.size(); ++byte)
            body[to++] = other[from + byte];
        what += " swapped";
        break;
    }
    }
}

standin::Packet CMutator::MutatedPacket(std::string& what)
{
    // A copy, so the pool stays valid and changes do not add up from shot to shot.
    standin::Packet packet = Pick();
    what += "command " + Number(static_cast<int>(packet.command));
    const size_t changes = 1 + Below(3);
    for (size_t change = 0; change < changes; ++change)
    {
        // Nine of the twelve draws go to the body.
        switch (Below(12))
        {
        case 0:
            packet.error = static_cast<uint16_t>(Chance(500) ? Below(16) : Random());
            what += " error";
            break;
        case 1:
            packet.secondValue = static_cast<uint16_t>(Random());
            what += " value";
            break;
        case 2:
            packet.command = Pick().command;
            what += " as " + Number(static_cast<int>(packet.command));
            break;
        default:
            MutateBody(packet.body, what);
            break;
        }
    }
    // Three insertions can add up to 6000 bytes, so the limit is applied once, after the last
    // change.
    if (packet.body.size() > kMaxPacketBodySize)
        packet.body.resize(kMaxPacketBodySize);
    return packet;
}

void CMutator::MutateHead(Bytes& wire, std::string& what)
{
    std::optional<PacketHeader> header = ReadWireHeader(wire);
    // A head that cannot be read has no fields to change, so a raw bit of it is flipped. A quarter
    // of the readable heads go this way too.
    if (!header || Chance(250))
    {
        const size_t at = Below(kPacketHeaderSize);
        wire[at] ^= static_cast<uint8_t>(1u << Below(8));
        what += " head bit " + Number(at);
        return;
    }
    switch (Below(5))
    {
    case 0:
        // Only the flag turns; the body stays as it was encoded.
        header->lengthWord ^= kPacketCompressed;
        what += " head compressed";
        break;
    case 1:
        header->lengthWord ^= kPacketScrambled;
        what += " head scrambled";
        break;
    case 2:
        header->bodyKey = static_cast<uint32_t>(Random());
        what += " head key";
        break;
    case 3: {
        // From -16 to 16. The number of bytes sent stays the same, so unless the change comes to 0
        // the head no longer agrees with them.
        const int change = static_cast<int>(Below(33)) - 16;
        const int length = std::clamp(static_cast<int>(header->Length()) + change, 0, int{kPacketLengthMask});
        // The bits outside the length mask are kept: a length of 40 changed by -11 becomes 29
        // under the same flags.
        header->lengthWord = static_cast<uint16_t>((header->lengthWord & ~kPacketLengthMask) | length);
        what += " head length " + Number(static_cast<uint64_t>(length));
        break;
    }
    default:
        header->command = static_cast<uint8_t>(Random());
        what += " head command " + Number(header->command);
        break;
    }
    WriteWireHeader(wire, *header);
}

Bytes CMutator::Encoded(const standin::Packet& packet, std::string& what)
{
    const standin::Encoding encoding{.scramble = !Chance(100), .compress = Chance(kCompressedInThousand)};
    try
    {
        return standin::Encode(packet, encoding);
    }
    catch (const std::length_error&)
    {
        // The packet goes out in the default encoding instead, so the shot is not lost.
        what += " (sent plain)";
        return standin::Encode(packet);
    }
}

InputEvent CMutator::RandomInput(std::string& what)
{
    InputEvent input;
    input.x = static_cast<int>(Below(kWindowWidth));
    input.y = static_cast<int>(Below(kWindowHeight));
    switch (Below(6))
    {
    case 0:
    case 1:
        input.kind = InputEvent::Kind::Click;
        what = "click " + Number(input.x) + "," + Number(input.y);
        break;
    case 2:
        input.kind = InputEvent::Kind::RightClick;
        what = "right click " + Number(input.x) + "," + Number(input.y);
        break;
    case 3:
        input.kind = InputEvent::Kind::Drag;
        input.toX = static_cast<int>(Below(kWindowWidth));
        input.toY = static_cast<int>(Below(kWindowHeight));
        what = "drag " + Number(input.x) + "," + Number(input.y) + " to " + Number(input.toX) + "," + Number(input.toY);
        break;
    case 4: {
        input.kind = InputEvent::Kind::Text;
        const size_t length = 1 + Below(Chance(50) ? 120 : 12);
        for (size_t at = 0; at < length; ++at)
            input.text += static_cast<char>(Chance(900) ? 'a' + Below(26) : 1 + Below(255));
        what = "chat line of " + Number(length);
        break;
    }
    default:
        input.kind = InputEvent::Kind::Key;
        // One index over both lists: 0 to 28 are letters and digits, whose characters equal their
        // virtual key codes, and 29 is the first of the other keys, VK_F11.
        const size_t key = Below(kLetterKeys.size() + kOtherKeys.size());
        input.key =
            key < kLetterKeys.size() ? static_cast<uint8_t>(kLetterKeys[key]) : kOtherKeys[key - kLetterKeys.size()];
        what = "key " + Number(input.key);
        break;
    }
    return input;
}

Shot CMutator::Next()
{
    Shot shot;
    if (Chance(kInputsInThousand))
    {
        ++m_counts.inputs;
        shot.isInput = true;
        shot.input = RandomInput(shot.what);
        return shot;
    }

    const auto addPacket = [&](const standin::Packet& packet) {
        Bytes plain(kPacketHeaderSize);
        InitPacketHeader(plain, static_cast<uint16_t>(kPacketHeaderSize + packet.body.size()),
                         static_cast<uint8_t>(packet.command), packet.secondValue, packet.error);
        plain.insert(plain.end(), packet.body.begin(), packet.body.end());
        shot.plain.push_back(std::move(plain));
        return Encoded(packet, shot.what);
    };

    if (Chance(kContainersInThousand))
    {
        ++m_counts.containers;
        std::vector<standin::Packet> inner(2 + Below(4));
        shot.what = "container of";
        for (standin::Packet& packet : inner)
        {
            shot.what += " [";
            packet = MutatedPacket(shot.what);
            shot.what += "]";
            if (packet.command == Command::CharMove)
                packet.command = Command::CharMonsterMove;
        }
        standin::Packet container = standin::Container(inner);
        if (Chance(300))
            MutateBody(container.body, shot.what);
        // Up to five inner packets, or an insertion into the container, can pass the limit; the
        // cut may then fall inside an inner packet.
        container.body.resize(std::min(container.body.size(), kMaxPacketBodySize));
        shot.pieces.push_back(addPacket(container));
        return shot;
    }

    if (Chance(kJoinsInThousand))
    {
        ++m_counts.joins;
        // Two to six packets leave as one piece, each with its own plain copy.
        const size_t count = 2 + Below(5);
        shot.what = "joined";
        Bytes joined;
        for (size_t at = 0; at < count; ++at)
        {
            shot.what += " [";
            const Bytes wire = addPacket(MutatedPacket(shot.what));
            shot.what += "]";
            joined.insert(joined.end(), wire.begin(), wire.end());
        }
        shot.pieces.push_back(std::move(joined));
        return shot;
    }

    // Counts shots of one packet; packets inside containers and joins are not in it.
    ++m_counts.bodies;
    Bytes wire = addPacket(MutatedPacket(shot.what));
    if (Chance(kHeadsInThousand))
    {
        ++m_counts.heads;
        MutateHead(wire, shot.what);
    }
    // With two bytes or more, cuts lie from 1 to size - 1, so neither the first nor the last piece
    // is empty.
    if (Chance(kSplitsInThousand) && wire.size() > 1)
    {
        ++m_counts.splits;
        std::vector<size_t> cuts(1 + Below(3));
        for (size_t& cut : cuts)
            cut = 1 + Below(wire.size() - 1);
        // Each piece starts where the one before it ended, so the cuts must rise. Equal cuts give
        // an empty piece: 20 bytes cut at 5, 5 and 12 make pieces of 5, 0, 7 and 8.
        std::ranges::sort(cuts);
        shot.what += " split at";
        size_t from = 0;
        for (const size_t cut : cuts)
        {
            shot.what += " " + Number(cut);
            shot.pieces.emplace_back(wire.begin() + static_cast<ptrdiff_t>(from),
                                     wire.begin() + static_cast<ptrdiff_t>(cut));
            from = cut;
        }
        shot.pieces.emplace_back(wire.begin() + static_cast<ptrdiff_t>(from), wire.end());
        return shot;
    }
    shot.pieces.push_back(std::move(wire));
    return shot;
}
} // namespace hostile
