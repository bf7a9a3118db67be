#include "client/gamedata/GameTables.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "tests/client/engine/effect/manager/ScriptStage.h"
#include "tests/support/Environment.h"

#include <algorithm>

namespace
{
/// The marks of the sample install, drawn over the feet of a creature as the world places them.
class SampleMarks : public ScriptStage
{
protected:
    static constexpr float kFeet = -150;   ///< World height of the feet; the frame shows 240 units above and below 0.
    static constexpr float kNameTop = 150; ///< The world writes a name downward from this height over the feet.

    SampleMarks()
    {
        SetDataPaths(test::SampleInstall());
        m_unitsPerPixel = 2;
    }

    /// The lowest and the highest height over the feet that the mark reaches over its pulse.
    std::pair<float, float> Span(const std::string& name, float scale)
    {
        const std::unique_ptr<CEffectScript> script = Loaded(name);
        script->SetStartPosition(0, kFeet, 0);
        script->SetEndPosition(0, kFeet, 0);
        script->SetScale(scale);
        float low = 1e9f;
        float high = -1e9f;
        for (int step = 0; step < 30; ++step, m_clock.Advance(40))
        {
            script->Step(true);
            const Image frame = Frame([&] { script->Render(); });
            for (uint32_t y = 0; y < frame.height; ++y)
                for (uint32_t x = 0; x < frame.width; ++x)
                    if (frame.At(x, y) != 0)
                    {
                        const float height = (120.0f - static_cast<float>(y)) * m_unitsPerPixel - kFeet;
                        low = std::min(low, height);
                        high = std::max(high, height);
                    }
        }
        return {low, high};
    }
};

TEST_F(SampleMarks, EachMarkHoversJustOverTheNameOfAManAndOfEveryBeast)
{
    ASSERT_TRUE(
        CMonsterMgr::GetInstance().Load(LanguageFilePath(test::SampleInstall(), "ENG", "MonsterProtoType.gsf")));
    // A character's mark keeps its own size; a monster's is scaled by its two scale figures.
    std::vector<std::pair<std::string, float>> bearers{{"a man", 1.0f}};
    for (const uint32_t id : {1u, 2u, 3u})
    {
        const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id);
        ASSERT_TRUE(monster) << id;
        bearers.emplace_back(monster->name.View(), monster->scale * monster->effectScale);
    }
    for (const char* mark : {"inter_mark_enemy.esf", "inter_mark_player.esf", "mark.esf"})
        for (const auto& [bearer, scale] : bearers)
        {
            const auto [low, high] = Span(mark, scale);
            ASSERT_LT(low, high) << mark << " over " << bearer << " drew nothing";
            EXPECT_GT(low, kNameTop) << mark << " over " << bearer << " covers the name";
            EXPECT_LT(low, kNameTop + 25) << mark << " over " << bearer << " floats clear of the name";
            EXPECT_LT(high, kNameTop + 90) << mark << " over " << bearer;
        }
}
} // namespace
