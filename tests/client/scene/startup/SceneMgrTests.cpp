/*
 * Checks how the scene manager switches, creates and looks up scenes, using scenes that write
 * their calls into one journal, so that the order of calls can be compared as a list. Further
 * tests cover the manager's registration as the current instance, the night light that a switch
 * turns on, and the fade level's alpha.
 */
#include "client/engine/world/SceneLayer.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/// Writes each operation that reaches it into a shared journal.
class CJournalScene : public CScene
{
public:
    CJournalScene(int32_t id, std::vector<std::string>& journal, int createResult = 0)
        : CScene(id), m_journal(journal), m_createResult(createResult)
    {
    }

    int SetRenderStates(IDirect3DDevice8*) override { return 0; }
    int Render(IDirect3DDevice8*) override { return 0; }
    int RenderWindows(IDirect3DDevice8*) override { return 0; }
    int Update() override { return 0; }
    int Create() override { return Note("create", m_createResult); }
    int Destroy() override { return Note("destroy"); }
    int Release() override { return 0; }
    int MsgProc(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int Enter() override { return Note("enter"); }
    int Leave() override { return Note("leave"); }

private:
    // Writes the entry before it returns the result, so a creation that fails is in the journal
    // too.
    int Note(const char* what, int result = 0)
    {
        m_journal.push_back(std::to_string(GetId()) + " " + what);
        return result;
    }

    std::vector<std::string>& m_journal;
    int m_createResult;
};

class SceneManager : public testing::Test
{
protected:
    SceneManager()
    {
        // Ids and indexes agree here, so SetScene(3) enters the scene with id 3. Scene 2 is the
        // one whose creation fails.
        for (int id = 0; id < 5; ++id)
            scenes.AddScene(std::make_unique<CJournalScene>(id, journal, id == 2 ? SceneResult::kFail : 0));
    }

    // Declared before the manager and so destroyed after it: the scenes hold a reference to this
    // journal for as long as they live.
    std::vector<std::string> journal;
    CSceneMgr scenes;
};

TEST_F(SceneManager, SwitchesLeaveTheOldSceneAndEnterTheNewOneAndCreateOnlyTheCurrent)
{
    EXPECT_EQ(CSceneMgr::GetInstance(), &scenes);
    EXPECT_EQ(CSceneMgr::GetCurrentScene(), nullptr);
    // With no current scene the call fails by itself and reaches none of the scenes.
    EXPECT_EQ(scenes.CallCreate(), SceneResult::kFail);
    EXPECT_TRUE(journal.empty());

    scenes.SetScene(1);
    EXPECT_EQ(scenes.CallCreate(), 0);
    scenes.SetScene(3);
    // Choosing the current scene again is a full switch: it is left and entered once more, hence
    // the second "3 enter".
    scenes.SetScene(3);
    scenes.SetScene(2);
    EXPECT_EQ(scenes.CallCreate(), SceneResult::kFail);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 enter", "1 create", "1 leave", "3 enter", "3 leave", "3 enter",
                                                 "3 leave", "2 enter", "2 create"}));
    EXPECT_EQ(scenes.GetCurrentIndex(), 2);
    EXPECT_EQ(CSceneMgr::GetCurrentScene()->GetId(), 2);
    EXPECT_EQ(scenes.FindScene(4)->GetId(), 4);
    EXPECT_EQ(scenes.FindScene(7), nullptr);

    // An index that names no scene changes nothing.
    scenes.SetScene(5);
    scenes.SetScene(-1);
    EXPECT_EQ(scenes.GetCurrentIndex(), 2);
    EXPECT_EQ(journal.size(), 9u);
}

TEST_F(SceneManager, AddingAHeldSceneAgainKeepsOneEntryAndTheManagerDeletesWithoutLeaving)
{
    CScene* second = scenes.FindScene(1);
    // The manager already owns this scene, so AddScene() has to recognise the pointer. A second
    // entry would have it deleted twice.
    scenes.AddScene(std::unique_ptr<CScene>(second));
    EXPECT_EQ(scenes.GetSceneCount(), 5u);
    scenes.SetScene(0);
    journal.clear();
    {
        auto other = std::make_unique<CSceneMgr>();
        EXPECT_EQ(CSceneMgr::GetInstance(), other.get());
        // Constructing the other manager made it the instance, so the registration is handed back
        // before that one is destroyed. The check after the block shows that its destruction
        // leaves the registration alone.
        SetSceneMgr(&scenes);
    }
    EXPECT_EQ(CSceneMgr::GetInstance(), &scenes);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneManager, EverySwitchTurnsTheNightLightBackOn)
{
    CSceneLayer::NightLightSwitch = false;
    scenes.SetScene(0);
    EXPECT_TRUE(CSceneLayer::NightLightSwitch);
    // Cleared again to show that even choosing the scene that is already current turns the light
    // on.
    CSceneLayer::NightLightSwitch = false;
    scenes.SetScene(0);
    EXPECT_TRUE(CSceneLayer::NightLightSwitch);
}

TEST(SceneFade, AlphaIsTheLevelScaledWithTheSinglePrecisionFactor)
{
    struct Case
    {
        int32_t level;
        int alpha;
    };
    // The values fit a factor of 255 / 200 = 1.275 with the fraction dropped: 199 gives 253.7 and
    // so 253. In single precision 1.275 lies slightly lower, which is why 200 ends at 254 and not
    // 255.
    for (const Case& test : {Case{0, 0}, Case{1, 1}, Case{100, 127}, Case{199, 253}, Case{200, 254}})
        EXPECT_EQ(CScene::FadeAlpha(test.level), test.alpha) << test.level;
}
} // namespace
