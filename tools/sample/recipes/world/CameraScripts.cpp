#include "common/base/ByteWriter.h"
#include "common/base/Format.h"
#include "common/base/math/Vector3.h"
#include "tools/sample/Recipe.h"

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

const Recipe kCharacterSelectFlights([](CInstall& install) {
    for (int slot = 1; slot <= 5; ++slot)
    {
        const CVector3 closeUp = kStage + CVector3{static_cast<float>(slot - 3) * 200, 60, -350};
        install.Write(Format("Effect/Esf/CharacterSelect%d.csf", slot), WriteFlight(kOverview, closeUp));
        install.Write(Format("Effect/Esf/Back_CharacterSelect%d.csf", slot), WriteFlight(closeUp, kOverview));
    }
    // The scene layer's own script: a slow rise over the stage.
    install.Write("Effect/Esf/stone.cst", WriteFlight(kOverview, kOverview + CVector3{0, 400, -600}));
});
} // namespace
} // namespace sample
