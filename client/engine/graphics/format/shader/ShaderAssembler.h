#pragma once

#include "common/base/math/Vector4.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ShaderKind
{
    Vertex,
    Pixel,
};

/// The value of a constant register.
struct ShaderConstant
{
    uint32_t index = 0;
    CVector4 value;

    bool operator==(const ShaderConstant&) const = default;
};

struct AssembledShader
{
    ShaderKind kind = ShaderKind::Vertex;
    /// The Direct3D 8 token stream, from the version to the end mark.
    std::vector<uint32_t> tokens;
    /// The `def` statements. They are kept out of the tokens, where some drivers would let them override the values
    /// set at run time.
    std::vector<ShaderConstant> constants;
};

/// Assembles a vs.1.0, vs.1.1, ps.1.0 or ps.1.1 shader: one statement per line, comments after ";" or "//".
///
/// Besides the syntax it checks the register ranges, modifiers, read ports and instruction counts of those versions,
/// since a lenient driver would hide what a strict one refuses. On failure `error`, if given, names the line and fault.
std::optional<AssembledShader> AssembleShader(std::string_view source, std::string* error = nullptr);
