/*
 * Owns the running effects, steps them on request, draws them and destroys them. Scripts sit in
 * three lists of owned pointers, where an index holds only until an earlier entry is removed.
 * Element effects sit in slots whose number is a stable id, beside one list of ids in use and one
 * of ids to hand out again. SetDevice comes before the adds, because a script receives the device
 * that is current when it joins. An update that finds its script finished removes the entry on the
 * spot, so a caller looping by index must not advance after a removal.
 */
#include "client/engine/effect/manager/EffectMgr.h"

#include "client/engine/effect/EffectStates.h"
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/trail/Trail.h"
#include "client/engine/graphics/device/Vertices.h"
#include "common/base/Clock.h"
#include "common/base/math/Projection.h"
#include "common/platform/RenderOption.h"

#include <algorithm>

namespace
{
// A starting capacity, not a limit: both lists grow past it.
constexpr size_t kReservedEntries = 40;

// The interface's effects are authored in this space, centred on the viewport, whatever the screen's size.
constexpr float kScreenSpaceSize = 100;
constexpr float kScreenNear = 0.1f;
constexpr float kScreenFar = 10000;
// Depth between the near and far planes, as a fraction. With a viewport depth range of 0 to 1 it
// lands at 0.1 + 0.2 * 9999.9, about 2000 units in front of the eye.
constexpr float kScreenDepth = 0.2f;

/// Placed scripts are culled with a sphere of this radius around their start.
constexpr float kAttachedRadius = 600;

/// Whether effect scripts may run their screen transitions, which the player can switch off.
bool AllowsScreenTransitions()
{
    return GetRenderOption().screenTransitions != 0;
}

/// Empties the list and frees its storage; its entries are destroyed after it is empty.
template <class T>
void Free(std::vector<T>& list)
{
    // A script whose destruction calls back into the manager meets an empty list here, not one
    // that is half destroyed.
    std::vector<T> gone;
    gone.swap(list);
}

// Gives the list's size when the script is not found. The delete methods rely on this, as they
// ignore an index beyond the list. Addresses are compared and `script` is never read through, so a
// pointer to a script that is already destroyed may be passed.
size_t IndexOf(const std::vector<std::unique_ptr<CEffectScript>>& list, const CEffectScript* script)
{
    const auto found = std::ranges::find_if(list, [&](const auto& entry) { return entry.get() == script; });
    return static_cast<size_t>(found - list.begin());
}
} // namespace

CEffectMgr::CEffectMgr()
{
    m_objects.reserve(kReservedEntries);
    m_worldEffects.reserve(kReservedEntries);
    // Element effects added before the first UpdateEffectObjects with a device are handed this
    // matrix.
    m_viewMatrix = CMatrix{{}};
}

CEffectMgr::~CEffectMgr()
{
    Release();
}

CEffectScript* CEffectMgr::AddWorldEffect(std::unique_ptr<CEffectScript> script)
{
    // The cap is tested before the script is moved into the list. With a cap of 5, the sixth
    // counted script arrives at a count of 5, passes and makes it 6; the seventh is refused, and
    // its destruction happens as the parameter goes out of scope. Scripts that are not counted
    // skip the test and always get in.
    if (IsCounted(*script))
    {
        if (m_cappedCount > kWorldCap)
            return nullptr;
        ++m_cappedCount;
    }
    script->SetDevice(m_device);
    // The pointer stays good when the vector grows, since only the owning pointers move, not the
    // scripts. It must also enter the live set, or IsWorldEffectGone would report a running script
    // as gone.
    CEffectScript* added = m_worldEffects.emplace_back(std::move(script)).get();
    m_liveWorldEffects.Insert(added);
    return added;
}

int32_t CEffectMgr::AddAttachedEffect(std::unique_ptr<CEffectScript> script)
{
    script->SetDevice(m_device);
    script->SetAttached(true);
    m_attachedEffects.push_back(std::move(script));
    // The index is a position, not an id: it goes stale as soon as an entry before it is removed.
    return GetAttachedEffectCount() - 1;
}

CEffectScript* CEffectMgr::AddScriptEffect(std::unique_ptr<CEffectScript> script)
{
    script->SetSound2D(true);
    // This has to come before the IsScreenEffect test below, so that a composite script is turned
    // to face the screen as well.
    if (script->GetSubScriptCount() > 0)
        script->SetScreenEffect(true);
    // The screen pass draws it with an identity view, in which parts laid out to face the world's camera would turn
    // and narrow with that camera's heading.
    if (script->IsScreenEffect())
        script->FaceTheScreen();
    script->SetDevice(m_device);
    return m_scriptEffects.emplace_back(std::move(script)).get();
}

int32_t CEffectMgr::AddEffectObject(CEffectObjectPool::Handle object)
{
    // The object gets the view as of the last UpdateEffectObjects, not one read from the device
    // now.
    object->SetViewMatrix(m_viewMatrix);
    // Starting the clock at the present makes a new object wait one whole frame interval before
    // its first update.
    EffectSlot slot{std::move(object), TickCount()};
    int32_t id = 0;
    // Slots are never closed up, so an id keeps its meaning while its object lives. With ids 0, 1
    // and 2 in use, removing 1 leaves a hole that the next add fills: it returns 1, and the active
    // list then reads 0, 2, 1, which is also the order of drawing.
    if (!m_freeIds.empty())
    {
        id = m_freeIds.back();
        m_freeIds.pop_back();
        m_objects[static_cast<size_t>(id)] = std::move(slot);
    }
    else
    {
        id = static_cast<int32_t>(m_objects.size());
        m_objects.push_back(std::move(slot));
    }
    m_activeIds.push_back(id);
    return id;
}

int32_t CEffectMgr::UpdateWorldEffect(size_t index)
{
    if (index >= m_worldEffects.size())
        return kEffectRunning;
    CEffectScript* script = m_worldEffects[index].get();
    if (!script)
    {
        // An empty entry holds no script to uncount or to strike from the live set, so it is taken
        // out directly.
        RemoveAt(m_worldEffects, index);
        return kEffectFinished;
    }

    const int32_t result = script->Step(AllowsScreenTransitions());
    if (result == kEffectFinished)
    {
        // Goes through the full delete rather than RemoveAt, since the capped count and the live
        // set have to follow.
        DeleteWorldEffectAt(index);
        return kEffectFinished;
    }
    // The mark is written after each unfinished step, so it is cleared again by the first step
    // that brings no event.
    script->SetEventReported(result == kEffectEvent);
    return result;
}

bool CEffectMgr::UpdateAttachedEffect(size_t index)
{
    if (index >= m_attachedEffects.size())
        return false;
    CEffectScript* script = m_attachedEffects[index].get();
    // Placed scripts always may run their transitions; the player's option is asked only for world
    // and script effects. An empty entry counts as finished and is removed below.
    const int32_t result = script ? script->Step(true) : kEffectFinished;
    if (result == kEffectFinished)
    {
        RemoveAt(m_attachedEffects, index);
        return false;
    }
    script->SetEventReported(result == kEffectEvent);
    return result == kEffectEvent;
}

bool CEffectMgr::UpdateScriptEffect(size_t index)
{
    if (index >= m_scriptEffects.size())
        return false;
    CEffectScript* script = m_scriptEffects[index].get();
    const int32_t result = script ? script->Step(AllowsScreenTransitions()) : kEffectFinished;
    if (result == kEffectFinished)
    {
        RemoveAt(m_scriptEffects, index);
        return false;
    }
    script->SetEventReported(result == kEffectEvent);
    return result == kEffectEvent;
}

void CEffectMgr::UpdateEffectObjects()
{
    // One copy of the view serves the whole pass, so the device's view transform must be current
    // before this is called. Without a device the previous copy stays, and the objects still
    // advance.
    if (m_device)
        m_viewMatrix = GetTransform(m_device, D3DTS_VIEW);
    m_now = TickCount();

    // Removal keeps the position, so that the next id is not skipped.
    for (size_t position = 0, count = m_activeIds.size(); count > 0; --count)
    {
        EffectSlot& slot = m_objects[static_cast<size_t>(m_activeIds[position])];
        CEffectObject& object = *slot.object;
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        const uint32_t elapsed = m_now - slot.lastTime;
        // An inactive object is kept, not deleted, and its time stands still. If it becomes active
        // later, its first update receives the whole pause as elapsed time.
        if (!object.IsActive() || elapsed < object.GetFrameInterval())
        {
            ++position;
            continue;
        }
        if (object.Update(elapsed))
        {
            // What is left of the time below one interval is dropped.
            slot.lastTime = m_now;
            ++position;
        }
        else
            RemoveEffectObject(position);
    }
}

void CEffectMgr::RemoveEffectObject(size_t activeIndex)
{
    const int32_t id = m_activeIds[activeIndex];
    m_freeIds.push_back(id);
    // The handle is moved into a local, so the object goes at the end of the function, when the id
    // has already left the active list. The slot itself stays, empty, until its id is used again.
    const CEffectObjectPool::Handle object = std::move(m_objects[static_cast<size_t>(id)].object);
    m_activeIds.erase(m_activeIds.begin() + static_cast<std::ptrdiff_t>(activeIndex));
}

void CEffectMgr::RenderWorldEffects()
{
    for (const auto& script : m_worldEffects)
    {
        if (script)
            script->Render();
    }
}

void CEffectMgr::RenderAttachedEffects(bool visible)
{
    if (!m_device)
        return;
    // The planes come from the transforms set on the device at this moment, so the camera must be
    // set before this pass.
    m_frustum.Build(m_device);
    // The count is taken once, so scripts added while drawing wait for the next pass; the second
    // test guards against a list that shrinks meanwhile.
    for (size_t index = 0, count = m_attachedEffects.size(); index < count && index < m_attachedEffects.size(); ++index)
    {
        CEffectScript* script = m_attachedEffects[index].get();
        if (!script)
            continue;
        // Out of view, a script is skipped only when both flags are set; lacking either one, it
        // goes on to the tests below.
        if (!visible && script->IsPassFilter() && script->IsSphereCulled())
            continue;
        if (script->HasTimeWindow() && !script->IsInWindow())
            continue;
        // A script without a start point has no place to test, so it is drawn unculled.
        if (script->IsStartSet() && script->IsSphereCulled() &&
            !m_frustum.IsSphereInside(script->GetStartPoint(), kAttachedRadius))
            continue;
        script->Render();
    }
}

void CEffectMgr::RenderScreenEffects()
{
    if (!m_device)
        return;
    for (const auto& entry : m_scriptEffects)
    {
        CEffectScript* script = entry.get();
        if (!script)
            continue;

        // Viewport and transforms are saved and put back around each script, so whatever one
        // script leaves in these three transforms does not reach the next script or the world's
        // drawing.
        D3DVIEWPORT8 port{};
        m_device->GetViewport(&port);
        const CMatrix world = GetTransform(m_device, D3DTS_WORLD);
        const CMatrix view = GetTransform(m_device, D3DTS_VIEW);
        const CMatrix projection = GetTransform(m_device, D3DTS_PROJECTION);

        const CMatrix screen = MatrixOrthoLH(kScreenSpaceSize, kScreenSpaceSize, kScreenNear, kScreenFar);
        SetTransform(m_device, D3DTS_PROJECTION, screen);
        SetTransform(m_device, D3DTS_WORLD, MatrixIdentity());
        SetTransform(m_device, D3DTS_VIEW, MatrixIdentity());

        if (script->IsScreenEffect())
        {
            const ScreenViewport viewport{static_cast<float>(port.X),
                                          static_cast<float>(port.Y),
                                          static_cast<float>(port.Width),
                                          static_cast<float>(port.Height),
                                          port.MinZ,
                                          port.MaxZ};
            // Turns a point in pixels into the 100 x 100 space. On an 800 x 600 viewport at the
            // origin, (400, 300) becomes the centre (0, 0), and the top right corner (800, 0)
            // becomes (50, 50). It is worked out again at each draw, so a changed viewport or
            // screen point takes effect at once.
            const auto place = [&](CEffectScript& placed) {
                const CVector2 point = placed.GetScreenPoint();
                const CVector3 start = Vec3Unproject({point.x, point.y, kScreenDepth}, viewport, screen);
                placed.SetStartPosition(start.x, start.y, start.z);
            };
            // For a composite script each part has its own screen point; the parent's own point is
            // not used.
            if (script->GetSubScriptCount() > 0)
            {
                for (int32_t sub = 0; sub < script->GetSubScriptCount(); ++sub)
                    place(*script->GetSubScript(sub));
            }
            else
                place(*script);
        }
        script->Render();

        SetTransform(m_device, D3DTS_PROJECTION, projection);
        SetTransform(m_device, D3DTS_WORLD, world);
        SetTransform(m_device, D3DTS_VIEW, view);
    }
}

void CEffectMgr::RenderEffectObjects()
{
    if (!m_device)
        return;
    // Shared state is set once for the whole list. Depth writing is off so that translucent
    // objects do not cut holes in those drawn after them, and culling is off so that both faces
    // show.
    m_device->SetVertexShader(LitVertex::kFvf);
    m_device->SetTexture(0, nullptr);
    m_device->SetTexture(1, nullptr);
    ModulateTextureByDiffuse(m_device);
    FilterLinearly(m_device);
    SetBlendFactors(m_device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    SetRenderStates(m_device, {{D3DRS_LIGHTING, FALSE},
                               {D3DRS_ALPHABLENDENABLE, TRUE},
                               {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
                               {D3DRS_ALPHAREF, 0},
                               {D3DRS_CULLMODE, D3DCULL_NONE},
                               {D3DRS_ZWRITEENABLE, FALSE}});

    for (const int32_t id : m_activeIds)
    {
        CEffectObject& object = *m_objects[static_cast<size_t>(id)].object;
        if (object.IsActive())
            object.Render();
    }

    // World goes back to identity so that later drawing is not placed by the last object's matrix.
    // Lighting, the alpha test settings and the blend factors are not put back here.
    SetTransform(m_device, D3DTS_WORLD, MatrixIdentity());
    SetRenderStates(m_device,
                    {{D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_ALPHABLENDENABLE, FALSE}});
}

std::optional<std::string> CEffectMgr::GetWorldEffectName(size_t index) const
{
    // An index beyond the list throws here, unlike in GetWorldEffect. The name is copied, so the
    // result outlives the script.
    const CEffectScript* script = m_worldEffects.at(index).get();
    return script ? std::optional(std::string(script->GetName())) : std::nullopt;
}

CEffectScript* CEffectMgr::GetWorldEffect(size_t index) const
{
    return index < m_worldEffects.size() ? m_worldEffects[index].get() : nullptr;
}

CEffectScript* CEffectMgr::GetAttachedEffect(size_t index) const
{
    return index < m_attachedEffects.size() ? m_attachedEffects[index].get() : nullptr;
}

CEffectScript* CEffectMgr::GetScriptEffect(size_t index) const
{
    return index < m_scriptEffects.size() ? m_scriptEffects[index].get() : nullptr;
}

CEffectObject* CEffectMgr::GetEffectObject(int32_t id) const
{
    return id >= 0 && static_cast<size_t>(id) < m_objects.size() ? m_objects[static_cast<size_t>(id)].object.get()
                                                                 : nullptr;
}

bool CEffectMgr::IsWorldEffectAt(size_t index, const CEffectScript* script) const
{
    return index < m_worldEffects.size() && m_worldEffects[index].get() == script;
}

bool CEffectMgr::IsScriptEffectAt(size_t index, const CEffectScript* script) const
{
    // Throws for an index beyond the list, where IsWorldEffectAt answers false.
    return m_scriptEffects.at(index).get() == script;
}

bool CEffectMgr::IsWorldEffectGone(const CEffectScript* script) const
{
    return !m_liveWorldEffects.Contains(script);
}

bool CEffectMgr::IsScriptEffectGone(const CEffectScript* script) const
{
    // Walks the list, unlike the set lookup for world effects, so its cost grows with the number
    // of script effects.
    return IndexOf(m_scriptEffects, script) == m_scriptEffects.size();
}

bool CEffectMgr::IsCounted(const CEffectScript& script) const
{
    return !script.IsPlayerOwned() && script.IsCapped() && !script.IsCapExempt();
}

void CEffectMgr::DeleteWorldEffectAt(size_t index)
{
    if (index >= m_worldEffects.size())
        return;
    // Only the cap's own two flags matter here: an exempt script is not looked at.
    const CEffectScript* script = m_worldEffects[index].get();
    if (script && !script->IsPlayerOwned() && script->IsCapped() && m_cappedCount > 0)
        --m_cappedCount;
    // Struck from the set before the script is destroyed, so that anything its destruction calls
    // already sees it as gone.
    m_liveWorldEffects.Erase(script);
    RemoveAt(m_worldEffects, index);
}

void CEffectMgr::DeleteWorldEffect(const CEffectScript* script)
{
    DeleteWorldEffectAt(IndexOf(m_worldEffects, script));
}

void CEffectMgr::DeleteAttachedEffectAt(size_t index)
{
    if (index < m_attachedEffects.size())
        RemoveAt(m_attachedEffects, index);
}

void CEffectMgr::DeleteScriptEffectAt(size_t index)
{
    if (index < m_scriptEffects.size())
        RemoveAt(m_scriptEffects, index);
}

void CEffectMgr::DeleteScriptEffect(const CEffectScript* script)
{
    DeleteScriptEffectAt(IndexOf(m_scriptEffects, script));
}

void CEffectMgr::RemoveAt(ScriptList& list, size_t index)
{
    // The entry is out of the list before the script goes, so that nothing its destruction calls can meet it.
    const std::unique_ptr<CEffectScript> script = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void CEffectMgr::DeleteWorldEffects()
{
    Free(m_worldEffects);
    m_liveWorldEffects.Clear();
    // Else capped effects could be refused for ever.
    m_cappedCount = 0;
}

void CEffectMgr::DeleteAttachedEffects()
{
    Free(m_attachedEffects);
}

void CEffectMgr::DeleteScriptEffects()
{
    Free(m_scriptEffects);
}

void CEffectMgr::DeleteTrails()
{
    // Destroying the entries needs the complete CTrail type, which the header only declares, so
    // the include of Trail.h must stay.
    Free(m_trails);
}

void CEffectMgr::DeleteEffectObjects()
{
    // The three lists go together: an id left in either of the others would point at a slot that
    // no longer exists. Numbering starts again at 0.
    Free(m_objects);
    Free(m_activeIds);
    Free(m_freeIds);
}

void CEffectMgr::Release()
{
    // The lists must be emptied before the pool is cleared, because handles still held here go
    // back to it. The buffers and the pool are not members, so destroying a sector's own manager
    // reaches them too.
    DeleteEffectObjects();
    DeleteWorldEffects();
    DeleteAttachedEffects();
    DeleteScriptEffects();
    DeleteTrails();
    // The scripts gave their objects and buffers back on the way.
    CEffectScript::ForgetKeptBuffers();
    CEffectObjectPool::GetInstance().Clear();
}

CEffectMgr& GetEffectMgr()
{
    static CEffectMgr manager;
    return manager;
}
