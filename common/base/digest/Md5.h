#pragma once

// The digest of the unified password: MD5, except that two step constants are the installation's own. So it does not
// give MD5's digests, and no library can stand in for it.

#include "common/base/digest/BlockFeeder.h"

using Md5Hash = std::array<uint8_t, 16>;

struct Md5Context
{
    std::array<uint32_t, 4> state{};
    std::array<uint32_t, 64> stepConstants{};
    CBlockFeeder feeder;
};

Md5Context MD5Init();
void MD5Update(Md5Context& context, ByteView data);
/// Also clears the context, which holds part of the message.
Md5Hash MD5Final(Md5Context& context);

/// All three steps for one buffer.
Md5Hash MD5Digest(ByteView data);
