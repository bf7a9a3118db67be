#pragma once

// The game's scripts in the sample's content: each is made of all the sources in one content folder, joined in name
// order.

#include "client/script/image/Image.h"
#include "tools/sample/Install.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sample
{
/// The compiled script of a content folder; a source that does not compile throws std::runtime_error naming the
/// script's file, the source and the line.
script::Image CompileContentScript(const CInstall& install, std::string_view folder, std::string_view fileName);

/// The texts of the text script, by number, as the game's text table holds them.
std::map<int64_t, std::string> ReadSampleTexts(const CInstall& install);
} // namespace sample
