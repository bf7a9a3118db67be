#pragma once

#include "client/script/image/Image.h"
#include "common/base/Bytes.h"

namespace sample
{
/// The bytes of the ".mcf" file that holds an image.
Bytes WriteScriptImage(const script::Image& image);

/// From a script's source to its image. Throws std::runtime_error with the compiler's messages if there are any, even
/// those after which the game would go on.
script::Image CompileScript(std::string_view source);

/// From a script's source to the bytes of its ".mcf" file, failing as CompileScript does.
Bytes CompileScriptImage(std::string_view source);
} // namespace sample
