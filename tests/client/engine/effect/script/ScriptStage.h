/*
 * Gives effect script tests a stage: files written to an install folder, a manual clock and a host
 * that writes down what scripts ask for. The fixture registers its host globally and drops the
 * shared script cache at both ends of a test, so no script or host pointer carries over. Tests
 * write effects and scripts, load a script, and let Play step it while the clock advances.
 * Requests reach the host as calls, become one line of text each in call order, and are collected
 * with Take.
 */
#pragma once

#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/effect/script/EffectScriptHost.h"
#include "common/base/Format.h"
#include "common/base/ManualClock.h"
#include "tests/client/engine/effect/element/EffectStage.h"
#include "tests/client/engine/effect/format/EsfBytes.h"
#include "tools/sample/writers/EffectWriter.h"

#include <map>

/// Records what scripts ask of the world, with one live creature and models that exist until they are forgotten.
class CRecordingHost : public CEffectScriptHost
{
public:
    void StartScreenTint(float rise, float hold, float fall, uint32_t color) override
    {
        Add(Format("tint %g %g %g %08X", rise, hold, fall, color));
    }
    void StartWeatherBlend(float rise, float hold, float fall) override
    {
        Add(Format("blend %g %g %g", rise, hold, fall));
    }
    void StartCameraQuake(float duration, const CVector3& amplitude) override
    {
        Add(Format("quake %g %g %g %g", duration, amplitude.x, amplitude.y, amplitude.z));
    }
    // Any id but creatureId yields null, which lets a test play the case of a creature that is
    // gone.
    TAVCreature* FindCreature(int32_t id) override { return id == creatureId ? creature : nullptr; }
    bool IsModelOfLiveCreature(const CY3DGeneralChrModel* model) override
    {
        // The null check matters because liveCreatureModel is null by default; without it a null
        // model would count as live.
        return model && model == liveCreatureModel;
    }
    void SetPush(TAVCreature&, int32_t frame, float speed, float, float distance, float, float) override
    {
        Add(Format("push %d %g %g", frame, speed, distance));
    }
    void AddBoneEffect(TAVCreature&, const std::string& effect, const std::string& bone, bool on) override
    {
        Add(Format("bone effect %s %s %d", effect.c_str(), bone.c_str(), on ? 1 : 0));
    }
    void RemoveBoneEffect(TAVCreature&, const std::string& bone) override { Add("remove bone effect " + bone); }
    void AddWeaponEffect(TAVCreature&, const std::string& effect, int32_t count, bool) override
    {
        Add(Format("weapon effect %s %d", effect.c_str(), count));
    }
    void RemoveWeaponEffect(TAVCreature&, const std::string& effect, int32_t count) override
    {
        Add(Format("remove weapon effect %s %d", effect.c_str(), count));
    }
    std::optional<EffectScriptBone> FindBone(const CY3DGeneralChrModel* model, const std::string& name) override
    {
        // The key holds model and name, so one bone name can have different places on owner and
        // target. A pair that was not entered gives nullopt.
        const auto found = bones.find({model, name});
        return found == bones.end() ? std::nullopt : std::optional(found->second);
    }
    void SetCharacterLight(const CY3DGeneralChrModel* model, const CVector3& at, uint32_t color, float range,
                           int32_t duration) override
    {
        // Any model other than owner is written as "target", null included. The color shows at
        // least six digits, and eight when its top byte is set.
        Add(Format("light %s %g %g %g %06X %g %d", model == owner ? "owner" : "target", at.x, at.y, at.z, color, range,
                   duration));
    }
    void PlaySound3D(const std::string& path, const CVector3& at, float nearest, float farthest, bool loop) override
    {
        Add(Format("sound3d %s %g %g %g %g %g%s", Leaf(path).c_str(), at.x, at.y, at.z, nearest, farthest,
                   loop ? " loop" : ""));
    }
    void PlaySound(const std::string& path, bool loop) override
    {
        Add(Format("sound %s%s", Leaf(path).c_str(), loop ? " loop" : ""));
    }
    void StopSound3D(const std::string& path) override { Add("stop " + Leaf(path)); }

    // Empties the list as it returns it, so each call yields only what was recorded since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // Stand-ins: nothing reads what they point at.
    TAVCreature* creature = reinterpret_cast<TAVCreature*>(&storage[0]);
    int32_t creatureId = 7;
    CY3DGeneralChrModel* owner = reinterpret_cast<CY3DGeneralChrModel*>(&storage[1]);
    CY3DGeneralChrModel* target = reinterpret_cast<CY3DGeneralChrModel*>(&storage[2]);
    const CY3DGeneralChrModel* liveCreatureModel = nullptr;
    std::map<std::pair<const CY3DGeneralChrModel*, std::string>, EffectScriptBone> bones;
    std::vector<std::string> calls;

private:
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    // Sound\hit.wav becomes hit.wav.
    static std::string Leaf(const std::string& path) { return path.substr(path.rfind('\\') + 1); }
    void Add(std::string call) { calls.push_back(std::move(call)); }

    // Three elements give three distinct addresses, so creature, owner and target can be told
    // apart by pointer.
    int storage[3] = {};
};

/// Scripts read from an install folder of their own, with a clock that moves only when told to.
class ScriptStage : public EffectStage
{
protected:
    ScriptStage()
    {
        // Scripts cached by an earlier test came from another install folder and must not be found
        // under the same name here.
        CEffectScriptCache::DestroyInstance();
        SetEffectScriptHost(&m_host);
        for (const char* name : {"lightningbeam2", "ribbon"})
            AddTexture(name, sample::CCanvas(4, 4, 0xFFFFFFFF).GetImage());
    }

    ~ScriptStage() override
    {
        CEffectScriptCache::DestroyInstance();
        // Runs before m_host is destroyed, so the global pointer never outlives the object.
        SetEffectScriptHost(nullptr);
    }

    /// A white square of `size` units facing the camera, for `frames` frames of 33 ms.
    void WriteEff(const std::string& name, uint32_t frames, float size = 20, uint32_t color = 0xFFFFFFFF) const
    {
        const SpriteBody sprite{.look = {.color = ColorTrack::Constant(color)},
                                .width = FloatTrack::Constant(size),
                                .height = FloatTrack::Constant(size)};
        m_install.Write("Effect\\" + name, sample::WriteEffect({frames, 33, 1, {{"white.dds", sprite}}}));
    }

    void WriteEsf(const std::string& name, const EsfScript& script) const
    {
        // Replacing a file does not touch a script already cached under its name; drop the cache
        // before loading it again.
        m_install.Write("Effect\\Esf\\" + name, test::EsfBytes(script));
    }

    /// Steps until the script ends or `limitMs` passes, `frameMs` apart.
    template <class Watch>
    void Play(CEffectScript& script, uint32_t frameMs, uint32_t limitMs, Watch watch)
    {
        // The limit is inclusive: 40 ms steps up to 200 ms make six steps, at 0, 40, 80, 120, 160
        // and 200. frameMs must not be 0, or the loop ends only when the script does. Time counts
        // from 0 in each call, while the clock runs on from where it stood.
        for (uint32_t time = 0; time <= limitMs; time += frameMs)
        {
            const EffectStepResult result = script.Step(true);
            // Called before the end is tested, so the watcher also sees the finishing step.
            watch(time, result);
            if (result == kEffectFinished)
                return;
            // Also advances after the last step, so a second Play does not step twice at the same
            // moment.
            m_clock.Advance(frameMs);
        }
    }

    CManualClock m_clock;
    CRecordingHost m_host;
};
