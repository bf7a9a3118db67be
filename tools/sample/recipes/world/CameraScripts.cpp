#include "client/engine/world/format/CameraScriptFile.h"
#include "common/base/ByteWriter.h"
#include "common/base/Format.h"
#include "common/base/math/Vector3.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/character/Figures.h"

#include <algorithm>
#include <cmath>

namespace sample
{
namespace
{
constexpr CVector3 kStage{141800, 1100, 141800};
constexpr CVector3 kOverview = kStage + CVector3{0, 150, -900};

/// A straight flight, with the target at a fixed offset from the eye.
Bytes WriteFlight(const CVector3& from, const CVector3& to)
{
    constexpr int kKeyCount = 5;
    constexpr float kKeyTime = 10;
    CByteWriter out;
    out.F32(1).I32(kKeyCount);
    for (int key = 0; key < kKeyCount; ++key)
    {
        const CVector3 eye = from + (to - from) * (static_cast<float>(key) / (kKeyCount - 1));
        out.I32(key).I32(0).F32(static_cast<float>(key) * kKeyTime).Zeros(24);
        out.Value(eye).Value(eye + kStage - kOverview).Value(kAxisY).Zeros(16);
    }
    return out.Take();
}

/// A flight whose eye and target both move in a straight line. The player's path is a B-spline through the keys,
/// which stops a third of a step short of the last key; the last key comes twice, so that the flight ends on it.
Bytes WriteFlight(const CameraPose& from, const CameraPose& to)
{
    constexpr int kKeyCount = 5;
    constexpr float kKeyTime = 10;
    CByteWriter out;
    out.F32(1).I32(kKeyCount);
    for (int key = 0; key < kKeyCount; ++key)
    {
        const float part = std::min(static_cast<float>(key) / (kKeyCount - 2), 1.0f);
        out.I32(key).I32(0).F32(static_cast<float>(key) * kKeyTime).Zeros(24);
        out.Value(from.eye + (to.eye - from.eye) * part)
            .Value(from.target + (to.target - from.target) * part)
            .Value(kAxisY)
            .Zeros(16);
    }
    return out.Take();
}

// The character select's camera over the stage, and where its five characters stand and which way each faces.
constexpr CameraPose kSelectOverview = {{138646.98f, 1200.16f, 144921.97f}, {138647.33f, 1200.14f, 144922.91f}};
struct SlotFigure
{
    CVector3 position;
    float direction;
};
constexpr SlotFigure kSlotFigures[] = {
    {{138934.0f, 994.692f, 145607.0f}, 0.47f},   {{138700.0f, 1047.093f, 145721.0f}, 0.93f},
    {{139311.0f, 1005.772f, 145758.0f}, 0.0f},   {{138522.0f, 1120.52f, 146005.0f}, 1.63f},
    {{139635.0f, 1008.494f, 145887.0f}, -0.74f},
};

/// Straight in front of the figure, whichever way it faces, looking at its chest, as near as the figure is small. A
/// figure turned by d faces along (-sin d, 0, -cos d): at 0 it looks down the z axis, towards the overview camera.
CameraPose CloseUp(const SlotFigure& figure)
{
    const CVector3 front{-std::sin(figure.direction), 0, -std::cos(figure.direction)};
    return {figure.position + (front * 260 + CVector3{0, 140, 0}) * kFigureScale,
            figure.position + CVector3{0, 100, 0} * kFigureScale};
}

const Recipe kCharacterSelectFlights([](CInstall& install) {
    for (int slot = 1; slot <= 5; ++slot)
    {
        const CameraPose closeUp = CloseUp(kSlotFigures[slot - 1]);
        install.Write(Format("Effect/Esf/CharacterSelect%d.csf", slot), WriteFlight(kSelectOverview, closeUp));
        install.Write(Format("Effect/Esf/Back_CharacterSelect%d.csf", slot), WriteFlight(closeUp, kSelectOverview));
    }
    // The scene layer's own script: a slow rise over the stage.
    install.Write("Effect/Esf/stone.cst", WriteFlight(kOverview, kOverview + CVector3{0, 400, -600}));
});
} // namespace
} // namespace sample
