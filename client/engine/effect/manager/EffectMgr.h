#pragma once

#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/manager/Frustum.h"
#include "common/base/AddressSet.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEffectScript;
class CTrail;

/// The effects that are playing, in four lists:
///
/// - world effects: scripts that game code starts in the world; the capped ones among them are limited in number;
/// - attached effects: the scripts placed on a terrain sector, which embeds a manager of its own for them;
/// - script effects: scripts that the interface plays on the screen, with 2D sound, drawn after the world;
/// - element effects: `CEffectObject`s under small integer ids, advanced by the clock and drawn with alpha blending.
///
/// The manager takes ownership of whatever is added. It does not step its script lists by itself: their owners call
/// the per-entry updates, and a step that reports the end deletes the entry at once, so later entries move down by one.
/// Game code keeps its own pointers to the scripts it started and asks `IsWorldEffectGone` or `IsScriptEffectGone`
/// before it uses one again. Main thread only.
class CEffectMgr
{
public:
    /// Capped world effects beyond this are refused; the test is "more than", so one more than this fits.
    static constexpr int32_t kWorldCap = 5;

    CEffectMgr();
    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;
    ~CEffectMgr();

    /// Handed to every script and element effect added afterwards.
    void SetDevice(IDirect3DDevice8* device) { m_device = device; }
    IDirect3DDevice8* GetDevice() const { return m_device; }

    /// Null when the cap refuses it; a refused script is destroyed.
    CEffectScript* AddWorldEffect(std::unique_ptr<CEffectScript> script);
    /// The new entry's index. Marks the script as attached.
    int32_t AddAttachedEffect(std::unique_ptr<CEffectScript> script);
    /// Plays with 2D sound; a composite script is placed at its sub-scripts' screen points.
    CEffectScript* AddScriptEffect(std::unique_ptr<CEffectScript> script);
    /// The id, reusing the one freed last.
    int32_t AddEffectObject(CEffectObjectPool::Handle object);

    /// One step of entry `index`: 0 when it finished (and is deleted), 1 while it runs, 2 at an event frame. An index
    /// beyond the list gives 1 and does nothing.
    int32_t UpdateWorldEffect(size_t index);
    /// True at an event frame of the entry.
    bool UpdateAttachedEffect(size_t index);
    bool UpdateScriptEffect(size_t index);
    /// Advances each active element effect whose frame interval has passed, and deletes those that end.
    void UpdateEffectObjects();

    void RenderWorldEffects();
    /// `visible` is whether the owning sector is in view; out of view only the scripts that ask to be drawn anyway are.
    void RenderAttachedEffects(bool visible);
    /// In a 100 x 100 orthographic space centred on the viewport, whatever its size.
    void RenderScreenEffects();
    void RenderEffectObjects();

    int32_t GetWorldEffectCount() const { return static_cast<int32_t>(m_worldEffects.size()); }
    int32_t GetAttachedEffectCount() const { return static_cast<int32_t>(m_attachedEffects.size()); }
    int32_t GetScriptEffectCount() const { return static_cast<int32_t>(m_scriptEffects.size()); }
    int32_t GetCappedCount() const { return m_cappedCount; }
    size_t GetEffectObjectCount() const { return m_activeIds.size(); }

    /// `index` must be valid; nothing for an empty entry.
    std::optional<std::string> GetWorldEffectName(size_t index) const;
    CEffectScript* GetWorldEffect(size_t index) const;
    CEffectScript* GetAttachedEffect(size_t index) const;
    CEffectScript* GetScriptEffect(size_t index) const;
    /// Null for an id that is not in use.
    CEffectObject* GetEffectObject(int32_t id) const;

    /// False for an index beyond the list.
    bool IsWorldEffectAt(size_t index, const CEffectScript* script) const;
    /// `index` must be valid.
    bool IsScriptEffectAt(size_t index, const CEffectScript* script) const;
    /// True when the script is not, or no longer, in that list.
    bool IsWorldEffectGone(const CEffectScript* script) const;
    bool IsScriptEffectGone(const CEffectScript* script) const;

    // Each deletes the script; nothing happens for an index beyond the list or a script that is not in it.
    void DeleteWorldEffectAt(size_t index);
    void DeleteWorldEffect(const CEffectScript* script);
    void DeleteAttachedEffectAt(size_t index);
    void DeleteScriptEffectAt(size_t index);
    void DeleteScriptEffect(const CEffectScript* script);

    /// Also forgets the capped count.
    void DeleteWorldEffects();
    void DeleteAttachedEffects();
    void DeleteScriptEffects();
    void DeleteTrails();
    void DeleteEffectObjects();
    /// Everything above, element effects first.
    void Release();

private:
    using ScriptList = std::vector<std::unique_ptr<CEffectScript>>;

    struct EffectSlot
    {
        CEffectObjectPool::Handle object;
        uint32_t lastTime = 0;
    };

    bool IsCounted(const CEffectScript& script) const;
    static void RemoveAt(ScriptList& list, size_t index);
    void RemoveEffectObject(size_t activeIndex);

    IDirect3DDevice8* m_device = nullptr;
    /// Element effects face this copy of the view.
    CMatrix m_viewMatrix;
    std::vector<int32_t> m_activeIds;
    std::vector<int32_t> m_freeIds;
    ScriptList m_attachedEffects;
    ScriptList m_scriptEffects;
    std::vector<std::unique_ptr<CTrail>> m_trails;
    uint32_t m_now = 0;
    int32_t m_cappedCount = 0;
    CFrustum m_frustum;
    std::vector<EffectSlot> m_objects;
    ScriptList m_worldEffects;
    /// The scripts of `m_worldEffects`, so that game code can ask after its own in constant time; the set keeps its
    /// memory as scripts come and go.
    CAddressSet m_liveWorldEffects;
};

/// The manager of the world's effects, which lives as long as the process.
CEffectMgr& GetEffectMgr();
