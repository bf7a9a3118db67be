#pragma once

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteReader.h"

#include <string>
#include <utility>
#include <vector>

/// The reader behind every reply parser. It starts after the header and ends where the header's length says; positions
/// count from the first byte of the header. A parser reads straight through and hands the result to Finish().
class CReplyReader : public CByteReader
{
public:
    /// `minLength` is for layouts that end in fields which nobody reads.
    explicit CReplyReader(PacketBytes packet, size_t minLength = 0);

    uint16_t ErrorWord() const { return static_cast<uint16_t>(m_headerValue); }
    /// For a packet that has a 32-bit value in place of an error word; the error is 0 from then on.
    uint32_t TakeHeaderValue() { return std::exchange(m_headerValue, 0); }

    /// Moves on to an offset; fails if that has been passed already.
    CReplyReader& At(size_t offset);
    CReplyReader& Past(size_t size);

    std::string Name() { return FixedText(kCharacterNameSize); }
    std::string GuildName() { return FixedText(kGuildNameSize); }
    ItemRecordBytes ItemRecords(size_t size);

    /// A float, or 0 for an infinity or a NaN, which would poison whatever is computed from it.
    float Finite();
    CVector3 Point();
    /// Three 16-bit tenths of a metre, as metres.
    CVector3 PackedPoint();
    /// A byte in steps of two degrees, as radians.
    float PackedDirection();

    template <size_t Size, typename Read>
    auto Records(Read read)
    {
        std::array<decltype(read(*this)), Size> records;
        for (auto& record : records)
            record = read(*this);
        return records;
    }

    /// Safe with a count straight from the packet.
    template <typename Read>
    auto Records(size_t count, Read read)
    {
        std::vector<decltype(read(*this))> records;
        while (records.size() < count && Ok())
            records.push_back(read(*this));
        return records;
    }

    /// Reads all `count` records, so that the packet must hold them, and keeps the first `limit`.
    template <typename Read>
    auto FirstRecords(size_t count, size_t limit, Read read)
    {
        auto records = Records(count, read);
        if (records.size() > limit)
            records.resize(limit);
        return records;
    }

    template <typename Body>
    Reply<Body> Finish(Body body) const
    {
        if (!Ok())
            return {};
        return {ErrorWord(), std::move(body)};
    }

private:
    uint32_t m_headerValue = 0;
};
