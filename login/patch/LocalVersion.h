#pragma once

#include <cstdint>
#include <string>

/// The patch that the install folder has reached; 0 when it does not say.
uint32_t ReadLocalVersion(std::string_view installFolder);
/// Written first to `temporaryPath`, which must be on the same volume.
bool WriteLocalVersion(std::string_view installFolder, uint32_t version, std::string temporaryPath);
