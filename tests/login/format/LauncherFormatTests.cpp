/*
 * Feeds the launcher's readers with hand-built bytes and text files: the patch list, the server
 * list and the message texts. The two helpers write a well-formed block in hex notation and leave
 * open the fields that a test wants to spoil. Numbers in them are little-endian, so 39000000 is
 * 57. The message tests share one loaded set of texts, which each load replaces as a whole.
 */
#include "login/format/LauncherMessages.h"
#include "login/format/PatchList.h"
#include "login/format/ServerList.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

using test::Hex;
using testing::ElementsAre;
using testing::FieldsAre;

namespace
{
// One record with its names zero-padded to 200 and 52 bytes. Longer names must not be passed,
// because the unsigned subtraction would wrap round to a huge padding.
Bytes ListOf(const std::string& file, const std::string& archive, const std::string& count = "01000000")
{
    return Hex("'PAT2' 39000000 " + count + " '" + file + "' 00*" + std::to_string(200 - file.size()) + " '" + archive +
               "' 00*" + std::to_string(52 - archive.size()) + " 05000000 EFBEADDE 38000000");
}

// The whole reply is 398 bytes, which is also the 8E01 near its start. It has room for ten groups
// of 28 bytes: two are filled, and the other eight hold 55 so that reading beyond the count shows.
Bytes Reply(const std::string& result, const std::string& version, const std::string& count)
{
    return Hex("FF 56 8E01 00000000 " + result + " 0000 " + version + " 'http://p' 00*92 " + count +
               " FE 'Twenty-three characters' 0A000102  03 'Two' 00*20 7F000001  55*224");
}
} // namespace

TEST(PatchList, ReadsItsRecords)
{
    const auto list = ReadPatchInfo(ListOf("Data\\a.txt", "one"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->version, 57u);
    EXPECT_THAT(list->records, ElementsAre(FieldsAre("Data\\a.txt", "one", 5, 0xDEADBEEF, 56)));
    // A name of 200 characters fills its field and leaves no room for a closing zero, so the
    // reader has to stop at the field's end.
    EXPECT_EQ(ReadPatchInfo(ListOf(std::string(200, 'x'), "one"))->records[0].fileName.size(), 200u);
}

TEST(PatchList, RefusesDamageAndNamesThatLeaveTheFolder)
{
    EXPECT_FALSE(ReadPatchInfo(Hex("'PAT1' 01000000 00000000")));
    // The data holds one record, so a count of 2, like the largest 32-bit count below, promises
    // more than follows.
    EXPECT_FALSE(ReadPatchInfo(ListOf("a", "one", "02000000")));
    EXPECT_FALSE(ReadPatchInfo(ListOf("a", "one", "FFFFFFFF")));
    for (const char* name : {"..\\a", "Data/../../a", "\\a", "C:a", "c:\\a"})
    {
        EXPECT_FALSE(ReadPatchInfo(ListOf(name, "one"))) << name;
        EXPECT_FALSE(ReadPatchInfo(ListOf("a", name))) << name;
    }
}

TEST(ServerList, ReadsTheGroupsThatTheCountNames)
{
    const auto list = ParseServerList(Reply("0000", "09000000", "0200"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->patchVersion, 9u);
    EXPECT_EQ(list->patchAddress, "http://p");
    // The group number is a signed byte, so FE reads as -2. The first name fills all 23 bytes of
    // its field without a closing zero.
    EXPECT_THAT(list->groups, ElementsAre(FieldsAre(-2, "Twenty-three characters", PeerAddress{{10, 0, 1, 2}}),
                                          FieldsAre(3, "Two", PeerAddress{{127, 0, 0, 1}})));
}

TEST(ServerList, RefusesFailuresAndMalformedReplies)
{
    EXPECT_FALSE(ParseServerList(Reply("0100", "09000000", "0200")));
    EXPECT_FALSE(ParseServerList(Reply("0000", "00000000", "0200")));
    // 0B00 is 11, one group more than the reply has room for.
    EXPECT_FALSE(ParseServerList(Reply("0000", "09000000", "0B00")));
    const Bytes whole = Reply("0000", "09000000", "0200");
    // One byte short of the full 398.
    EXPECT_FALSE(ParseServerList(ByteView(whole).first(397)));
}

TEST(LauncherMessages, AFileReplacesEveryText)
{
    const test::CTempFolder folder;
    folder.Write("Message.dat", "One\r\nTwo\nThree");
    LoadLauncherMessages(folder.Path());
    EXPECT_EQ(GetLauncherMessage(Message::SelectServer), "One\n");
    EXPECT_EQ(GetLauncherMessage(Message::RestartToUpdate), "Three");
    // The file has only three lines. Messages without a line become empty and do not keep their
    // built-in text.
    EXPECT_EQ(GetLauncherMessage(Message::FileCheckDone), "");

    // A line is cut after 1023 characters, counted once its line end has been read as one character.
    folder.Write("Message.dat", std::string(1022, 'a') + "\r\nTwo\r\n" + std::string(1024, 'b') + "\r\n");
    LoadLauncherMessages(folder.Path());
    EXPECT_EQ(GetLauncherMessage(Message::SelectServer), std::string(1022, 'a') + "\n");
    EXPECT_EQ(GetLauncherMessage(Message::AlreadyRunning), "Two\n");
    // The rest of an overlong line is not skipped: the 1024th 'b' and the line end become the next
    // message, which moves all later texts down by one.
    EXPECT_EQ(GetLauncherMessage(Message::RestartToUpdate), std::string(1023, 'b'));
    EXPECT_EQ(GetLauncherMessage(Message::RetryConnection), "b\n");
    EXPECT_EQ(GetLauncherMessage(Message::NoPatchInfo), "");

    // Without a file the built-in texts come back, so nothing from the earlier loads remains.
    LoadLauncherMessages(folder.Path("missing"));
    EXPECT_EQ(GetLauncherMessage(Message::FileCheckDone), "File check completed successfully.");
}
