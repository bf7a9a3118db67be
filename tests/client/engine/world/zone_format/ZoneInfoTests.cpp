/*
 * Checks that a zone info file is read from its two blocks of 120 bytes and that an incomplete one
 * counts as absent.
 */
#include "client/engine/world/format/ZoneInfo.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

TEST(ZoneInfo, ReadsBothBlocksAndTreatsAShortFileAsMissing)
{
    const Bytes file = test::Hex("0D000000 00000000 05000000 00000000 0F000000 FF*100 "
                                 "0000803F 00000040 00004040 00008040 0000A040 0000C040 0000F6C2 00000041 FF*88");
    const test::CTempFolder folder;
    folder.Write("Zone16.info", file);
    // A complete file under the bare extension shows that an empty zone name is refused for
    // itself, not for want of a file.
    folder.Write(".info", file);
    folder.Write("Zone2.info", ByteView(file).first(239));
    const std::string root = folder.Path() + "\\";

    EXPECT_THAT(ReadZoneInfo(root, "Zone16"),
                testing::Optional(testing::FieldsAre(13, false, true, false, 15, CVector3{1, 2, 3}, CVector3{4, 5, 6},
                                                     ZoneInfo::kNoHeight, 8.0f)));
    for (const char* zone : {"Zone2", "Zone3", ""})
        EXPECT_FALSE(ReadZoneInfo(root, zone)) << zone;
}
