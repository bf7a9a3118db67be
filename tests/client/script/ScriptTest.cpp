/*
 * Runs a script source and turns what it prints and reports into text that tests can compare. Run
 * compiles the source behind the Out declarations, binds the natives to a fresh machine and
 * executes it; the natives append to m_output while the error handler fills m_messages. The
 * constructor installs that handler and the destructor puts the previous one back.
 */
#include "tests/client/script/ScriptTest.h"

#include "client/script/compiler/Compiler.h"
#include "client/script/Diagnostics.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

namespace test
{
const std::string CScriptTest::kOutDeclarations = "void Out(bool); void Out(int); void Out(float); void Out(string); ";

CScriptTest::CScriptTest()
    : m_previousHandler(ScriptSetErrorHandler([this](const char* message) { m_messages.push_back(message); }))
{
}

CScriptTest::~CScriptTest()
{
    ScriptSetErrorHandler(m_previousHandler);
}

void CScriptTest::BindOut(CVirtualMachine& machine)
{
    const auto bind = [&](auto out) { machine.RegisterFunction(script::MakeNative(std::function(out)), "Out"); };
    bind([this](bool value) { m_output += value ? "T " : "F "; });
    bind([this](int value) { m_output += Format("%d ", value); });
    // Nine significant digits tell any two different floats apart.
    bind([this](float value) { m_output += Format("%.9gf ", value); });
    bind([this](std::string_view value) { m_output += Format("'%s' ", value); });
}

std::string CScriptTest::TakeOutput()
{
    return std::string(Trim(std::exchange(m_output, {})));
}

std::string CScriptTest::Run(std::string_view source)
{
    m_messages.clear();
    try
    {
        // Without an image nothing is executed, and the output is empty.
        if (const auto image = script::Compile(kOutDeclarations + std::string(source)))
        {
            CVirtualMachine machine(*image);
            BindOut(machine);
            machine.Execute();
        }
    }
    catch (const script::CFatalError& error)
    {
        script::Report(error.what());
    }
    return TakeOutput();
}
} // namespace test
