/*
 * Checks that the device handed to the program drops settings that change nothing, without ever
 * losing one that matters. CDriverSettings counts at the driver's own methods, behind the filter,
 * so a test can compare what was asked with what arrived. The state block test looks at drawn
 * pixels instead, because a block changes states without passing through the setters that the
 * filter watches.
 */
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/graphics/TestDevice.h"

namespace
{
using test::IsColor;
using FilteredDevice = test::GraphicsTest;

/// Counts the settings of states and textures that reach the driver while it lives.
class CDriverSettings
{
public:
    explicit CDriverSettings(IDirect3DDevice8* driver) : m_driver(driver)
    {
        // The count is static and would otherwise carry over from an earlier object.
        s_count = 0;
        // The exchange returns the method that was there before, which the counter needs to
        // forward calls and the destructor to put back. A second object on the same driver would
        // store the counter itself as the original, and the counter would then call itself without
        // end, so only one may live at a time.
        s_renderState = test::ExchangeMethod(driver, &IDirect3DDevice8::SetRenderState, CountRenderState);
        s_stageState = test::ExchangeMethod(driver, &IDirect3DDevice8::SetTextureStageState, CountStageState);
        s_texture = test::ExchangeMethod(driver, &IDirect3DDevice8::SetTexture, CountTexture);
    }
    ~CDriverSettings()
    {
        test::ExchangeMethod(m_driver, &IDirect3DDevice8::SetRenderState, s_renderState);
        test::ExchangeMethod(m_driver, &IDirect3DDevice8::SetTextureStageState, s_stageState);
        test::ExchangeMethod(m_driver, &IDirect3DDevice8::SetTexture, s_texture);
    }
    // A copy's destructor would take the counters off while the first object is still counting.
    CDriverSettings(const CDriverSettings&) = delete;
    CDriverSettings& operator=(const CDriverSettings&) = delete;

    /// Since the last call.
    int Take() { return std::exchange(s_count, 0); }

private:
    static HRESULT STDMETHODCALLTYPE CountRenderState(IDirect3DDevice8* device, D3DRENDERSTATETYPE type, DWORD value)
    {
        ++s_count;
        // Passed on, so the driver's state really changes and the device can be read back and
        // drawn with as usual.
        return s_renderState(device, type, value);
    }
    static HRESULT STDMETHODCALLTYPE CountStageState(IDirect3DDevice8* device, DWORD stage,
                                                     D3DTEXTURESTAGESTATETYPE type, DWORD value)
    {
        ++s_count;
        return s_stageState(device, stage, type, value);
    }
    static HRESULT STDMETHODCALLTYPE CountTexture(IDirect3DDevice8* device, DWORD stage, IDirect3DBaseTexture8* texture)
    {
        ++s_count;
        return s_texture(device, stage, texture);
    }

    // Static because the replacements are plain functions in the driver's method table, with no
    // object of this class to reach.
    static inline int s_count = 0;
    static inline test::DeviceFunction<D3DRENDERSTATETYPE, DWORD> s_renderState = nullptr;
    static inline test::DeviceFunction<DWORD, D3DTEXTURESTAGESTATETYPE, DWORD> s_stageState = nullptr;
    static inline test::DeviceFunction<DWORD, IDirect3DBaseTexture8*> s_texture = nullptr;
    IDirect3DDevice8* m_driver;
};

TEST_F(FilteredDevice, PassesOnOnlyTheSettingsThatChangeAState)
{
    ComPtr<IDirect3DTexture8> texture;
    ASSERT_TRUE(SUCCEEDED(Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Put())));
    // Made after the texture, so it counts nothing of the creation and puts the driver's methods
    // back before the texture is released.
    CDriverSettings settings(BaseGraphicsLayer::GetDriverDevice());

    const auto setAll = [&](DWORD value, IDirect3DBaseTexture8* picture) {
        Device()->SetRenderState(D3DRS_ALPHAREF, value);
        Device()->SetTextureStageState(1, D3DTSS_COLOROP, value);
        Device()->SetTexture(2, picture);
    };
    // The first values differ from what the device holds, so all three settings arrive.
    setAll(D3DTOP_ADD, texture.Get());
    EXPECT_EQ(settings.Take(), 3);
    setAll(D3DTOP_ADD, texture.Get());
    EXPECT_EQ(settings.Take(), 0);
    setAll(D3DTOP_SUBTRACT, nullptr);
    // Taking a texture away is a change like any other, so the null one counts too.
    EXPECT_EQ(settings.Take(), 3);
    // The same state of another stage, and the same value in another state, are other settings.
    Device()->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_SUBTRACT);
    Device()->SetRenderState(D3DRS_ALPHAFUNC, D3DTOP_SUBTRACT);
    EXPECT_EQ(settings.Take(), 2);
    // The filtered device still answers with the last value set.
    EXPECT_EQ(GetRenderState(Device(), D3DRS_ALPHAREF), DWORD{D3DTOP_SUBTRACT});
    EXPECT_EQ(GetStageState(Device(), 1, D3DTSS_COLOROP), DWORD{D3DTOP_SUBTRACT});
}

TEST_F(FilteredDevice, StateBlocksRecordEverySettingAndWhatTheyApplyIsSetAgain)
{
    constexpr D3DCOLOR kGreen = 0xFF00FF00;
    constexpr D3DCOLOR kRed = 0xFFFF0000;
    SetRenderStates(Device(), {{D3DRS_LIGHTING, FALSE}, {D3DRS_TEXTUREFACTOR, kGreen}});
    // Shows the texture factor alone, so the colour of a pixel tells which value the driver really
    // holds.
    SetColorOp(Device(), 0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
    const auto drawn = [&] { return RenderFrame([&] { DrawScreenQuad(Device(), {0, 0, 320, 240}); }).At(160, 120); };

    // Recorded, not applied: the device holds green already, and the block must hold it all the same.
    DWORD block = 0;
    Device()->BeginStateBlock();
    Device()->SetRenderState(D3DRS_TEXTUREFACTOR, kGreen);
    Device()->EndStateBlock(&block);
    // Another colour than the recorded one, so that applying the block makes a visible difference.
    Device()->SetRenderState(D3DRS_TEXTUREFACTOR, kRed);
    EXPECT_TRUE(IsColor(drawn(), kRed));
    Device()->ApplyStateBlock(block);
    EXPECT_TRUE(IsColor(drawn(), kGreen));

    // Red was the last value set before the block turned it green.
    Device()->SetRenderState(D3DRS_TEXTUREFACTOR, kRed);
    // If the filter still took red for the current value, it would drop the setting above and the
    // pixel would stay green.
    EXPECT_TRUE(IsColor(drawn(), kRed));
    Device()->DeleteStateBlock(block);
}
} // namespace
