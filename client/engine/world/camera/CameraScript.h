#pragma once

#include "client/engine/world/format/CameraScriptFile.h"
#include "common/base/math/Matrix.h"

#include <optional>
#include <string_view>

/// Flies the view along a smooth path through key cameras. Lives while the device is open.
class CCameraScript
{
public:
    CCameraScript();
    ~CCameraScript();

    /// Empties the script. With a `home`, every reversal makes it end there.
    void Reset(const std::optional<CameraPose>& home = {});
    /// Replaces the keys by those of a file in the effect-script folder. False if it is missing or damaged.
    bool Load(std::string_view name);
    /// These two take effect with `BuildPath`.
    void AddKey(const CCameraScriptKey& key) { m_keys.push_back(key); }
    void SetKey(size_t index, const CameraPose& pose);
    void BuildPath();
    void Reverse();
    void ApplyKey();

    /// Starts a run, unless there are no keys; or stops it and restores the view from before it.
    void Play(bool start, bool backwards, bool fromCurrentCamera);
    void Update(bool hold, bool loop, bool restoreAtEnd);
    /// Ends a run where it stands: the view stays as it is now.
    void Stop() { m_playing = false; }

    bool IsPlaying() const { return m_playing; }
    const CameraPose& GetPose() const { return m_pose; }
    CMatrix GetViewMatrix() const;

private:
    struct SavedView
    {
        CMatrix view;
        CMatrix projection;
        CVector3 position;
    };

    void Advance(bool loop, bool restoreAtEnd);
    void Rewind();
    void RestoreView();
    /// The end of the path, where a run arrives; none when the last stretch holds the camera.
    std::optional<CameraPose> PathEnd() const;
    /// Leaves the view at the end of a run that neither loops nor restores the view from before it.
    void Settle(const CameraPose& end);

    std::vector<CCameraScriptKey> m_keys;
    std::vector<CameraPose> m_path;
    std::optional<CameraPose> m_home;
    CameraPose m_pose;
    size_t m_key = 0;
    float m_time = 0;
    std::optional<uint32_t> m_lastUpdate;
    bool m_playing = false;
    bool m_reversed = false;
    std::optional<SavedView> m_saved;
    CVector3 m_restoredPosition;
    CMatrix m_viewAtCreation;
};
