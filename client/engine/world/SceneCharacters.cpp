// The characters of the world, as the game code reaches them.

#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"

#include <cmath>

namespace
{
// The functions below go through this one and keep no character state of their own, so the rules
// for a model or an entry are those of the manager.
CCharacterMgr& Characters()
{
    return CCharacterMgr::GetInstance();
}

/// Beyond it a character is never picked.
constexpr float kPickReach = 10000;
// In pixels, for a character right at the camera; it shrinks with distance.
constexpr float kPickRadius = 50;
// In world units above the model's position, so that the aim is at the body and not at the ground
// point.
constexpr float kPickHeight = 100;
} // namespace

CY3DGeneralChrModel* CSceneLayer::AddCharacter(const char* descriptionName, const char* faceOutfit,
                                               const char* hairOutfit, int slotIndex, CY3DGeneralChrModel** oldModel,
                                               bool siege, int siegeIndex, const CVector3& position)
{
    // The manager takes the position as three numbers, hence the unpacking here and in the
    // functions for light, move and shake. Its return value goes back unchanged.
    return Characters().AddCharacter(descriptionName, faceOutfit, hairOutfit, slotIndex, oldModel, siege, siegeIndex,
                                     position.x, position.y, position.z);
}

CY3DGeneralChrModel* CSceneLayer::ReplaceCharacterModel(CY3DGeneralChrModel* oldModel, const char* descriptionName,
                                                        const float* position)
{
    return Characters().ReplaceModel(oldModel, descriptionName, position);
}

void CSceneLayer::AddCharacterEntry(const CharacterEntry& entry, bool front)
{
    Characters().InsertEntry(entry, front);
}

void CSceneLayer::DeleteCharacter(CY3DGeneralChrModel* model)
{
    Characters().RemoveCharacter(model);
}

void CSceneLayer::GetCharacterEntry(CharacterEntry& entry, CY3DGeneralChrModel* model)
{
    Characters().GetEntry(entry, model);
}

void CSceneLayer::SetCharacterEntry(const CharacterEntry& entry)
{
    Characters().SetEntry(entry);
}

int CSceneLayer::GetCharacterContactState(CY3DGeneralChrModel* model)
{
    return Characters().GetContactState(model);
}

int CSceneLayer::TakeCharacterEventCount(CY3DGeneralChrModel* model, uint32_t eventBit)
{
    return Characters().GetEventCount(model, eventBit);
}

void CSceneLayer::AddCharacterCountdown(CY3DGeneralChrModel* model, int frames)
{
    Characters().AddCountdown(model, frames);
}

void CSceneLayer::SetCharacterLight(CY3DGeneralChrModel* model, const CVector3& position, uint32_t rgb, float range,
                                    int frames)
{
    Characters().SetLight(model, position.x, position.y, position.z, rgb, range, frames);
}

void CSceneLayer::SetCharacterMove(CY3DGeneralChrModel* model, const CVector3& velocity, float acceleration)
{
    Characters().SetMove(model, velocity.x, velocity.y, velocity.z, acceleration);
}

void CSceneLayer::SetCharacterShake(CY3DGeneralChrModel* model, int frames, const CVector3& offset)
{
    Characters().SetShake(model, frames, offset.x, offset.y, offset.z);
}

void CSceneLayer::SetCharacterMoving(CY3DGeneralChrModel* model, uint8_t moving)
{
    Characters().SetMoving(model, moving);
}

void CSceneLayer::SetCharacterBlocksOthers(CY3DGeneralChrModel* model, uint8_t blocks)
{
    Characters().SetBlocksOthers(model, blocks);
}

void CSceneLayer::SetCharacterGravity(CY3DGeneralChrModel* model, uint8_t gravity)
{
    Characters().SetGravity(model, gravity);
}

void CSceneLayer::SetCharacterMoveMode(CY3DGeneralChrModel* model, MoveMode mode)
{
    Characters().SetMoveMode(model, mode);
}

// Picks by closeness on the screen: a point on the character is projected, and its distance in
// pixels from the cursor is compared with a radius that shrinks with depth. Null when no character
// is near enough.
CY3DGeneralChrModel* CSceneLayer::PickCharacter(int x, int y)
{
    // The search below takes nothing from this call; it works with projected points.
    MakePickRay(x, y, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    const CVector3 camera = CViewCamera::GetInstance().GetPosition();
    // A later match replaces an earlier one whatever their distances, so among overlapping
    // characters the order of the list decides.
    CY3DGeneralChrModel* picked = nullptr;
    for (const CharacterEntry& entry : CCharacterMgr::GetEntries())
    {
        const CVector3 point = entry.model->GetPosition() + CVector3{0, kPickHeight, 0};
        CVector3 screen;
        float w = 0;
        // A depth outside 0 to 1 lies before the near plane or beyond the far one. Such a point
        // can still have screen coordinates close to the cursor, so it must be dropped here.
        if (!BaseGraphicsLayer::ProjectToScreen(point, screen, w) || screen.z < 0 || screen.z > 1)
            continue;
        const float distance = Vec3Distance(point, camera);
        const float offset = std::hypot(screen.x - static_cast<float>(x), screen.y - static_cast<float>(y));
        // The radius is 50 at the camera, 40 at a distance of 2000 and 25 at 5000. It would reach
        // 0 at 10000, which is kPickReach, so the factor 0.0001 and that constant belong together.
        if (distance < kPickReach && (1 - 0.0001f * distance) * kPickRadius >= offset)
            picked = entry.model;
    }
    return picked;
}
