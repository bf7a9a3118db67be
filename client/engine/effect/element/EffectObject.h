#pragma once

#include "client/engine/effect/element/EffElement.h"
#include "client/engine/effect/format/EffectFile.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

/// One loaded ".eff" file: elements that play together on one frame clock. Main thread only.
///
/// Load it, place it, make it active, and update it until that gives false. Drawing expects the states of an effect
/// pass: blending on, lighting and culling off.
class CEffectObject
{
public:
    /// For `Update`: advance by the time that has passed.
    static constexpr float kOwnTiming = -1;

    CEffectObject();
    CEffectObject(const CEffectObject&) = delete;

    /// Reads folder + fileName. Of a damaged file the elements before the damage are kept; an object without elements
    /// finishes at its first update. One that is not `visible` only keeps time.
    void Load(const std::string& folder, const std::string& fileName, bool visible = true);
    /// Back to the state that making and loading it left, with the same file, visibility and marking; the elements
    /// keep their memory and textures. The pool of played objects calls it.
    void Restart();
    /// Null when no file was loaded.
    const EffectFile* GetFile() const { return m_file.get(); }
    bool IsVisible() const { return m_context.visible; }
    bool IsMarked() const { return m_context.marked; }

    /// False when the effect has finished. With its own timing, the elements see the frame from before the advance.
    bool Update(uint32_t elapsedMs, float frame = kOwnTiming);
    void Render();

    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    /// What billboards face, borrowed; the view camera's until this is called.
    void SetViewMatrix(const CMatrix& view) { m_context.viewMatrix = &view; }
    void SetPosition(const CVector3& position) { m_context.position = position; }
    const CVector3& GetPosition() const { return m_context.position; }
    void SetScale(const CVector3& scale) { m_context.scale = scale; }
    /// In degrees: about x, then y, then z.
    void SetRotation(const CVector3& degrees);
    void SetRotationQuat(const CQuaternion& rotation) { m_context.rotation = rotation; }

    void SetLoop(bool loop) { m_context.loop = loop; }
    void SetLoopStartFrame(uint32_t frame) { m_loopStartFrame = frame; }
    /// Where a loop wraps; the frame count until this is called.
    void SetLoopEndFrame(uint32_t frame) { m_loopEndFrame = frame; }
    // EffectContext says what these do.
    void SetMarked(bool marked) { m_context.marked = marked; }
    void SetPlayerOwned(bool owned) { m_context.playerOwned = owned; }
    void SetAttached(bool attached) { m_context.attached = attached; }
    /// -1 for not yet.
    void SetArrivalFrame(int frame) { m_context.arrived = frame != -1; }

    float GetCurrentFrame() const { return m_context.currentFrame; }
    void SetCurrentFrame(float frame) { m_context.currentFrame = frame; }
    float GetPreviousFrame() const { return m_previousFrame; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    uint32_t GetFrameInterval() const { return m_frameInterval; }
    /// At least 1 ms.
    void SetFrameInterval(uint32_t milliseconds) { m_frameInterval = std::max(milliseconds, 1u); }
    float GetFrameStep() const { return m_context.frameStep; }

private:
    EffectContext m_context;
    /// What the elements were made from, and what they borrow.
    std::shared_ptr<const EffectFile> m_file;
    std::vector<std::unique_ptr<CEffElement>> m_elements;
    uint32_t m_frameCount = 0;
    uint32_t m_frameInterval = 33;
    uint32_t m_loopStartFrame = 0;
    std::optional<uint32_t> m_loopEndFrame;
    float m_previousFrame = 0;
    bool m_active = false;
};
