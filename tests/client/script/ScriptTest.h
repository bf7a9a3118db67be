#pragma once

#include "client/script/runtime/VirtualMachine.h"
#include "client/script/Script.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace test
{
/// Collects what the error handler receives, and what scripts pass to the natives `Out`.
class CScriptTest : public testing::Test
{
protected:
    /// Declares `Out` for each type, all on the first line.
    static const std::string kOutDeclarations;

    CScriptTest();
    ~CScriptTest() override;

    void BindOut(CVirtualMachine& machine);
    /// The values given to `Out`, separated by blanks.
    std::string TakeOutput();

    /// Compiles a source behind kOutDeclarations, runs it and gives its output. A fatal error joins the messages.
    std::string Run(std::string_view source);

    std::vector<std::string> m_messages;

private:
    ScriptErrorHandler m_previousHandler;
    std::string m_output;
};
} // namespace test
