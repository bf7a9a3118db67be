#pragma once

#include <cstdint>
#include <string_view>

/// The patch that the install folder has reached; 0 when it does not say.
uint32_t ReadLocalVersion(std::string_view installFolder);
bool WriteLocalVersion(std::string_view installFolder, uint32_t version);
