#pragma once

#include "client/engine/graphics/format/shader/ShaderAssembler.h"

/// One row of the instruction set.
struct ShaderInstruction
{
    std::string_view name;
    uint32_t opcode;
    /// The destination and the sources together.
    int operands;
    /// How many of the shader's instruction slots it takes.
    int slots = 1;
    /// A pixel shader's texture addressing instructions have slots of their own and come before its arithmetic.
    bool addressesTexture = false;
    /// Vertex shaders subtract by adding the negated last operand.
    bool negatesLast = false;
};

/// Null when shaders of that kind have no such instruction.
const ShaderInstruction* FindShaderInstruction(ShaderKind kind, std::string_view name);
