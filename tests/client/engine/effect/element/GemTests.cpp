/*
 * Writes small gem files of flat colored quads, loads them and reads pixels or covered areas of
 * the drawn frame to check name letters, ground, frame textures, fading, companions and refused
 * files. File wraps the quads with a fixed texture list, Load writes the result and puts a new
 * object into m_gem, and Draw and Middle look at whatever m_gem holds. A test therefore fills
 * m_gem before it draws, and a reference from Load serves until the next Load.
 */
#include "tests/client/engine/effect/element/EffectStage.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/sample/writers/EffectWriter.h"
#include "tools/sample/writers/GemShapes.h"

#include <set>

using test::IsColor;

namespace
{
class Gems : public EffectStage
{
protected:
    /// Clockwise as the camera sees it.
    static CGemMesh Quad(const char* name, size_t texture = 0, float z = 0)
    {
        // The quad is 40 by 40 units around (0, 30), so it covers 1600 when seen in full.
        CGemMesh quad = sample::GemQuad(name, {{{-20, 50, z}, {20, 50, z}, {-20, 10, z}, {20, 10, z}}});
        quad.texture = texture;
        return quad;
    }

    static Bytes File(std::vector<CGemMesh> meshes, bool hasCompanion = false)
    {
        // Texture 0 is red and 1 is green; 2 is a set of blue and white, from which a face picks
        // by its sub-texture.
        return sample::WriteGem({2,
                                 300,
                                 30,
                                 {{"tint00.dds"}, {"tint01.dds"}, {"set", {"tint02.dds", "white.dds"}}},
                                 std::move(meshes),
                                 hasCompanion});
    }

    CGemObject& Load(std::vector<CGemMesh> meshes, bool hasCompanion = false)
    {
        EXPECT_TRUE(m_gem.emplace().Load(m_install.Write("a.gem", File(std::move(meshes), hasCompanion))));
        return *m_gem;
    }

    Image Draw()
    {
        return Frame([&] { m_gem->Render(); });
    }

    // Five units right of the center keeps the probe off the edge that the two faces share.
    uint32_t Middle() { return At(Draw(), 5, 30); }

    std::optional<CGemObject> m_gem;
};
} // namespace

TEST_F(Gems, LettersChooseCullingDepthAndBlending)
{
    // Yellow means that both nodes reached the pixel and added up. Z hides a plain node behind it
    // but not K, and O covers the plain node in front of it.
    const std::tuple<const char*, const char*, uint32_t> cases[] = {
        // A red node in front, then a green one behind it.
        {"near", "far", 0xFFFF00}, {"Z", "far", kRed},    {"Z", "K", 0xFFFF00},
        {"W", "far", kGreen},      {"near", "O", kGreen},
    };
    for (const auto& [front, behind, expected] : cases)
    {
        Load({Quad(front), Quad(behind, 1, 50)});
        EXPECT_TRUE(IsColor(Middle(), expected)) << front << ' ' << behind;
    }
}

TEST_F(Gems, OnlyNodesThatFaceTheCameraShowFromTheSide)
{
    LookFrom({500, 0, 0});
    // From the side a fixed quad is seen edge on and covers nothing, while a turned one shows its
    // 40 * 40 = 1600.
    for (const auto& [name, area] : {std::pair{"plain", 0}, {"B", 1600}, {"C", 1600}, {"Y", 1600}})
    {
        Load({Quad(name)});
        EXPECT_NEAR(Area(Draw()), area, 90) << name;
    }
}

TEST_F(Gems, AGroundNodeDropsOnlyItsLowVertices)
{
    int queries = 0;
    GetGemScene().groundHeight = [&](const CVector3&) { return ++queries, -60.0f; };
    Load({Quad("J")});
    const Image frame = Draw();
    // The lower edge goes from y = 10 to -60 + 10 = -50 and the upper one stays at 50, so the quad
    // is now 100 high.
    EXPECT_EQ(Area(frame), 40 * 100) << "from 110 above the ground down to 10 above it";
    EXPECT_TRUE(IsColor(At(frame, 0, -48), kRed));
    EXPECT_EQ(queries, 4) << "once for each corner of the two faces";
}

TEST_F(Gems, FrameTexturesStepWithTheObjectOrWithEachInstance)
{
    // The pictures are textures 0, 1 and 2 in a row: red, green, then the blue first entry of the
    // set.
    CGemObject& gem = Load({Quad("T03")});
    gem.SetFrameTiming(0, 0, 2);
    for (const auto& [time, color] : {std::pair{0.0f, kGreen}, {1, kGreen}, {2, kBlue}, {2.5f, kRed}, {10, kRed}})
    {
        gem.SetTime(time);
        EXPECT_TRUE(IsColor(Middle(), color)) << time;
    }

    // Each state keeps its own place in the sequence, and the frame shows the state that was
    // stepped last.
    GemInstanceState early, late;
    gem.StepInstanceTime(4, late, true);
    gem.StepInstanceTime(1, early, true);
    EXPECT_TRUE(IsColor(Middle(), kRed));
    gem.StepInstanceTime(5, late, true);
    EXPECT_TRUE(IsColor(Middle(), kBlue));

    // A sequence without pictures, out of sight, steps every time and so keeps the other from stepping at all.
    CGemMesh blank = Quad("T10");
    blank.positionKeys = {{.position = {1000, 0, 0}}};
    Load({blank, Quad("T03")});
    // The first argument is the node: the blank one gets 1, the visible one 2.
    m_gem->SetFrameTiming(0, 0, 1);
    m_gem->SetFrameTiming(1, 0, 2);
    GemInstanceState shared;
    for (const float time : {1, 2, 3, 4})
    {
        m_gem->StepInstanceTime(time, shared, true);
        EXPECT_TRUE(IsColor(Middle(), kRed)) << time;
    }

    for (const char* name : {"R03", "EX03"})
    {
        Load({Quad(name)}).SetFrameTiming(0, 0, 1);
        std::map<uint32_t, int> seen;
        for (int instance = 0; instance < 20; ++instance)
        {
            // A new state makes the instance pick its picture afresh, and twenty picks are enough
            // to meet all three.
            GemInstanceState state;
            m_gem->StepInstanceTime(1, state, true);
            ++seen[Middle()];
        }
        EXPECT_EQ(seen.size(), 3u) << name;
    }
}

TEST_F(Gems, AMapObjectRestartsWithASpeedWithinItsRange)
{
    CGemObject& gem = Load({Quad("a")});
    gem.Settings() = {.speed = 1.5f, .minimumSpeed = 1, .maximumSpeed = 2, .randomizeOnRestart = true};
    std::set<float> speeds;
    std::set<bool> loops;
    for (int update = 0; update < 2000; ++update)
    {
        gem.UpdateVisibility({}, {});
        speeds.insert(gem.Settings().speed);
        loops.insert(gem.Settings().looping);
    }
    EXPECT_GE(*speeds.begin(), 1);
    EXPECT_LE(*speeds.rbegin(), 2);
    EXPECT_GT(speeds.size(), 5u);
    EXPECT_EQ(loops.size(), 2u);
}

TEST_F(Gems, NodesFadeAndFlatModeIgnoresThat)
{
    CGemMesh quad = Quad("fading");
    quad.alphaKeys = {{0, 1}, {120, 0}};
    Load({quad}).SetTime(2);
    // Time 2 is frame 60 at 30 frames a second, halfway to the key at 120, so red falls to 0x7F.
    // At time 4 the alpha is 0, and the quad shows only because of flat mode.
    EXPECT_TRUE(IsColor(Middle(), 0x7F0000));
    Load({quad}).SetTime(4);
    m_gem->Settings().flat = true;
    EXPECT_TRUE(IsColor(Middle(), 0xFFFFFF));

    // Replacing the settings as a whole also turns flat mode off again.
    m_gem->Settings() = {.looping = true};
    m_gem->SetTime(10);
    EXPECT_TRUE(IsColor(Middle(), 0x7F0000)) << "back at the restart time";
}

TEST_F(Gems, FacesChooseSubTexturesAndTheCompanionDrawsASecondPass)
{
    CGemMesh quad = Quad("two", 2);
    quad.faces[0].subTexture = 1;
    // 7 is past the two entries of the set, and the face gets the first one, blue.
    quad.faces[1].subTexture = 7;
    Load({quad});
    EXPECT_TRUE(IsColor(At(Draw(), -15, 45), 0xFFFFFF));
    EXPECT_TRUE(IsColor(At(Draw(), 15, 15), kBlue));

    m_install.Write("auv.gem", File({Quad("sheen", 1)}));
    Load({Quad("M")}, true);
    // Red from the object plus green from the companion's node at the same index gives yellow.
    EXPECT_TRUE(IsColor(Middle(), 0xFFFF00));
    Load({Quad("plain"), Quad("M")}, true);
    EXPECT_TRUE(IsColor(Middle(), kRed)) << "the companion has no second node";
    m_install.Write("auv.gem", File({sample::TwoSided(Quad("larger", 1))}));
    Load({Quad("M")}, true);
    EXPECT_TRUE(IsColor(Middle(), kRed));
}

TEST_F(Gems, OnlyAWrongSignatureIsReported)
{
    const test::CObservedBoxes boxes;
    Bytes cut = File({Quad("a")});
    cut.resize(1000);
    const std::string other = m_install.Write("other.gem", "GemDataFile\n!");
    for (const std::string& path : {m_install.Path("missing.gem"), m_install.Write("cut.gem", cut), other})
    {
        EXPECT_FALSE(m_gem.emplace().Load(path));
        // A failed load still leaves an object that can be given a time and drawn.
        m_gem->SetTime(1);
        EXPECT_EQ(Area(Draw()), 0);
    }
    EXPECT_EQ(boxes.Texts(), std::vector{other + " is Not Gem File"});
}
