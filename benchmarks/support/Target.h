#pragma once

// A target is a claim about benchmarks of the same run, so it holds on any machine. Declare one at namespace scope,
// next to the benchmarks that it names:
//
//     BENCHMARK(Unpack);
//     BENCHMARK(BareDecompression);
//     const bench::Target kUnpack("Unpacking a container against bare LZO", bench::Ratio("Unpack",
//     "BareDecompression"), 1.5);
//
// Each benchmark is repeated and its best figure is used, which keeps a busy machine from deciding the result.

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>

namespace bench
{
/// The figures of a run, by benchmark name ("Load", "Load/8000") and then by counter name, or "time".
using Figures = std::map<std::string, std::map<std::string, double>>;
using Measure = std::function<double(const Figures&)>;

/// The time of one benchmark, or one of its counters, divided by that of another.
Measure Ratio(std::string measured, std::string baseline, std::string counter = "time");
/// A value that the benchmark stored in `state.counters`.
Measure Counter(std::string benchmark, std::string counter);

/// Met when the measure is at most the limit.
struct Target
{
    Target(std::string text, Measure measure, double limit);

    std::string text;
    Measure measure;
    double limit;
};
} // namespace bench
