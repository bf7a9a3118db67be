#pragma once

#include "client/engine/world/SceneLayer.h"
#include "common/platform/RenderOption.h"
#include "tests/support/graphics/TestDevice.h"

#include <optional>

namespace test
{
/// The whole world on a device of its own: a scene layer made as the client makes it, on the sample install, with a
/// sample zone entered. There are no characters, so the camera is the viewer. One exists at a time.
class CTestWorld : public CTestDevice
{
public:
    static constexpr float kTicksPerFrame = 1;

    explicit CTestWorld(const RenderOption& options = {}, const DeviceOptions& device = {});
    ~CTestWorld();

    CSceneLayer& Layer() { return *m_layer; }

    /// Changes to a sample zone ("Zone8", "Zone9" or "Zone15") with the bounds of its ".info" file.
    void EnterZone(std::string_view zoneName);

    /// Places the camera and runs one update, after which every file that it asked for is loaded.
    void MoveTo(const CVector3& eye, const CVector3& direction = kAxisZ);
    /// One update of that many ticks, without a picture.
    void Step(float ticks = kTicksPerFrame);
    /// Waits for the loaders and finishes what they read.
    void FinishLoading();

    /// The reflection and the world's passes, inside a frame.
    Image Capture();

    /// Enters the sample zone and draws the whole village once from above it, since a house takes its walls once it
    /// has been drawn.
    void EnterTheVillageWithItsHousesWalled();

private:
    std::optional<CSceneLayer> m_layer;
};

/// Of the sample village, around which all sample zones lie.
constexpr CVector3 kSampleVillage{141800, 1000, 141800};
} // namespace test
