#include "client/gui/format/GUIImageFile.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/format/TextUtil.h"
#include "tools/sample/writers/VxiWriter.h"

#include <gmock/gmock.h>

TEST(GUIImageFile, ReadsBothRowOrdersAndRefusesACutFile)
{
    constexpr size_t kDescriptorOffset = 17;
    Image picture(1, 2, 0x80102030);
    picture.At(0, 1) = 0xFFFFFFFF;
    Bytes file = sample::WriteVxi(picture);
    EXPECT_EQ(ReadVxiImage(file).value().pixels, picture.pixels);

    file[kDescriptorOffset] = 0;
    EXPECT_THAT(ReadVxiImage(file).value().pixels, testing::ElementsAre(0xFFFFFFFF, 0x80102030));

    for (file.pop_back(); !file.empty(); file.pop_back())
        EXPECT_FALSE(ReadVxiImage(file)) << file.size();
}

TEST(TextMetrics, WrapsByWidthAndNeverInsideACharacter)
{
    // A digit is 6 pixels wide and a double-byte character 12.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"123", "123"}, {"1234567", "123\\456\\7"},     {"1\\\\2", "1\\2"},
        {"1\\", "1\\"}, {"12\xB0\xA1", "12\\\xB0\xA1"}, {"", ""},
    };
    for (const auto& [text, wrapped] : cases)
        EXPECT_EQ(WrapText(text, 18), wrapped);
    EXPECT_EQ(TextPixelWidth("T"), 7);
    EXPECT_EQ(TextPixelWidthTable("T"), 8);
}

TEST(TextUtil, GroupsThousands)
{
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(4294967295u), "4,294,967,295");
    EXPECT_EQ(FormatSignedThousands(-100000), "-100,000");
    EXPECT_EQ(FormatSignedThousands(INT32_MIN), "-2,147,483,648");
}
