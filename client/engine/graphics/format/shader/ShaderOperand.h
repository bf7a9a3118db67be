#pragma once

#include "client/engine/graphics/format/shader/ShaderAssembler.h"
#include "client/engine/graphics/format/shader/ShaderScanner.h"

/// Thrown by the parts of the assembler; AssembleShader() turns it into its error text.
struct ShaderFault
{
    const char* text;
};

/// The register files, with their numbers in a token.
enum class ShaderRegisterType : uint32_t
{
    Temporary = 0,
    Input = 1,
    Constant = 2,
    /// a0 in a vertex shader, t0 to t3 in a pixel shader.
    AddressOrTexture = 3,
    RasterizerOutput = 4,
    ColorOutput = 5,
    TexCoordOutput = 6,
};

struct ShaderRegister
{
    ShaderRegisterType type = ShaderRegisterType::Temporary;
    uint32_t index = 0;
    /// The index is an offset from a0.x.
    bool relative = false;

    bool operator==(const ShaderRegister&) const = default;
};

struct ShaderOperand
{
    ShaderRegister target;
    uint32_t token = 0;
};

/// Reads "r0", "oPos.xy" and the like.
ShaderOperand ReadShaderDestination(CShaderScanner& in, ShaderKind kind);

/// Reads "-c[a0.x + 3].zw", "1-t0", "v0_bx2.a" and the like; `negate` flips its sign.
ShaderOperand ReadShaderSource(CShaderScanner& in, ShaderKind kind, bool negate);

/// Reads the plain constant register of a `def` and returns its index.
uint32_t ReadShaderConstantIndex(CShaderScanner& in, ShaderKind kind);
