/*
 * Builds effect scripts for callers that know only a script's name, and hands them to a manager's
 * script effects.
 */
#include "client/engine/effect/manager/ScriptEffectStarts.h"

#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"

void CScriptRegionEffects::ShowRegionEffect(const std::string& scriptName, float x, float y)
{
    auto script = std::make_unique<CEffectScript>();
    script->Load(scriptName);
    // The position comes as a fraction of the screen: (0.5, 0.25) on 800 x 600 becomes the pixel
    // (400, 150).
    script->SetScreenPoint({x * static_cast<float>(BaseGraphicsLayer::GetScreenWidth()),
                            y * static_cast<float>(BaseGraphicsLayer::GetScreenHeight())});
    m_manager.AddScriptEffect(std::move(script));
}

CSeasonalEffects::ScriptStarter StartsScriptEffects(CEffectMgr& manager)
{
    // The function holds a reference, so the manager must outlive it. The camera is read at each
    // call, so each script starts where the camera is then, and does not follow it from here.
    return [&manager](std::string_view name) {
        auto script = std::make_unique<CEffectScript>();
        script->Load(std::string(name));
        const CVector3& camera = CViewCamera::GetInstance().GetPosition();
        script->SetStartPosition(camera.x, camera.y, camera.z);
        script->SetEndPosition(camera.x, camera.y, camera.z);
        script->SetOwner(nullptr, nullptr);
        script->SetDirection(0, 0, 1);
        manager.AddScriptEffect(std::move(script));
    };
}
