/*
 * Holds the instruction tables for vertex and pixel shaders and finds a row by name. The assembler
 * takes the opcode, the number of operands and the slot cost from that row, so a change here
 * alters both what is accepted and what is written.
 */
#include "client/engine/graphics/format/shader/ShaderInstructions.h"

#include <algorithm>
#include <span>

namespace
{
// The numbers are opcode, operands and slots, with one slot where the last is left out. At 10
// slots each, twelve "exp" fit into the 128 of a vertex shader.
constexpr ShaderInstruction kVertexInstructions[] = {
    {"nop", 0, 0},      {"mov", 1, 2},
    {"add", 2, 3},      {.name = "sub", .opcode = 2, .operands = 3, .negatesLast = true},
    {"mad", 4, 4},      {"mul", 5, 3},
    {"rcp", 6, 2},      {"rsq", 7, 2},
    {"dp3", 8, 3},      {"dp4", 9, 3},
    {"min", 10, 3},     {"max", 11, 3},
    {"slt", 12, 3},     {"sge", 13, 3},
    {"exp", 14, 2, 10}, {"log", 15, 2, 10},
    {"lit", 16, 2},     {"dst", 17, 3},
    {"frc", 19, 2, 3},  {"m4x4", 20, 3, 4},
    {"m4x3", 21, 3, 3}, {"m3x4", 22, 3, 4},
    {"m3x3", 23, 3, 3}, {"m3x2", 24, 3, 2},
    {"expp", 78, 2},    {"logp", 79, 2},
};

constexpr ShaderInstruction Addressing(std::string_view name, uint32_t opcode, int operands)
{
    return {.name = name, .opcode = opcode, .operands = operands, .addressesTexture = true};
}

// Here "nop" takes no slot, and "sub" has its own opcode and needs no negated operand.
constexpr ShaderInstruction kPixelInstructions[] = {
    {"nop", 0, 0, 0},
    {"mov", 1, 2},
    {"add", 2, 3},
    {"sub", 3, 3},
    {"mad", 4, 4},
    {"mul", 5, 3},
    {"dp3", 8, 3},
    {"lrp", 18, 4},
    {"cnd", 80, 4},
    Addressing("texcoord", 64, 1),
    Addressing("texkill", 65, 1),
    Addressing("tex", 66, 1),
    Addressing("texbem", 67, 2),
    Addressing("texbeml", 68, 2),
    Addressing("texreg2ar", 69, 2),
    Addressing("texreg2gb", 70, 2),
    Addressing("texm3x2pad", 71, 2),
    Addressing("texm3x2tex", 72, 2),
    Addressing("texm3x3pad", 73, 2),
    Addressing("texm3x3tex", 74, 2),
    Addressing("texm3x3spec", 76, 3),
    Addressing("texm3x3vspec", 77, 2),
};
} // namespace

const ShaderInstruction* FindShaderInstruction(ShaderKind kind, std::string_view name)
{
    using Table = std::span<const ShaderInstruction>;
    // The arrays differ in length and so in type; as spans they can share one conditional
    // expression.
    const Table table = kind == ShaderKind::Vertex ? Table(kVertexInstructions) : Table(kPixelInstructions);
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.name == name; });
    // Points into a constant table, so it stays valid for the whole run.
    return found != table.end() ? &*found : nullptr;
}
