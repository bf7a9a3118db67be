#pragma once

#include <memory>
#include <vector>

class CScene;

/// Owns the five scenes for the whole run and keeps one current. Scenes are added in identifier order, so a scene's
/// index in the list equals its identifier: `SetScene` takes an index, `FindScene` an identifier.
class CSceneMgr
{
public:
    CSceneMgr();
    /// Deletes every scene; calls neither `Leave` nor `Destroy`.
    virtual ~CSceneMgr();
    CSceneMgr(const CSceneMgr&) = delete;
    CSceneMgr& operator=(const CSceneMgr&) = delete;

    /// Takes ownership and appends, unless the list already holds that scene.
    void AddScene(std::unique_ptr<CScene> scene);
    /// Turns the night light back on, leaves the current scene and enters the scene at `index`; an index outside the
    /// list does nothing. Switching to the current scene leaves and enters it again.
    void SetScene(int index);
    /// The first scene with this identifier, or null.
    CScene* FindScene(int id) const;
    /// `Create` of the current scene; E_FAIL when there is none.
    int CallCreate();
    int GetCurrentIndex() const { return m_currentIndex; }
    CScene* GetCurrent() const { return m_current; }
    size_t GetSceneCount() const { return m_scenes.size(); }

    /// The manager made last (null before the first), and its current scene (null before the first switch).
    static CSceneMgr* GetInstance();
    static CScene* GetCurrentScene();

private:
    std::vector<std::unique_ptr<CScene>> m_scenes;
    CScene* m_current = nullptr;
    int m_currentIndex = 0;
};

/// The program's scene manager; the application installs it, a test its own.
CSceneMgr& GetSceneMgr();
void SetSceneMgr(CSceneMgr* mgr);
/// True while a scene manager is installed.
bool HasSceneMgr();
