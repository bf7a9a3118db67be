#pragma once

#include "client/script/image/Image.h"

#include <optional>
#include <string_view>

namespace script
{

/// Compiles a source. Gives nothing when the parse ends without a program, and throws CFatalError at a fatal error.
/// Syntax errors and the mismatches that do not stop the build go to the error handler.
std::optional<Image> Compile(std::string_view source);

} // namespace script
