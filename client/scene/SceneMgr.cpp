/*
 * Keeps the scenes in a list and switches between them by index, while one file-wide pointer to
 * the installed manager serves the static lookups and the message box hook. The hook passes the
 * input focus to the current scene when there is one. Scenes must be added before SetScene can
 * pick them.
 */
#include "client/scene/SceneMgr.h"

#include "client/engine/world/SceneLayer.h"
#include "client/gui/msgbox/MessageBoxHooks.h"
#include "client/scene/Scene.h"

#include <algorithm>

namespace
{
CSceneMgr* g_instance = nullptr;
} // namespace

CSceneMgr::CSceneMgr()
{
    g_instance = this;
    TheMessageBoxHooks().restoreInputFocus = [] {
        if (CScene* scene = GetCurrentScene())
            scene->RestoreInputFocus();
    };
}

CSceneMgr::~CSceneMgr()
{
    m_scenes.clear();
    m_current = nullptr;
    if (g_instance == this)
    {
        g_instance = nullptr;
        // Only the installed manager puts the default hook back; a manager made later keeps the
        // hook in place.
        TheMessageBoxHooks().restoreInputFocus = MessageBoxHooks{}.restoreInputFocus;
    }
}

void CSceneMgr::AddScene(std::unique_ptr<CScene> scene)
{
    if (!scene)
        return;
    const bool held = std::ranges::any_of(m_scenes, [&](const auto& kept) { return kept.get() == scene.get(); });
    if (held)
    {
        // Already ours: the caller's pointer must not delete it a second time.
        (void)scene.release();
        return;
    }
    m_scenes.push_back(std::move(scene));
}

void CSceneMgr::SetScene(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_scenes.size())
        return;
    // Every change of screens turns the night light around the player back on.
    CSceneLayer::NightLightSwitch = true;
    if (m_current)
        m_current->Leave();
    // Set before Enter, so GetCurrentScene already answers the new scene there, while
    // GetCurrentIndex still gives the old index until Enter returns.
    m_current = m_scenes[static_cast<size_t>(index)].get();
    m_current->Enter();
    m_currentIndex = index;
}

CScene* CSceneMgr::FindScene(int id) const
{
    const auto found = std::ranges::find_if(m_scenes, [id](const auto& scene) { return scene->GetId() == id; });
    return found == m_scenes.end() ? nullptr : found->get();
}

int CSceneMgr::CallCreate()
{
    return m_current ? m_current->Create() : SceneResult::kFail;
}

CSceneMgr* CSceneMgr::GetInstance()
{
    return g_instance;
}

CScene* CSceneMgr::GetCurrentScene()
{
    return g_instance ? g_instance->m_current : nullptr;
}

CSceneMgr& GetSceneMgr()
{
    // Needs an installed manager; HasSceneMgr tells whether there is one.
    return *g_instance;
}

void SetSceneMgr(CSceneMgr* mgr)
{
    g_instance = mgr;
}

bool HasSceneMgr()
{
    return g_instance != nullptr;
}
