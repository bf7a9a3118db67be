/*
 * Compares the digest functions with known results for text, long input and files. The password
 * digests are checked as hex text, while the file checksums also have to tell a checksum of zero
 * from no result.
 */
#include "common/base/digest/Crc32.h"
#include "common/base/digest/Md5.h"
#include "common/base/digest/PasswordDigest.h"
#include "common/base/digest/Sha256.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

TEST(Digest, Sha256GivesThePublishedValues)
{
    // The second message has 56 bytes, so SHA-256's padding mark and 8-byte length no longer fit
    // its first 64-byte block and spill into another.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [message, digest] : cases)
        EXPECT_EQ(ToHexDigits(SHA256Digest(AsBytes(message))), digest);
    // The 32 digits are the first half of the SHA-256 digest of "abc".
    EXPECT_EQ(DigestLoginPassword("abc"), "ba0ffa768c58fb0ca765f43c141a13ca");
}

TEST(Digest, Md5VariantDiffersFromMd5InJustTwoConstants)
{
    // From a separate implementation, with the sample constants.
    EXPECT_EQ(DigestUnifiedPassword("abc"), "36f927125cd1c8a10250d8fa33098515");

    // With RFC 1321's two constants put back, it gives that document's test value.
    Md5Context context = MD5Init();
    // The constants live in the context, so they must be replaced before the first update uses
    // them.
    context.stepConstants[21] = 0x02441453;
    context.stepConstants[43] = 0x04881D05;
    // Eight updates of 10 bytes make 80, so the seventh crosses the 64-byte block boundary.
    for (int i = 0; i < 8; ++i)
        MD5Update(context, AsBytes("1234567890"));
    EXPECT_EQ(ToHexDigits(MD5Final(context)), "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Digest, Crc32GivesThePublishedValues)
{
    EXPECT_EQ(Crc32Buffer(AsBytes("123456789")), 0xCBF43926u);

    const test::CTempFolder folder;
    EXPECT_EQ(Crc32File(folder.Write("long", std::string(1'000'000, 'a'))), 0xDC25BFBCu);
    // An empty file has the checksum 0, whereas a missing one has no value.
    EXPECT_EQ(Crc32File(folder.Write("empty", "")), 0u);
    EXPECT_EQ(Crc32File(folder.Path("missing")), std::nullopt);
}

TEST(Digest, Crc32OfAFileOfAGivenSizeIsNothingForAnyOtherSize)
{
    const test::CTempFolder folder;
    const std::string path = folder.Write("digits", "123456789");
    EXPECT_EQ(Crc32FileOfSize(path, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32FileOfSize(path, 8), std::nullopt);
    EXPECT_EQ(Crc32FileOfSize(path, 10), std::nullopt);
    EXPECT_EQ(Crc32FileOfSize(folder.Write("empty", ""), 0), 0u);
    EXPECT_EQ(Crc32FileOfSize(folder.Path("missing"), 0), std::nullopt);
    // A folder gives nothing even when the size asked for is 0.
    EXPECT_EQ(Crc32FileOfSize(folder.Path(""), 0), std::nullopt);
}
