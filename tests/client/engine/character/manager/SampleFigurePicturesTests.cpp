#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/mesh/MeshPartRequest.h"
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/mesh/SkinVertices.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "tests/client/engine/character/SampleCharacters.h"
#include "tools/sample/recipes/character/Figures.h"

#include <gmock/gmock.h>

namespace
{
/// The six sample figures in a row in front of the camera, on the sample install's data.
class SampleFigures : public test::SampleCharacters
{
protected:
    SampleFigures() : SampleCharacters({.width = 640, .height = 240}) {}

    void AddFigures()
    {
        float x = -375;
        for (const char* name : test::kSampleModels)
        {
            CY3DGeneralChrModel* model =
                Manager().AddCharacter(name, "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
            ASSERT_NE(model, nullptr) << name;
            // As near as the figures are small, so that each covers as many pixels as one of life size would.
            model->SetPosition(CVector3{x, -90, 520} * sample::kFigureScale);
            model->SetDirection(3.1415927f);
            model->SetAttachment("WEAPON", "SWORD01", 0, 0, false);
            m_models.push_back(model);
            x += 150;
        }
    }

    /// Plays the motion from its start and steps `steps` times, waiting for the files that the skins ask for.
    void Play(const char* motion, int steps)
    {
        for (CY3DGeneralChrModel* model : m_models)
            model->SetMotion(motion);
        for (int step = 0; step < steps; ++step)
            Step();
    }

    Image Draw() { return RenderSettled(); }

    std::vector<CY3DGeneralChrModel*> m_models;
};
} // namespace

TEST_F(SampleFigures, StandRunAttackAndFall)
{
    AddFigures();
    struct Pose
    {
        const char* motion;
        int steps;
        const char* picture;
    };
    const Pose poses[] = {{"WAIT", 10, "figures_standing"},
                          {"RUN", 5, "figures_running"},
                          {"ATTACK", 12, "figures_attacking"},
                          {"FALLDOWN", 29, "figures_fallen"}};
    std::vector<Image> frames;
    for (const Pose& pose : poses)
    {
        Play(pose.motion, pose.steps);
        frames.push_back(Draw());
        test::SavePng(pose.picture, frames.back());
        // Each figure shows against the black background, around the point that the pass found for it.
        const std::vector<CharacterEntry>& entries = CCharacterMgr::GetEntries();
        for (size_t i = 0; i < entries.size(); ++i)
        {
            ASSERT_GT(entries[i].screenX, 30);
            const Image around = test::Crop(frames.back(), static_cast<uint32_t>(entries[i].screenX - 30), 0, 60, 240);
            EXPECT_GT(test::CountOtherPixels(around, 0), 200u) << test::kSampleModels[i] << " " << pose.motion;
        }
    }
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GT(test::CountChangedPixels(frames[i - 1], frames[i]), 500u) << poses[i].motion;
}

namespace
{
std::vector<std::string> PartFiles(const CY3DGeneralChrModel& model)
{
    std::vector<std::string> files;
    for (const CY3DMeshPartRequest* part : model.GetSkin()->GetPartSet().GetParts())
        files.push_back(part->GetFileName().substr(part->GetFileName().find_last_of("/\\") + 1));
    return files;
}
} // namespace

TEST_F(SampleFigures, AnOutfitChangeSwapsTheParts)
{
    AddFigures();
    Play("WAIT", 3);
    Draw();
    CY3DGeneralChrModel& man = *m_models[0];
    const std::vector<std::string> bare = PartFiles(man);
    EXPECT_THAT(bare, testing::Contains(testing::HasSubstr("BARE_torso")));

    EXPECT_FALSE(man.AddOutfitLayer("BODY", "BODY02", 0, 0)) << "the layer is added; the answer is false";
    man.RebuildMeshes();
    Play("WAIT", 3);
    Draw();
    const std::vector<std::string> dressed = PartFiles(man);
    EXPECT_THAT(dressed, testing::Contains(testing::HasSubstr("BODY02_torso")));
    EXPECT_THAT(dressed, testing::Not(testing::Contains(testing::HasSubstr("BARE_torso"))));
    EXPECT_EQ(dressed.size(), bare.size());
    test::SavePng("figures_outfit", Draw());

    man.ClearOutfitLayers();
    man.RebuildMeshes();
    Play("WAIT", 3);
    Draw();
    EXPECT_EQ(PartFiles(man), bare);
}

TEST_F(SampleFigures, TranslucencyAndTheEntryLightChangeHowAFigureIsDrawn)
{
    AddFigures();
    Play("WAIT", 3);
    const Image opaque = Draw();
    CharacterEntry entry;
    Manager().GetEntry(entry, m_models[0]);
    // The chest of the first figure, 150 above its feet at this distance.
    const uint32_t x = static_cast<uint32_t>(entry.screenX), y = static_cast<uint32_t>(entry.screenY - 55);
    const uint32_t solid = opaque.At(x, y);
    ASSERT_GT(solid & 0xFF, 40u) << std::hex << solid;

    // Half translucent over black: every channel about halves.
    entry.alpha = 0.5f;
    Manager().SetEntry(entry);
    const uint32_t blended = Draw().At(x, y);
    for (const int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<double>((blended >> shift) & 0xFF), ((solid >> shift) & 0xFF) * 127 / 255.0, 12)
            << std::hex << blended << " " << solid;

    // A red light of its own, in front of it.
    entry.alpha = -1;
    Manager().SetEntry(entry);
    const CVector3 at = m_models[0]->GetPosition() + CVector3{0, 150, -150};
    Manager().SetLight(m_models[0], at.x, at.y, at.z, 0xFF0000, 2000, 10);
    const uint32_t red = Draw().At(x, y);
    const auto channel = [](uint32_t color, int shift) { return static_cast<double>((color >> shift) & 0xFF); };
    // The chest faces away from the sun, so the light of its own adds red alone.
    EXPECT_GT(channel(red, 16), channel(solid, 16) + 10) << std::hex << red << " " << solid;
    EXPECT_LE(channel(red, 8), channel(solid, 8) + 3) << std::hex << red << " " << solid;
    EXPECT_LE(channel(red, 0), channel(solid, 0) + 3) << std::hex << red << " " << solid;
}

TEST_F(SampleFigures, TheSiegeModelsHaveTheBonesAndMotionsThatTheGameTurnsAndPlays)
{
    // The long siege weapon turns its wheels on bones 23 and 25; a bone past the last would turn bone 0, the root.
    CY3DGeneralChrModel* catapult =
        Manager().AddCharacter("SIEGE_Catapult.GCMDS", "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
    ASSERT_NE(catapult, nullptr);
    EXPECT_GE(catapult->GetBoneCount(), 26);
    EXPECT_NE(catapult->GetBoneTransformAt(25), catapult->GetBoneTransformAt(0));
    EXPECT_NE(catapult->SetMotion("WAIT"), 0);

    // The castle gate opens and closes by name.
    CY3DGeneralChrModel* gate =
        Manager().AddCharacter("Siege_Guard.GCMDS", "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->SetMotion("open"), 0);
    EXPECT_NE(gate->SetMotion("close"), 0);
    EXPECT_EQ(gate->SetMotion("ajar"), 0);
}
