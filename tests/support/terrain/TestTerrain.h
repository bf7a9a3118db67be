#pragma once

#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/resource/ResourceRegistry.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/zone/MapStorage.h"
#include "common/platform/RenderOption.h"
#include "tests/support/graphics/TestDevice.h"

namespace test
{
/// The terrain on a device of its own, with the sample world's textures and trees but without the scene layer: no sky,
/// no characters, and the camera as the viewer. One exists at a time.
class CTestTerrain : public CTestDevice
{
public:
    explicit CTestTerrain(const RenderOption& options = {}, const DeviceOptions& device = {});
    ~CTestTerrain();

    CTerrain& Terrain() { return CTerrain::GetInstance(); }

    /// Changes the zone; it shows after the next `MoveTo`.
    void SetZone(ZoneFile zone);

    /// Places the camera, lets the terrain follow, and waits for the textures.
    void MoveTo(const CVector3& eye, const CVector3& direction = kAxisZ);

    /// The terrain's passes and the plants, inside a frame.
    void Draw();
    Image Capture();

private:
    CResourceFactory m_factory;
    CResourceRegistry m_registry{m_factory};
    CResourceLoader m_loader;
};

/// The land, water and trees of the sample world.
ZoneFile SampleLand();

/// The first `side` x `side` sectors of a zone, with `heightAt(x, z)` at every sample.
ZoneFile MakeLand(int side, float (*heightAt)(float x, float z));

/// Uneven enough everywhere to be divided finely near the viewer.
float RollingHills(float x, float z);
} // namespace test
