#include "benchmarks/support/Target.h"

#include "common/platform/SystemBox.h"
#include "tests/support/windows/CrashReport.h"

#include <cstdio>
#include <stdexcept>

namespace bench
{
namespace
{
std::vector<const Target*>& Targets()
{
    static std::vector<const Target*> targets;
    return targets;
}

class CBestFigures : public benchmark::BenchmarkReporter
{
public:
    const Figures& Get() const { return m_figures; }

private:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto& name = run.run_name;
            const std::string key = name.function_name + (name.args.empty() ? "" : "/" + name.args);
            if (run.error_occurred)
                std::printf("%s: %s\n", key.c_str(), run.error_message.c_str());
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            Keep(key, "time", run.real_accumulated_time / run.iterations);
            for (const auto& [counter, value] : run.counters)
                Keep(key, counter, value);
        }
    }

    void Keep(const std::string& benchmark, const std::string& figure, double value)
    {
        double& best = m_figures[benchmark].try_emplace(figure, value).first->second;
        best = std::min(best, value);
    }

    Figures m_figures;
};

bool Judge(const Target& target, const Figures& figures)
{
    try
    {
        const double value = target.measure(figures);
        const bool met = value <= target.limit;
        std::printf("%s: %.3g, at most %g: %s\n", target.text.c_str(), value, target.limit, met ? "met" : "missed");
        return met;
    }
    catch (const std::out_of_range&)
    {
        std::printf("%s: not measured: missed\n", target.text.c_str());
        return false;
    }
}
} // namespace

Measure Ratio(std::string measured, std::string baseline, std::string counter)
{
    return [=](const Figures& figures) { return figures.at(measured).at(counter) / figures.at(baseline).at(counter); };
}

Measure Counter(std::string benchmark, std::string counter)
{
    return [=](const Figures& figures) { return figures.at(benchmark).at(counter); };
}

Target::Target(std::string text, Measure measure, double limit)
    : text(std::move(text)), measure(std::move(measure)), limit(limit)
{
    Targets().push_back(this);
}
} // namespace bench

int main(int argc, char** argv)
{
    test::ReportCrashes();
    SetSystemBoxHandler([](const SystemBox& box) -> int { throw std::runtime_error("system box: " + box.text); });

    std::string defaults[] = {"--benchmark_repetitions=12", "--benchmark_min_time=0.04",
                              "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> arguments(argv, argv + argc);
    for (std::string& option : defaults)
        arguments.insert(arguments.begin() + 1, option.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    bench::CBestFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);

    size_t met = 0;
    for (const bench::Target* target : bench::Targets())
        met += bench::Judge(*target, figures.Get()) ? 1 : 0;
    // The last line, which tells that the program came to its end: what follows it is the system's.
    std::printf("Targets met: %zu of %zu\n", met, bench::Targets().size());
    std::fflush(stdout);
    return met == bench::Targets().size() ? 0 : 1;
}
