/*
 * Exercises file access and path handling against temporary folders. Paths mix case and both
 * separators, as game data does, and names are bytes in the Korean code page. The pure path
 * functions are checked on strings alone, with no files behind them.
 */
#include "common/base/File.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gmock/gmock.h>

TEST(File, FindsPathsInAnyCaseWithEitherSeparator)
{
    const test::CTempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.Path("Language\\ENG\\")));
    // The folder was made as Language\ENG, so this write succeeds just if the lookup ignores case;
    // the append below must likewise reach this same file.
    ASSERT_TRUE(WriteWholeFile(folder.Path("language/eng/Tip.dat"), AsBytes("a\r\n")));
    ASSERT_TRUE(AppendToFile(folder.Path("Language\\ENG\\tip.dat"), AsBytes("\x1A\n")));

    const std::string path = folder.Path("LANGUAGE\\Eng\\TIP.DAT");
    // Neither the line ends nor the 0x1A byte may be changed or end the read.
    EXPECT_EQ(ReadWholeFile(path), ToBytes("a\r\n\x1A\n"));
    // The file holds 5 bytes, one over the limit, and is refused rather than cut.
    EXPECT_EQ(ReadWholeFile(path, 4), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder.Path("Language")), std::nullopt);
    EXPECT_FALSE(FolderExists(path));
    EXPECT_FALSE(WriteWholeFile(folder.Path("Missing\\Tip.dat"), {}));
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(FileExists(path));
}

TEST(File, ListsTheFilesOfAFolderByTheirNamesInTheGamesCodePage)
{
    // "안내.txt" in the Korean code page, in a folder named "게임".
    const test::CTempFolder folder;
    folder.Write("\xB0\xD4\xC0\xD3\\\xBE\xC8\xB3\xBB.txt", "a");
    folder.Write("\xB0\xD4\xC0\xD3\\Sub\\Inner.txt", "b");
    folder.Write("\xB0\xD4\xC0\xD3\\Tip.dat", "c");

    std::vector<std::string> names = ListFiles(folder.Path("\xB0\xD4\xC0\xD3"));
    std::ranges::sort(names);
    EXPECT_THAT(names, testing::ElementsAre("Tip.dat", "\xBE\xC8\xB3\xBB.txt"));
    EXPECT_THAT(ListFiles(folder.Path("Missing")), testing::IsEmpty());
}

TEST(File, TakesPathsApart)
{
    EXPECT_EQ(FileNameOf("a\\b/c.d.e"), "c.d.e");
    EXPECT_EQ(FolderOf("a\\b/c"), "a\\b");
    EXPECT_EQ(WithoutExtension("a\\c.d.e"), "a\\c.d");
    // The dot belongs to the folder, so the name has no extension.
    EXPECT_EQ(ExtensionOf("a.b\\c"), "");
    EXPECT_EQ(JoinPath("a\\", "b"), "a\\b");
}

TEST(File, TellsWhichNamesStayInsideAFolder)
{
    for (const char* path : {"a", "a\\b/c.txt", "..a\\b..c", "console.txt", ".\\a"})
        EXPECT_TRUE(IsContainedPath(path)) << path;
    // On Windows a trailing space after the dots is dropped, a colon picks a drive or stream, and
    // nul and Com1 name devices even with an extension.
    for (const char* path :
         {"", "..", "a/../../b", "a\\.. \\b", "\\a", "/a", "C:a", "a:stream", "a\\nul.txt", "Com1", "a\nb"})
        EXPECT_FALSE(IsContainedPath(path)) << path;
}
