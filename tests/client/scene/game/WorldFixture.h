#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/client/ui/support/HudTest.h"

namespace test
{
constexpr uint32_t kOwnId = 7;

/// The in-game scene behind a scene manager, with the game state and a game process, as the world's keys and clicks
/// find them.
class WorldFixture : public HudTest
{
protected:
    explicit WorldFixture(int screenWidth = 800, int screenHeight = 600)
        : HudTest(screenWidth, screenHeight), m_network(1, ServerType::Normal, "sample")
    {
        SetSocialRequestState(&m_social);
        SetCharacterControl(&m_control);
        m_network.ownCharacterId = kOwnId;
        auto scene = std::make_unique<CGameScene>();
        m_scene = scene.get();
        m_scenes.AddScene(std::move(scene));
        m_previousScenes = HasSceneMgr() ? &GetSceneMgr() : nullptr;
        SetSceneMgr(&m_scenes);
        m_scene->Create();
        m_scene->Enter();
    }

    ~WorldFixture() override
    {
        GetCreatureMgr().RemoveAll();
        SetSceneMgr(m_previousScenes);
        SetCharacterControl(nullptr);
        SetSocialRequestState(nullptr);
    }

    void AddOwnCreature()
    {
        // Without a model: the keys need no more than the creature.
        EXPECT_TRUE(GetCreatureMgr().AddCreatureData(kOwnId, {}));
    }

    /// A frame in which these keys went down.
    void Press(std::initializer_list<int> keys)
    {
        SampleInput(0, 0);
        SampleInput(0, 0, keys);
    }

    const CChatHistoryRecord& LastChatLine() const { return m_scene->GetChatDlg()->GetHistory().back(); }

    CGameData m_data;
    CNetworkData m_network;
    CSocialRequestState m_social;
    CCharacterControl m_control;
    CSceneMgr m_scenes;
    CSceneMgr* m_previousScenes = nullptr;
    CGameScene* m_scene = nullptr;
    CGameProcess m_process;
};
} // namespace test
