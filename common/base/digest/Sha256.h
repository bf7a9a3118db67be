/*
 * Declares the SHA-256 of a complete message as 32 raw bytes.
 */
#pragma once

#include "common/base/Bytes.h"

#include <array>

using Sha256Hash = std::array<uint8_t, 32>;

Sha256Hash SHA256Digest(ByteView data);
