/*
 * Feeds short vertex and pixel shader sources to AssembleShader and checks what comes back: the
 * Direct3D 8 token stream, the constants set aside from it, or the error text. Sources that must
 * assemble and sources that must fail stand in separate tables, and the last test fills programs
 * to their instruction limit and then adds one line more.
 */
#include "client/engine/graphics/format/shader/ShaderAssembler.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
std::string Repeat(std::string_view line, int count)
{
    std::string text;
    while (count-- > 0)
        text += line;
    return text;
}
} // namespace

TEST(ShaderAssembler, EncodesInstructionsRegistersAndModifiers)
{
    // A vertex shader's sub is encoded as add (0x02) with the sign of the second source flipped,
    // so r2 comes out negated (0x81...) and -c[95] plain (0xA0...). A pixel shader has its own
    // opcode, 0x03. A leading + sets bit 0x40000000 in the opcode token.
    const struct
    {
        const char* source;
        // A source token holds its swizzle as two bits per component, lowest first: E4 is xyzw, C9
        // is yzxw and 55 is y four times. A short swizzle repeats its last letter, so .zw becomes
        // zwww, FE.
        std::vector<uint32_t> tokens;
    } cases[] = {
        {"vs.1.0\nm4x4 oPos, v0, c2", {0xFFFE0100, 0x14, 0xC00F0000, 0x90E40000, 0xA0E40002}},
        {"vs.1.1\nmov a0.x, v3.y", {0xFFFE0101, 0x01, 0xB0010000, 0x90550003}},
        {"vs.1.1\nmov r11.xz, -c[a0.x + 15].zw", {0xFFFE0101, 0x01, 0x8005000B, 0xA1FE200F}},
        {"vs.1.1\nadd oD1, c7[a0.x], c[7+a0.x]", {0xFFFE0101, 0x02, 0xD00F0001, 0xA0E42007, 0xA0E42007}},
        {"vs.1.1\nsub oT3.w, r1.yzxw, r2", {0xFFFE0101, 0x02, 0xE0080003, 0x80C90001, 0x81E40002}},
        {"vs.1.1\nsub oFog, r1, -c[95]", {0xFFFE0101, 0x02, 0xC00F0001, 0x80E40001, 0xA0E4005F}},
        {"ps.1.0\ntex t0\t\ntexm3x3pad t1, t0_bx2\ntexm3x3vspec t3,t0",
         {0xFFFF0100, 0x42, 0xB00F0000, 0x49, 0xB00F0001, 0xB4E40000, 0x4D, 0xB00F0003, 0xB0E40000}},
        {"ps.1.1\nsub_x4_sat r0.rgb, 1-r1, r0.a", {0xFFFF0101, 0x03, 0x82170000, 0x86E40001, 0x80FF0000}},
        {"ps.1.1\nmad_d2 r1, -v1_bias, -t2_bx2, c7.wwww",
         {0xFFFF0101, 0x04, 0x8F0F0001, 0x93E40001, 0xB5E40002, 0xA0FF0007}},
        {"; lit\r\n\r\n PS.1.1 // version\r\nMOV r0.rgb, v0\r\n+mov_x2 r0.a, v0.b ; paired",
         {0xFFFF0101, 0x01, 0x80070000, 0x90E40000, 0x40000001, 0x81080000, 0x90AA0000}},
    };
    // Taken by value, because the end token is appended to the list below and the table is const.
    for (auto [source, tokens] : cases)
    {
        std::string error;
        const auto shader = AssembleShader(source, &error);
        ASSERT_TRUE(shader) << source << '\n' << error;
        // Every token stream closes with this end token, so the table leaves it out.
        tokens.push_back(0x0000FFFF);
        EXPECT_EQ(shader->tokens, tokens) << source;
    }
}

TEST(ShaderAssembler, KeepsDefinitionsOutOfTheTokens)
{
    const auto shader = AssembleShader("ps.1.1\ndef c4, 0.25f, -1, .5, 1e-1\nmov r0, c4\n");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->kind, ShaderKind::Pixel);
    // The four values cover the number forms the parser must take: an f suffix, a bare negative
    // integer, no leading zero and an exponent.
    EXPECT_THAT(shader->constants, ElementsAre(ShaderConstant{4, {0.25f, -1.0f, 0.5f, 0.1f}}));
    // The def line leaves no token behind, and the mov still names register 4.
    EXPECT_THAT(shader->tokens, ElementsAre(0xFFFF0101, 0x01, 0x800F0000, 0xA0E40004, 0x0000FFFF));
}

TEST(ShaderAssembler, NamesTheLineAndTheFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1: version expected"},
        {"mov r0, v0", "line 1: version expected"},
        {"ps.1.4", "line 1: only versions 1.0 and 1.1 are supported"},
        {"ps.1.1\n\nrsq r0, v0", "line 3: unknown instruction"},
        {"ps.1.1\nadd r0, v0", "line 2: too few operands"},
        {"ps.1.1\nmov r0, v0, v1", "line 2: unexpected text at the end of the line"},
        {"ps.1.1\nmov r2, v0", "line 2: register number out of range"},
        {"ps.1.1\nmov c0, v0", "line 2: register cannot be written"},
        {"ps.1.1\nmov r0.rg, v0", "line 2: a pixel shader writes rgb, a or both"},
        {"ps.1.1\nmov r0, v0.g", "line 2: a pixel shader can only replicate b or a"},
        {"ps.1.1\nmov r0, v0\ntex t0", "line 3: texture addressing after arithmetic"},
        {"ps.1.1\ntex r0", "line 2: texture register expected"},
        {"ps.1.1\n+mov r0.a, v0", "line 2: nothing to pair with"},
        {"ps.1.1\nmad r0, c0, c1, c2", "line 2: too many constant registers in one instruction"},
        {"ps.1.1\ndef c0, 1, 2, 3", "line 2: four numbers expected"},
        {"vs.1.1\nmov r0, oPos", "line 2: register cannot be read"},
        {"vs.1.1\nmov r0.yx, v0", "line 2: write mask out of order"},
        {"vs.1.1\nmov r0, c[95 + 4294967295]", "line 2: register number out of range"},
        {"vs.1.1\nadd r0, c0, c1", "line 2: too many constant registers in one instruction"},
        {"vs.1.1\nadd r0, v0, v1", "line 2: too many input registers in one instruction"},
        {"vs.1.0\nmov r0, c[a0.x]", "line 2: relative addressing needs vs.1.1"},
    };
    for (const auto& [source, expected] : cases)
    {
        // A fresh string for each case, so that a message cannot carry over from the case before.
        std::string error;
        EXPECT_FALSE(AssembleShader(source, &error)) << source;
        EXPECT_EQ(error, expected) << source;
    }
}

TEST(ShaderAssembler, CountsInstructionSlots)
{
    // A paired instruction shares the slot of the one before it, so these sixteen instructions
    // fill just the eight arithmetic slots, and a single mov more must fail.
    const std::string fullPixel = "ps.1.1\n" + Repeat("mov r0.rgb, v0\n+mov r0.a, v1\n", 8);
    EXPECT_TRUE(AssembleShader(fullPixel));
    EXPECT_FALSE(AssembleShader(fullPixel + "mov r0, r0"));

    // m4x4 takes four slots, one for each matrix row, so 32 of them fill all 128.
    const std::string fullVertex = "vs.1.1\n" + Repeat("m4x4 oPos, v0, c0\n", 32);
    EXPECT_TRUE(AssembleShader(fullVertex));
    EXPECT_FALSE(AssembleShader(fullVertex + "mov oD0, v1"));
}
