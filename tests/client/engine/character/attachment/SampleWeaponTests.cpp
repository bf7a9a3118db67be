#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "tests/client/engine/character/SampleCharacters.h"
#include "tools/sample/recipes/character/Figures.h"

#include <gmock/gmock.h>

namespace
{
/// A sample man in front of the camera with a weapon drawn in his right hand.
class SampleWeapon : public test::SampleCharacters
{
protected:
    SampleWeapon()
    {
        m_model = Manager().AddCharacter("PC_MAN.GCMDS", "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
        m_model->SetPosition(CVector3{1.5f, -90, 260} * sample::kFigureScale);
        m_model->SetDirection(-1.5707964f);
    }

    CY3DWeaponAttachment& Draw(const char* set)
    {
        m_model->SetAttachment("WEAPON", set, 0, 0, false);
        m_model->SelectAttachmentHolder("WEAPON", 1);
        m_model->SetMotionSheet("WEAPON_ONE_HAND");
        return *m_model->GetSlotAttachment("WEAPON");
    }

    Image Render()
    {
        FinishLoading();
        return RenderModels();
    }

    CY3DGeneralChrModel* m_model = nullptr;
};
} // namespace

TEST_F(SampleWeapon, ASwordTrailsFromTheSwingUntilItsEnd)
{
    CY3DWeaponAttachment& sword = Draw("SWORD01");
    EXPECT_FALSE(sword.ShowsString());
    m_model->SetMotion("ATTACK");
    std::vector<bool> active;
    Image swing;
    float sweep = 0;
    for (int step = 0; step < 24; ++step)
    {
        Step();
        active.push_back(sword.GetRibbon().IsActive());
        if (step == 12)
        {
            swing = Render();
            // From the newest tip to the oldest: the blade in the hand sweeps, so the ribbon has width.
            const auto vertices = sword.GetRibbon().GetVertices();
            ASSERT_GE(vertices.size(), 4u);
            sweep = Vec3Distance(vertices[1].position, vertices.back().position);
        }
    }
    EXPECT_GT(sweep, 100 * sample::kFigureScale) << "the tip swept that far while the ribbon was on";
    test::SavePng("sample-sword-swing", swing);
    // The sample attack turns the trail on at 0.27 of its 24 frames and off at 0.67; the ribbon then takes a few
    // frames to shrink away.
    EXPECT_FALSE(active[3]);
    EXPECT_TRUE(active[8]);
    EXPECT_TRUE(active[15]);
    EXPECT_FALSE(active.back());
    EXPECT_GT(sword.GetRibbon().GetSampleCount(), 0);
}

TEST_F(SampleWeapon, ABowShowsItsString)
{
    CY3DWeaponAttachment& bow = Draw("BOW01");
    EXPECT_TRUE(bow.ShowsString());
    EXPECT_FALSE(bow.GetString().GetFlag());
    EXPECT_TRUE(bow.GetRibbon().GetFlag());
    // Seen from behind, on grey, since the string is nearly black.
    m_model->SetDirection(0);
    Step();
    Step();
    BaseGraphicsLayer::SetClearColor(0xFF808080);
    const Image frame = Render();
    BaseGraphicsLayer::SetClearColor(0xFF000000);
    test::SavePng("sample-bow", frame);
    CVector3 base, tip;
    ASSERT_TRUE(GetWeaponTrailPoints(bow, base, tip));
    EXPECT_EQ(bow.GetString().GetVertices()[0].position, base);
    EXPECT_EQ(bow.GetString().GetVertices()[3].position, tip);
}
