/*
 * Weighs compiling and running a generated script against a bare scan of the same text. Both
 * benchmarks build their source with the same generator and size before timing starts, so the
 * ratio of their times compares work on identical input. The script calls back into a native
 * function that adds up text lengths.
 */
#include "benchmarks/support/Target.h"
#include "client/script/compiler/Compiler.h"
#include "client/script/runtime/VirtualMachine.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cctype>

namespace
{
/// Mostly calls with texts of their own, as in the game's scripts, among declarations and control flow.
std::string MakeSource(int64_t statementCount)
{
    std::string source = "void AddString(int, string); int total; string name;\n";
    // Each pass adds five lines, hence the step of 5: 8,000 statements take 1,600 passes, and the
    // names run value0, value5, value10 without a repeat.
    for (int64_t i = 0; i < statementCount; i += 5)
    {
        source += Format("AddString(%d, \"The text that has number %d\");\n", i, i);
        source += Format("int value%d = %d * 3 + total %% 7;\n", i, i);
        source += Format("name = \"Item \" + value%d;\n", i);
        source += Format("if (value%d > 100) total++; else total += 2;\n", i);
        source += Format("AddString(%d, name);\n", i + 1);
    }
    return source;
}

void CompileAndRun(benchmark::State& state)
{
    const std::string source = MakeSource(state.range(0));
    size_t textBytes = 0;
    const auto addString = [&](int, std::string_view text) { textBytes += text.size(); };
    for (auto _ : state)
    {
        CVirtualMachine machine(script::Compile(source).value());
        // The script only declares `AddString`, so the native function is bound under that name
        // before `Execute` runs the calls.
        machine.RegisterFunction(script::MakeNative(std::function(addString)), "AddString");
        machine.Execute();
    }
    benchmark::DoNotOptimize(textBytes);
}
/// The least that any compiler does with a source: go through its characters once, splitting off words, numbers,
/// texts and signs.
void SplitIntoTokens(benchmark::State& state)
{
    const std::string source = MakeSource(state.range(0));
    for (auto _ : state)
    {
        size_t tokens = 0;
        for (size_t i = 0; i < source.size();)
        {
            const char c = source[i];
            if (std::isspace(static_cast<unsigned char>(c)))
                ++i;
            else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            {
                // Words and numbers share this branch: `value5` and `100` are one token each.
                while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_'))
                    ++i;
                ++tokens;
            }
            else if (c == '"')
            {
                // For `"ab"` at 0 the closing quote is found at 3 and `i` becomes 4. With no
                // closing quote, `find` gives `npos`, which the `min` brings down to the last
                // character, so the scan ends at the source's end.
                i = std::min(source.find('"', i + 1), source.size() - 1) + 1;
                ++tokens;
            }
            else
            {
                ++i;
                ++tokens;
            }
        }
        benchmark::DoNotOptimize(tokens);
    }
}

BENCHMARK(CompileAndRun)->Arg(8000);
BENCHMARK(SplitIntoTokens)->Arg(8000);

const bench::Target kCompile("Compiling and running 8,000 statements against splitting their source into tokens bare",
                             bench::Ratio("CompileAndRun/8000", "SplitIntoTokens/8000"), 20);
} // namespace
