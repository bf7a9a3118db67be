/*
 * Hashes the password's bytes as they are and writes 16 digest bytes as text: half of the SHA-256,
 * or the whole of the MD5 variant.
 */
#include "common/base/digest/PasswordDigest.h"

#include "common/base/digest/Md5.h"
#include "common/base/digest/Sha256.h"
#include "common/base/Format.h"

std::string DigestLoginPassword(std::string_view password)
{
    const Sha256Hash hash = SHA256Digest(AsBytes(password));
    return ToHexDigits(ByteView(hash).first(hash.size() / 2));
}

std::string DigestUnifiedPassword(std::string_view password)
{
    return ToHexDigits(MD5Digest(AsBytes(password)));
}

std::string ToHexDigits(ByteView bytes)
{
    std::string digits;
    for (const uint8_t byte : bytes)
        digits += Format("%02x", byte);
    return digits;
}
