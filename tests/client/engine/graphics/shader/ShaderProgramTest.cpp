/*
 * Compiles short shader texts with the vertex and pixel shader programs, draws with them and
 * compares pixels with colours worked out by hand. Create must succeed before Apply can bind a
 * shader, and constants are set after Apply, which loads the text's own definitions again.
 */
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/shader/PixelShaderProgram.h"
#include "client/engine/graphics/shader/VertexShaderProgram.h"
#include "tests/support/graphics/TestDevice.h"

using test::IsColor;
using ShaderProgram = test::GraphicsTest;

TEST_F(ShaderProgram, AVertexShaderTransformsAndIndexesItsConstants)
{
    struct Vertex
    {
        CVector3 position;
        float selector;
    };
    // Registers 0 and 3 are v0 and v3 in the source below.
    constexpr VertexInput kLayout[] = {{0, D3DVSDT_FLOAT3}, {3, D3DVSDT_FLOAT1}};
    constexpr Vertex kLeftHalf[] = {{{-1, -1, 0.5f}, 4}, {{-1, 1, 0.5f}, 4}, {{0, -1, 0.5f}, 4}, {{0, 1, 0.5f}, 4}};
    // The selector 4 makes the index 4 + 15 = 19. Constant 19 is (0.4, 0.6, 1), swizzled to (1,
    // 0.6, 0.4); less 0.2 each that is (0.8, 0.4, 0.2), or CC6633.
    constexpr std::string_view kSource = R"(vs.1.1
        def c4, 0.2, 0.2, 0.2, 0
        mov a0.x, v3.x
        mov r0, c[a0.x + 15].zyxw
        sub oD0, r0, c4
        m4x4 oPos, v0, c0)";

    CVertexShaderProgram shader;
    ASSERT_TRUE(shader.Create(Device(), kSource, kLayout));
    const Image frame = RenderFrame([&] {
        shader.Apply();
        // Moves the left half onto the right half, where the colour is then expected.
        shader.SetTransform(0, MatrixTranslation({1, 0, 0}));
        shader.SetConstant(19, {0.4f, 0.6f, 1, 1});
        Device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, kLeftHalf, sizeof(Vertex));
    });
    EXPECT_TRUE(IsColor(frame.At(frame.width * 3 / 4, 10), 0xCC6633));
    EXPECT_FALSE(IsColor(frame.At(frame.width / 4, 10), 0xCC6633));
}

TEST_F(ShaderProgram, DefinitionsHoldUntilAConstantIsSetAfterApply)
{
    CPixelShaderProgram shader;
    // The _bx2 modifier maps CC, which is 0.8, to 2 * (0.8 - 0.5) = 0.6. Times the defined c0 this
    // gives 994C00, and times (0, 0, 1) it gives 000099.
    ASSERT_TRUE(shader.Create(Device(), "ps.1.1\ndef c0, 1, 0.5, 0, 1\nmul r0, v0_bx2, c0"));
    const Image frame = RenderFrame([&] {
        shader.Apply();
        shader.SetConstant(0, {0, 0, 1, 1});
        DrawScreenQuad(Device(), {0, 0, 10, 10}, 0xFFCCCCCC);
        shader.Apply();
        DrawScreenQuad(Device(), {10, 0, 20, 10}, 0xFFCCCCCC);
    });
    EXPECT_TRUE(IsColor(frame.At(5, 5), 0x000099));
    EXPECT_TRUE(IsColor(frame.At(15, 5), 0x994C00));
}

TEST_F(ShaderProgram, AFaultyTextLeavesNoShader)
{
    CPixelShaderProgram shader;
    ASSERT_TRUE(shader.Create(
        Device(), "ps.1.0\ntex t0\t\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3vspec t3,t0\nmul r0,c0,t3\n"));
    shader.Apply();

    EXPECT_FALSE(shader.Create(Device(), "vs.1.1\nmov oPos, v0"));
    EXPECT_FALSE(shader.Create(Device(), "ps.1.1\nmov r0"));
    // The failed Create calls dropped the earlier shader, so the quad keeps its plain colour.
    shader.Apply();
    const Image frame = RenderFrame([&] { DrawScreenQuad(Device(), {0, 0, 10, 10}, 0xFF336699); });
    EXPECT_TRUE(IsColor(frame.At(5, 5), 0x336699));
}
