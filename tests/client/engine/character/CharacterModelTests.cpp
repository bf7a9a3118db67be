/*
 * Starts the character model library on different folders and checks which message boxes appear,
 * which descriptions can then be found and how texture requests are shared. The library keeps its
 * state in statics, so ReleaseAll() has to run between two starts, after a failed one too. The
 * last test needs no device and checks the path hash alone.
 */
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "common/base/Installation.h"
#include "common/base/KeyedText.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gmock/gmock.h>

namespace
{
class CharacterLibrary : public test::GraphicsTest
{
protected:
    // Clears the shared library after each test, also when an assertion has ended it early.
    ~CharacterLibrary() override { CY3DCharacterModel::ReleaseAll(); }

    /// The texts of the boxes that a start-up on `folder` shows, which must be captioned "Y3D".
    std::vector<std::string> StartUpBoxes(const std::string& folder, bool& started)
    {
        // Has to exist before the start-up call, since it collects the boxes shown during its
        // lifetime.
        const test::CObservedBoxes boxes;
        started = CY3DCharacterModel::_Init(folder, Device());
        for (const SystemBox& box : boxes.Boxes())
            EXPECT_EQ(box.caption, "Y3D");
        return boxes.Texts();
    }
};
} // namespace

TEST_F(CharacterLibrary, StartUpNamesWhatIsMissing)
{
    const test::CTempFolder folder;
    // Set to the opposite of the expected result, so the check passes only if the start-up really
    // writes it.
    bool started = true;
    EXPECT_THAT(StartUpBoxes(folder.Path() + "\\", started),
                testing::ElementsAre("CY3DGeneralChrModel::_BuildCMDSList() Error: -1 == lFindHandle"));
    EXPECT_FALSE(started);
    CY3DCharacterModel::ReleaseAll();

    // With one description present the listing succeeds and the start gets as far as the event
    // data, which the folder lacks.
    folder.Write("Only.GCMDS", WriteKeyedText("meshtype 1", kInstallation.textKey));
    EXPECT_THAT(StartUpBoxes(folder.Path(), started), testing::ElementsAre("CY3DChrEventGenerator::_Load() error"));
    EXPECT_FALSE(started);
    // The folder was passed without a separator at its end, and one is added.
    EXPECT_EQ(CY3DCharacterModel::GetDataFolder(), folder.Path() + "/");
    // The description stays registered although the start failed, and it is found under another
    // letter case. Only ReleaseAll() removes it.
    EXPECT_NE(CY3DCharacterModel::FindDescription(Y3DNames().fileNames.Find("only.gcmds")), nullptr);
    CY3DCharacterModel::ReleaseAll();
    EXPECT_EQ(CY3DCharacterModel::FindDescription(Y3DNames().fileNames.Find("only.gcmds")), nullptr);
}

TEST_F(CharacterLibrary, FindsItsDescriptionsInAFolderWhoseNameIsKorean)
{
    // "게임 데이터" and "모델" in the Korean code page, as a Korean player's install folder may be named.
    const test::CTempFolder install;
    const std::string folder = install.Path("\xB0\xD4\xC0\xD3 \xB5\xA5\xC0\xCC\xC5\xCD\\");
    install.Write("\xB0\xD4\xC0\xD3 \xB5\xA5\xC0\xCC\xC5\xCD\\\xB8\xF0\xB5\xA8.GCMDS",
                  WriteKeyedText("meshtype 1", kInstallation.textKey));
    bool started = true;
    EXPECT_THAT(StartUpBoxes(folder, started), testing::ElementsAre("CY3DChrEventGenerator::_Load() error"));
    // The name is looked up by its bytes in the code page; only the extension differs in case from
    // the file on disk.
    EXPECT_NE(CY3DCharacterModel::FindDescription(Y3DNames().fileNames.Find("\xB8\xF0\xB5\xA8.gcmds")), nullptr);
}

TEST_F(CharacterLibrary, StartsOnTheSampleFiguresAndSharesTextures)
{
    CBackgroundLoader loader;
    loader.Start();
    bool started = false;
    EXPECT_THAT(StartUpBoxes(test::SampleInstall("Character\\Data\\"), started), testing::IsEmpty());
    ASSERT_TRUE(started);
    EXPECT_EQ(CY3DCharacterModel::GetDevice(), Device());
    for (const char* name : {"PC_MAN.GCMDS", "PC_WOMAN.GCMDS", "MON_Wolf.GCMDS"})
        EXPECT_NE(CY3DCharacterModel::FindDescription(Y3DNames().fileNames.Find(name)), nullptr) << name;

    CY3DTextureRequestTable& textures = TextureRequestTable();
    CTextureLoadRequest* const stone = textures.GetTexture("RO_stone.dds");
    // The same spelling returns the same request and raises its count to 2. Unlike the file names
    // above, texture names are compared by case, so the lower-case spelling gets a request of its
    // own.
    EXPECT_EQ(textures.GetTexture("RO_stone.dds"), stone);
    EXPECT_EQ(textures.GetReferenceCount(stone), 2);
    CTextureLoadRequest* const other = textures.GetTexture("ro_stone.dds");
    EXPECT_NE(other, stone);
    EXPECT_EQ(textures.GetReferenceCount(other), 1);

    // The texture is looked at only after the loader has stopped, so the check does not race with
    // the loading.
    loader.Stop();
    EXPECT_NE(stone->GetTexture(), nullptr);
}

TEST(RequestTable, HashesBySignedCharactersAndPlaces)
{
    EXPECT_EQ(HashRequestPath(""), 0);
    // Each character is multiplied by its place, counted from 1: 97 + 196 = 293. The same letters
    // in reverse order would give 98 + 194 = 292.
    EXPECT_EQ(HashRequestPath("ab"), 97 + 2 * 98);
    // 0xE9 is 233 unsigned but 233 - 256 = -23 as a signed character, so the hash is 97 - 46 = 51.
    // Unsigned characters would give 563.
    EXPECT_EQ(HashRequestPath("a\xE9"), 97 + 2 * -23);
}
