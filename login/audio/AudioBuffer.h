#pragma once

#include "common/base/math/Vector3.h"

#include <cstdint>
#include <string_view>

/// A playable sound with one or more copies, each of which plays on its own. An index that names no copy is ignored.
/// Failures are thrown as SoundError.
class CAudioBuffer
{
public:
    enum class Type
    {
        Sound = 0,
        Music = 2,
        Null = 3,
    };

    virtual ~CAudioBuffer() = default;

    /// Starts a copy that is free and gives its index; -1 when there is none.
    virtual int Play(bool loop) = 0;
    virtual void PlayAt(size_t index, bool loop) = 0;
    virtual void StopAt(size_t index) = 0;
    virtual void StopAll() = 0;
    virtual void Reset(size_t index) = 0;
    virtual void ResetAll() = 0;

    virtual bool IsPlaying(size_t index) const = 0;
    virtual bool IsAllPlaying() const = 0;
    virtual bool IsStopped() const = 0;

    // Only for a buffer that was asked for as 3-D.
    virtual void SetPosition(size_t index, const CVector3& position) = 0;
    virtual void SetMinMaxDistance(size_t index, float minimum, float maximum) = 0;

    virtual uint32_t GetBufferSize() const { return 0; }
    virtual std::string_view GetFileName() const = 0;
    virtual Type GetType() const = 0;
    bool IsSameFile(std::string_view name) const { return !name.empty() && name == GetFileName(); }
};

/// Stands in where a device is missing.
class CNullAudioBuffer final : public CAudioBuffer
{
public:
    int Play(bool) override { return 0; }
    void PlayAt(size_t, bool) override {}
    void StopAt(size_t) override {}
    void StopAll() override {}
    void Reset(size_t) override {}
    void ResetAll() override {}
    bool IsPlaying(size_t) const override { return false; }
    bool IsAllPlaying() const override { return false; }
    bool IsStopped() const override { return true; }
    void SetPosition(size_t, const CVector3&) override {}
    void SetMinMaxDistance(size_t, float, float) override {}
    std::string_view GetFileName() const override { return {}; }
    Type GetType() const override { return Type::Null; }
};

struct AudioRequest
{
    bool positional = false;
    /// Music plays through DirectMusic and has one copy; other sounds play through DirectSound.
    bool music = false;
    size_t copies = 1;
    uint32_t flags = 0; ///< DSBCAPS_...
};
