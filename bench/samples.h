#pragma once
// Timing each run of a benchmark by hand, so that a program can print medians of several
// benchmarks side by side, as ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <time.h>
#include <vector>

namespace kwbench {

// Seconds of each run, by name.
inline std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

// Runs fn once per iteration, records its seconds under name and reports them as the
// iteration's (manual) time.
template <class Fn>
void Sampled(benchmark::State& state, const char* name, Fn fn) {
    std::vector<double>& samples = Samples()[name];
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        samples.push_back(s);
        state.SetIterationTime(s);
    }
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The median seconds of the runs under name; 0 when there were none.
inline double Median(const char* name) { return Median(Samples()[name]); }

// Processor seconds of this process: the machine may be shared, and waiting for a processor is
// not the program's time.
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Mean processor seconds per iteration, by name (CpuTimed).
inline std::map<std::string, double>& CpuMeans() {
    static std::map<std::string, double> means;
    return means;
}

// Runs fn once per iteration and records its mean processor seconds under name.
template <class Fn>
void CpuTimed(benchmark::State& state, const char* name, Fn fn) {
    const double start = CpuSeconds();
    for (auto _ : state) fn();
    CpuMeans()[name] = (CpuSeconds() - start) / static_cast<double>(state.iterations());
}

}  // namespace kwbench
