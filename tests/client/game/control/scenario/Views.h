#pragma once

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "tests/support/scenario/Scenario.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace test
{
/// How far from the eye the plane at which the device begins to draw, 50 units before it, reaches at the corners of
/// the picture: a wall nearer than that is cut open, and what lies behind it shows through.
inline float NearCornerReach()
{
    const float up = std::tan(CViewCamera::GetInstance().GetFieldOfView() / 2);
    const float across = up * static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) /
                         static_cast<float>(BaseGraphicsLayer::GetScreenHeight());
    return 50 * std::sqrt(1 + up * up + across * across);
}

/// Turns the view with the middle button held and the mouse moved sideways until its yaw is `wanted`.
inline bool TurnViewTo(CScenario& game, float wanted)
{
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    for (int step = 0; step < 400; ++step)
    {
        const float left = std::remainder(wanted - camera.yaw, 2 * std::numbers::pi_v<float>);
        if (std::abs(left) < 0.02f)
            break;
        // A move to the left turns the yaw up, at 300 pixels to the radian.
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dx = -static_cast<LONG>(std::clamp(left * 300.0f, -20.0f, 20.0f));
        if (input.mi.dx == 0)
            input.mi.dx = left > 0 ? -1 : 1;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
    SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);
    return std::abs(std::remainder(wanted - camera.yaw, 2 * std::numbers::pi_v<float>)) < 0.05f;
}

/// Tilts the view with the middle button held and the mouse moved up until its eye rests on the ground.
inline void TiltViewToTheGround(CScenario& game)
{
    SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    for (int step = 0; step < 40; ++step)
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dy = -20;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
    SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);
}

/// Whether two pixels differ by more than their colour channels' small noise together.
inline bool PixelsDiffer(uint32_t a, uint32_t b)
{
    int difference = 0;
    for (int shift = 0; shift < 24; shift += 8)
        difference += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return difference > 48;
}

/// The share of the pixels along the character's middle, from his shins to his head, that differ between the two
/// pictures; 1 when none of them is in the picture.
inline float ShareChanged(const Image& one, const Image& other, const CVector3& feet)
{
    int changed = 0;
    int counted = 0;
    for (float up = 20; up <= 90; up += 4)
    {
        CVector3 screen;
        if (!BaseGraphicsLayer::ProjectToScreen(feet + CVector3{0, up, 0}, screen) || screen.x < 10 || screen.y < 0 ||
            screen.x + 10 >= static_cast<float>(one.width) || screen.y >= static_cast<float>(one.height))
            continue;
        for (int across = -6; across <= 6; ++across)
        {
            const auto x = static_cast<uint32_t>(screen.x + static_cast<float>(across));
            const auto y = static_cast<uint32_t>(screen.y);
            changed += PixelsDiffer(one.At(x, y), other.At(x, y));
            ++counted;
        }
    }
    return counted > 0 ? static_cast<float>(changed) / static_cast<float>(counted) : 1.0f;
}

/// The share of the pixels along the character's middle that the frame draws otherwise than the same frame without him.
inline float ShareOfTheCharacterDrawn(CScenario& game, TAVCreature& own, const std::string& name)
{
    CY3DGeneralChrModel* model = own.GetModel();
    const Image seen = game.Capture(name);
    const auto show = [model](bool shown) {
        CharacterEntry entry = CSceneLayer::GetCharacterEntry(model);
        entry.visible = shown ? 1 : 0;
        CSceneLayer::SetCharacterEntry(entry);
    };
    show(false);
    const Image without = game.Capture(name + "-without-him");
    show(true);
    return ShareChanged(seen, without, model->GetPosition());
}

/// The share of the pixels that differ between the two pictures in the square that reaches `reach` pixels each way
/// from that point of the picture, every `step` pixels; none when none of them is in the picture.
inline std::optional<float> ShareChangedAround(const Image& one, const Image& other, const CVector3& screen, int reach,
                                               int step)
{
    int changed = 0;
    int counted = 0;
    for (int dy = -reach; dy <= reach; dy += step)
        for (int dx = -reach; dx <= reach; dx += step)
        {
            const int x = static_cast<int>(screen.x) + dx;
            const int y = static_cast<int>(screen.y) + dy;
            if (x < 0 || y < 0 || x >= static_cast<int>(one.width) || y >= static_cast<int>(one.height))
                continue;
            changed += PixelsDiffer(one.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)),
                                    other.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
            ++counted;
        }
    if (counted == 0)
        return std::nullopt;
    return static_cast<float>(changed) / static_cast<float>(counted);
}
} // namespace test
