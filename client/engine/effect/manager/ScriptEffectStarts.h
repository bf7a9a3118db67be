#pragma once

// The ways in which the sound and particle code, which cannot see effect scripts, start one as a script effect.

#include "client/engine/effect/particles/SeasonalEffects.h"
#include "client/engine/sound/BgmMgr.h"

class CEffectMgr;

/// Shows a music region's entry effect on the screen. The manager is borrowed.
class CScriptRegionEffects : public CRegionEffects
{
public:
    explicit CScriptRegionEffects(CEffectMgr& manager) : m_manager(manager) {}

    void ShowRegionEffect(const std::string& scriptName, float x, float y) override;

private:
    CEffectMgr& m_manager;
};

/// Plays a firework's script at the camera, without an owner and facing along z. The manager is borrowed.
CSeasonalEffects::ScriptStarter StartsScriptEffects(CEffectMgr& manager);
