#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "tests/support/gui/SampleTexts.h"

#include <optional>

namespace test
{
/// The game state, the network data and a creature registry of its own, installed as the program's, with the game
/// process that draws the world's overlays over the characters, and the fonts and texts that they are written in. The
/// device comes first.
class COverlayGame
{
protected:
    explicit COverlayGame(uint32_t ownId) : m_network(1, ServerType::Normal, "sample")
    {
        m_previousRegistry = &GetCreatureMgr();
        SetCreatureMgr(&m_creatures);
        SetSocialRequestState(&m_social);
        m_network.ownCharacterId = ownId;
        m_process.emplace();
    }
    ~COverlayGame()
    {
        m_process.reset();
        m_creatures.RemoveAll();
        SetCreatureMgr(m_previousRegistry == &m_creatures ? nullptr : m_previousRegistry);
        SetSocialRequestState(nullptr);
    }
    COverlayGame(const COverlayGame&) = delete;
    COverlayGame& operator=(const COverlayGame&) = delete;

    CGameData m_data;
    CNetworkData m_network;
    CSocialRequestState m_social;
    CCreatureManager m_creatures;
    CCreatureManager* m_previousRegistry = nullptr;
    std::optional<CGameProcess> m_process;
    CSampleTexts m_texts;
};
} // namespace test
