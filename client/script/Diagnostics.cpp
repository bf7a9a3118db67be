#include "client/script/Diagnostics.h"

#include "client/script/Script.h"
#include "common/base/Text.h"

#include <cstdio>
#include <utility>

namespace script
{
namespace
{

constexpr size_t kMaxMessageLength = 4095;

void PrintMessage(const char* message)
{
    std::puts(message);
    std::fflush(stdout);
}

ScriptErrorHandler& Handler()
{
    static ScriptErrorHandler handler = PrintMessage;
    return handler;
}

std::string WithLine(const char* kind, int line, std::string_view text)
{
    return kind + (" (line " + std::to_string(line) + ") : ") + std::string(text);
}

} // namespace

CFatalError::CFatalError(std::string_view text) : std::runtime_error("Error : " + std::string(text)) {}

CFatalError::CFatalError(int line, std::string_view text) : std::runtime_error(WithLine("Error", line, text)) {}

void Report(std::string_view message)
{
    Handler()(std::string(CutText(message, kMaxMessageLength)).c_str());
}

void ReportWarning(int line, std::string_view text)
{
    Report(WithLine("Warning", line, text));
}

void ReportSystemError(std::string_view text)
{
    Report("Script System Error : " + std::string(text));
}

} // namespace script

ScriptErrorHandler ScriptSetErrorHandler(ScriptErrorHandler handler)
{
    return std::exchange(script::Handler(), handler ? std::move(handler) : script::PrintMessage);
}
