/*
 * Gives effect tests a device, a temporary install folder and a fixed camera, so that sizes and
 * colours can be checked by counting pixels. The constructor points the data paths at the folder;
 * a test then adds its files, plays an effect and draws it through Frame, whose picture At and
 * Area read. The caches for effect files and gems outlive a fixture object, so the destructor
 * empties them before another test can meet their contents.
 */
#pragma once

#include "client/engine/effect/EffectStates.h"
#include "client/engine/effect/element/EffectFileCache.h"
#include "client/engine/effect/gem/GemCache.h"
#include "client/engine/effect/gem/GemScene.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/DdsWriter.h"

/// An empty install folder with plain textures, and a view without perspective in which a unit is a pixel and the
/// origin is the middle of the frame.
class EffectStage : public test::GraphicsTest
{
protected:
    static constexpr uint32_t kRed = 0xFFFF0000;
    static constexpr uint32_t kGreen = 0xFF00FF00;
    static constexpr uint32_t kBlue = 0xFF0000FF;

    EffectStage()
    {
        SetDataPaths(m_install.Path());
        for (const auto& [name, color] :
             {std::pair{"white", 0xFFFFFFFF}, {"tint00", kRed}, {"tint01", kGreen}, {"tint02", kBlue}})
            AddTexture(name, sample::CCanvas(4, 4, color).GetImage());
        LookFrom({0, 0, -500});
    }

    ~EffectStage() override
    {
        ForgetEffectFiles();
        CGemCache::DestroyInstance();
        GetGemScene() = {};
    }

    void AddTexture(const std::string& name, const Image& image) const
    {
        m_install.Write("Texture\\Effect\\" + name + ".dds", sample::WriteDds(image, PixelFormat::A8R8G8B8));
    }

    static void LookFrom(const CVector3& eye, const CVector3& target = {})
    {
        CViewCamera::GetInstance().LookAt(eye, target);
    }

    template <class Draw>
    Image Frame(Draw draw)
    {
        return RenderFrame([&] {
            // The frame is 320 by 240 pixels and clip space is 2 wide, so at one unit per pixel x
            // = 80 becomes 80 * 2 / 320 = 0.5, which is 80 pixels right of the middle. Depth does
            // not enter x or y, so distance changes no size.
            if (m_unitsPerPixel > 0)
                SetTransform(Device(), D3DTS_PROJECTION,
                             MatrixScaling({2 / (320 * m_unitsPerPixel), 2 / (240 * m_unitsPerPixel), 1 / 50000.0f}));
            SetRenderStates(Device(), {{D3DRS_LIGHTING, FALSE},
                                       {D3DRS_FOGENABLE, FALSE},
                                       {D3DRS_CULLMODE, D3DCULL_NONE},
                                       {D3DRS_SPECULARENABLE, FALSE},
                                       {D3DRS_ALPHABLENDENABLE, TRUE}});
            SetTransform(Device(), D3DTS_WORLD, {});
            ModulateTextureByDiffuse(Device());
            draw();
        });
    }

    /// With y upward.
    static uint32_t At(const Image& frame, int x, int y) { return frame.At(160 + x, 120 - y); }
    // Overlapping shapes count once, and whatever leaves a pixel at 0 counts as not drawn.
    static double Area(const Image& frame) { return static_cast<double>(test::CountOtherPixels(frame, 0)); }

    test::CTempFolder m_install;
    float m_unitsPerPixel = 1; ///< 0 for the game's perspective.
};
