#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace script
{

/// Unwinds to the front door, which reports the message and ends the process.
class CFatalError : public std::runtime_error
{
public:
    explicit CFatalError(std::string_view text);
    CFatalError(int line, std::string_view text);
};

/// Hands a message to the error handler, cut to 4095 bytes. Work goes on afterwards.
void Report(std::string_view message);
void ReportWarning(int line, std::string_view text);
void ReportSystemError(std::string_view text);

} // namespace script
