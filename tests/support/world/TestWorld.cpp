/*
 * Drives one scene layer through zone changes, camera moves, updates and captures on the base
 * class's device. The render options and view ranges are globals, which the destructor resets so
 * that the next test starts from defaults.
 */
#include "tests/support/world/TestWorld.h"

#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/ZoneInfo.h"
#include "client/engine/world/ViewRanges.h"
#include "tests/support/Environment.h"

namespace test
{
CTestWorld::CTestWorld(const RenderOption& options, const DeviceOptions& device) : CTestDevice(device)
{
    // Set before the layer is made, so that its creation already sees these options.
    GetRenderOption() = options;
    m_layer.emplace();
    m_layer->Create(SampleInstall());
}

CTestWorld::~CTestWorld()
{
    // The layer goes while the base class's device still exists and its options still stand.
    m_layer.reset();
    GetRenderOption() = {};
    GetViewRanges() = {};
}

void CTestWorld::EnterZone(std::string_view zoneName)
{
    // A zone whose information cannot be read is entered with the bounds of a default ZoneInfo.
    const ZoneInfo info = ReadZoneInfo(SampleInstall() + "\\", zoneName).value_or(ZoneInfo{});
    m_layer->ChangeZone(zoneName == "Zone9", SampleInstall(std::string(zoneName) + ".y3s"), zoneName, info.collisionMin,
                        info.collisionMax);
}

void CTestWorld::MoveTo(const CVector3& eye, const CVector3& direction)
{
    constexpr float kLookAhead = 1000;
    CViewCamera::GetInstance().LookAt(eye, eye + direction.GetNormalized() * kLookAhead);
    Step();
    FinishLoading();
}

void CTestWorld::Step(float ticks)
{
    m_layer->Update(ticks);
}

void CTestWorld::FinishLoading()
{
    if (CBackgroundLoader* loader = CBackgroundLoader::GetInstance())
        loader->Stop();
    if (CResourceLoader* loader = CResourceLoader::GetInstance())
        loader->Stop();
}

void CTestWorld::EnterTheVillageWithItsHousesWalled()
{
    EnterZone("Zone1");
    CSceneLayer::ResetTerrainCells();
    // The eye is at (138300, 1900, 138300), looking down at the village centre.
    const CVector3 overVillage = kSampleVillage + CVector3{-3500, 900, -3500};
    MoveTo(overVillage, kSampleVillage - overVillage);
    Capture();
    Step();
    FinishLoading();
}

Image CTestWorld::Capture()
{
    return RenderFrame([this] {
        m_layer->RenderReflection();
        m_layer->Render();
    });
}
} // namespace test
