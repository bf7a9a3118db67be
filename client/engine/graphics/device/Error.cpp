/*
 * Builds the engine's error texts, cutting them to 255 characters again after Describe adds the
 * prefix.
 */
#include "client/engine/graphics/device/Error.h"

namespace
{
constexpr size_t kMaxMessageLength = 255;
}

CError::CError(std::string_view text) : m_message(text.substr(0, kMaxMessageLength)) {}

void CError::Describe()
{
    m_message = (std::string(GetPrefix()) + m_message).substr(0, kMaxMessageLength);
}
