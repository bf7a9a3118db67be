/*
 * Reads one operand of a shader instruction and packs it into a Direct3D 8 token. A register is
 * looked up by kind and name, checked for access and range, and then joined by its write mask or
 * by its modifier and swizzle. The readers consume the text from left to right through one shared
 * scanner, so the order of the calls is the order of the syntax. Faults leave as a ShaderFault.
 */
#include "client/engine/graphics/format/shader/ShaderOperand.h"

#include <algorithm>

namespace
{
using Type = ShaderRegisterType;

constexpr uint32_t kOperandMark = 0x80000000;
constexpr uint32_t kRelativeAddressing = 1 << 13;
constexpr int kComponentsShift = 16;
constexpr int kSourceModifierShift = 24;
constexpr int kTypeShift = 28;

constexpr uint32_t kMaskAll = 0xF;
constexpr uint32_t kMaskColor = 0x7;
constexpr uint32_t kMaskAlpha = 0x8;

// A swizzle has two bits per component, the first in the lowest. The order x, y, z, w is 0, 1, 2,
// 3 and gives 0xE4; four times 2 gives 0xAA.
constexpr uint32_t kSwizzleNone = 0xE4;
constexpr uint32_t kSwizzleBlue = 0xAA;
constexpr uint32_t kSwizzleAlpha = 0xFF;

// The negated form of the first three is the next number.
constexpr uint32_t kModifierNone = 0;
constexpr uint32_t kModifierBias = 2;
constexpr uint32_t kModifierSigned = 4;
// ReadShaderSource never adds the negation to this one.
constexpr uint32_t kModifierComplement = 6;

enum Access
{
    kRead = 1,
    kWrite = 2,
};

struct RegisterFile
{
    ShaderKind kind;
    std::string_view name;
    Type type;
    int access;
    /// 0 for a single register that is named without a number.
    uint32_t count;
    uint32_t fixedIndex = 0;
};

// Names are compared whole, so "opos" and "od" do not clash and the order of rows is free. The
// address register is write-only here because it is read through a subscript, not as an operand.
constexpr RegisterFile kRegisterFiles[] = {
    {ShaderKind::Vertex, "r", Type::Temporary, kRead | kWrite, 12},
    {ShaderKind::Vertex, "v", Type::Input, kRead, 16},
    {ShaderKind::Vertex, "c", Type::Constant, kRead, 96},
    {ShaderKind::Vertex, "a", Type::AddressOrTexture, kWrite, 1},
    {ShaderKind::Vertex, "opos", Type::RasterizerOutput, kWrite, 0, 0},
    {ShaderKind::Vertex, "ofog", Type::RasterizerOutput, kWrite, 0, 1},
    {ShaderKind::Vertex, "opts", Type::RasterizerOutput, kWrite, 0, 2},
    {ShaderKind::Vertex, "od", Type::ColorOutput, kWrite, 2},
    {ShaderKind::Vertex, "ot", Type::TexCoordOutput, kWrite, 8},
    {ShaderKind::Pixel, "r", Type::Temporary, kRead | kWrite, 2},
    {ShaderKind::Pixel, "v", Type::Input, kRead, 2},
    {ShaderKind::Pixel, "c", Type::Constant, kRead, 8},
    {ShaderKind::Pixel, "t", Type::AddressOrTexture, kRead | kWrite, 4},
};

const RegisterFile& FindRegisterFile(ShaderKind kind, std::string_view name)
{
    for (const RegisterFile& file : kRegisterFiles)
    {
        if (file.kind == kind && file.name == name)
            return file;
    }
    throw ShaderFault{"unknown register"};
}

// Takes 64 bits so that the sum in ReadSubscript is checked before it is narrowed: 95 + 4294967295
// would wrap to 94 in 32 bits and pass.
uint32_t CheckedIndex(uint64_t index, const RegisterFile& file)
{
    if (index >= file.count)
        throw ShaderFault{"register number out of range"};
    return static_cast<uint32_t>(index);
}

/// Adds the terms between "[" and "]" to the register.
void ReadSubscript(CShaderScanner& in, const RegisterFile& file, ShaderRegister& target)
{
    // Needs at least one term and takes a0.x at most once. "c4[a0.x + 2]" becomes index 6 with
    // relative set; the range check covers the 6, not what a0.x adds at run time.
    do
    {
        if (const auto offset = in.Number())
            target.index = CheckedIndex(uint64_t{target.index} + *offset, file);
        else if (!target.relative && in.Accept("a0.x"))
            target.relative = true;
        else
            throw ShaderFault{"number or a0.x expected"};
    } while (in.Accept("+"));

    if (!in.Accept("]"))
        throw ShaderFault{"\"]\" expected"};
}

ShaderRegister ReadRegister(CShaderScanner& in, ShaderKind kind, Access access)
{
    const RegisterFile& file = FindRegisterFile(kind, in.Letters());
    if (!(file.access & access))
        throw ShaderFault{access == kRead ? "register cannot be read" : "register cannot be written"};
    if (file.count == 0)
        return {file.type, file.fixedIndex};

    // The number may be missing when a subscript follows, as in "c[5]", which counts from 0.
    // Otherwise its absence is a fault, found after the bracket has been looked for.
    const auto number = in.Number();
    ShaderRegister target{file.type, CheckedIndex(number.value_or(0), file)};
    if (kind == ShaderKind::Vertex && file.type == Type::Constant && in.Accept("["))
        ReadSubscript(in, file, target);
    else if (!number)
        throw ShaderFault{"register number expected"};
    return target;
}

uint32_t ComponentIndex(char letter)
{
    // Both spellings share one string, so the remainder by 4 maps "g" at position 5 to 1, the same
    // as "y".
    const size_t position = std::string_view("xyzwrgba").find(letter);
    if (position == std::string_view::npos)
        throw ShaderFault{"unknown component"};
    return static_cast<uint32_t>(position % 4);
}

std::string_view ReadComponents(CShaderScanner& in)
{
    // Without a dot all four components are meant, which gives the full mask or the plain swizzle.
    // The result is never empty, and ReadSwizzle relies on that for its last letter.
    if (!in.Accept("."))
        return "xyzw";

    const std::string_view letters = in.Letters();
    if (letters.empty() || letters.size() > 4)
        throw ShaderFault{"one to four components expected"};
    return letters;
}

uint32_t ReadWriteMask(CShaderScanner& in, ShaderKind kind)
{
    uint32_t mask = 0;
    for (const char letter : ReadComponents(in))
    {
        const uint32_t bit = 1u << ComponentIndex(letter);
        // A bit is greater than the mask just when it lies above all bits set so far. "xz" gives
        // 1, then 5; "zx" fails as 1 is below 4, and "xx" fails as 1 equals 1.
        if (bit <= mask)
            throw ShaderFault{"write mask out of order"};
        mask |= bit;
    }

    if (kind == ShaderKind::Pixel && mask != kMaskAll && mask != kMaskColor && mask != kMaskAlpha)
        throw ShaderFault{"a pixel shader writes rgb, a or both"};
    return mask;
}

uint32_t ReadSwizzle(CShaderScanner& in, ShaderKind kind)
{
    // A short swizzle repeats its last component.
    const std::string_view letters = ReadComponents(in);
    uint32_t swizzle = 0;
    // ".xy" is read as x, y, y, y and gives 0x54.
    for (size_t i = 0; i < 4; ++i)
        swizzle |= ComponentIndex(letters[std::min(i, letters.size() - 1)]) << (2 * i);

    if (kind == ShaderKind::Pixel && swizzle != kSwizzleNone && swizzle != kSwizzleBlue && swizzle != kSwizzleAlpha)
        throw ShaderFault{"a pixel shader can only replicate b or a"};
    return swizzle;
}

uint32_t ReadScaleSuffix(CShaderScanner& in)
{
    if (in.Accept("_bias"))
        return kModifierBias;
    return in.Accept("_bx2") ? kModifierSigned : kModifierNone;
}

ShaderOperand MakeOperand(const ShaderRegister& target, uint32_t components, uint32_t modifier)
{
    // The parts are joined without masking, so each has to fit its field: a type above 7 would run
    // into the operand mark.
    return {target, kOperandMark | static_cast<uint32_t>(target.type) << kTypeShift | modifier << kSourceModifierShift |
                        components << kComponentsShift | (target.relative ? kRelativeAddressing : 0) | target.index};
}
} // namespace

ShaderOperand ReadShaderDestination(CShaderScanner& in, ShaderKind kind)
{
    // The register is read in a statement of its own, since the order in which a call's arguments
    // are evaluated is not fixed.
    const ShaderRegister target = ReadRegister(in, kind, kWrite);
    return MakeOperand(target, ReadWriteMask(in, kind), kModifierNone);
}

ShaderOperand ReadShaderSource(CShaderScanner& in, ShaderKind kind, bool negate)
{
    const bool isPixel = kind == ShaderKind::Pixel;
    // "1-r0" is the complement; the "1" has no meaning without the minus after it.
    const bool complement = isPixel && in.Accept("1");
    const bool minus = in.Accept("-");
    if (complement && !minus)
        throw ShaderFault{"\"-\" expected"};

    const ShaderRegister target = ReadRegister(in, kind, kRead);
    uint32_t modifier = kModifierComplement;
    // Two negations cancel out: a vertex shader's "sub r0, r1, -c0" adds plain c0. The scale
    // suffix is read before the components, and "-r0_bx2" gives 4 + 1 = 5.
    if (!complement)
        modifier = (isPixel ? ReadScaleSuffix(in) : kModifierNone) + (minus != negate ? 1 : 0);
    return MakeOperand(target, ReadSwizzle(in, kind), modifier);
}

uint32_t ReadShaderConstantIndex(CShaderScanner& in, ShaderKind kind)
{
    const ShaderRegister target = ReadRegister(in, kind, kRead);
    // A definition needs a register that is known now, so "c[5]" will do in a vertex shader but
    // "c[a0.x]" will not.
    if (target.type != Type::Constant || target.relative)
        throw ShaderFault{"constant register expected"};
    return target.index;
}
