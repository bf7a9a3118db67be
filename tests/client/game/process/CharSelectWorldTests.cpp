#include "client/core/GameData.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "tests/client/engine/character/SampleCharacters.h"
#include "tests/client/game/process/OverlayGame.h"

#include <string>

namespace
{
/// The character-select backdrop over the sample characters, without a zone: what it leaves in the scene.
class CharSelectWorld : public test::SampleCharacters, public test::COverlayGame
{
protected:
    CharSelectWorld() : COverlayGame(0) {}
    ~CharSelectWorld() override
    {
        SetTextureFolder(m_textureFolder);
        CSceneLayer::HourOfDay = 0;
        CSceneLayer::SceneMode = CSceneLayer::kNoWorld;
    }

    std::string m_textureFolder = GetTextureFolder();
};

TEST_F(CharSelectWorld, TheBackdropStandsInTheEveningWhateverHourTheSceneHad)
{
    CSceneLayer::HourOfDay = 13;
    ASSERT_EQ(m_process->LoadCharSelectWorld(), 1);
    EXPECT_EQ(CSceneLayer::SceneMode, CSceneLayer::kCharacterSelect);
    EXPECT_EQ(CSceneLayer::HourOfDay, 18.0f);
    // Five empty slots: five placeholder figures.
    for (uint32_t slot = 0; slot < 5; ++slot)
        EXPECT_NE(m_creatures.GetCreature(0xC0000000 + slot), nullptr) << slot;
}
} // namespace
