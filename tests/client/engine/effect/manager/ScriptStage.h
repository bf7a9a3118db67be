#pragma once

#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "common/base/ManualClock.h"
#include "tests/client/engine/effect/element/EffectStage.h"
#include "tools/sample/writers/EffectScriptWriter.h"
#include "tools/sample/writers/EffectWriter.h"

/// The effect stage with a stopped clock, a fresh script cache and a way to write scripts of one square each.
class ScriptStage : public EffectStage
{
protected:
    ScriptStage() { CEffectScriptCache::GetInstance().SetDevice(Device()); }

    ~ScriptStage() override { CEffectScriptCache::DestroyInstance(); }

    /// A square facing the camera, of `size` units in `color`, that lasts `frames` frames of 33 ms.
    void WriteSquare(const std::string& name, uint32_t color, float size, uint16_t frames = 1000) const
    {
        const PlaneBody square{.look = {.color = ColorTrack::Constant(color)},
                               .width = FloatTrack::Constant(size),
                               .height = FloatTrack::Constant(size)};
        m_install.Write("Effect\\" + name, sample::WriteEffect({frames, 33, 1, {{"white.dds", square}}}));
    }

    /// A script that shows one part at its start point.
    void WriteScript(const std::string& name, const std::string& part, EsfScript script = {}) const
    {
        script.parts = {{.effectName = part}};
        script.startParts = {0};
        m_install.Write("Effect\\Esf\\" + name, sample::WriteEffectScript(script));
    }

    static std::unique_ptr<CEffectScript> Loaded(const std::string& name)
    {
        auto script = std::make_unique<CEffectScript>();
        script->Load(name);
        return script;
    }

    CManualClock m_clock;
};
