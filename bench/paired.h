#pragma once
// A figure against its reference, measured in alternated runs (figure, reference, reference,
// figure, ...) so that whatever the machine does meanwhile falls on both alike: wall time and
// processor time (this process's and that of the children it waited for), the median ratio of
// the pairs and their spread. A run that fails makes the whole comparison fail.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/samples.h"

namespace kwbench {

struct Times {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds of processor time, children included
};

inline double ProcessorSeconds() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return CpuSeconds() + children.ru_utime.tv_sec + children.ru_stime.tv_sec +
           (children.ru_utime.tv_usec + children.ru_stime.tv_usec) * 1e-6;
}

// One run of fn, timed; false when it failed.
inline bool TimeOnce(const std::function<bool()>& fn, Times& out) {
    const double cpu0 = ProcessorSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = fn();
    out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out.cpu = ProcessorSeconds() - cpu0;
    return ok;
}

struct Paired {
    std::vector<Times> figure, reference;
    bool ok = false;
};

// pairs >= 5 alternated pairs, after one unmeasured run of each (caches, fonts, pages).
inline Paired RunPaired(int pairs, const std::function<bool()>& figure,
                        const std::function<bool()>& reference) {
    Paired p;
    pairs = std::max(pairs, 5);
    Times warm;
    if (!TimeOnce(figure, warm) || !TimeOnce(reference, warm)) return p;
    for (int i = 0; i < pairs; ++i) {
        Times a, b;
        const bool figureFirst = i % 2 == 0;
        bool ok = figureFirst ? TimeOnce(figure, a) && TimeOnce(reference, b)
                              : TimeOnce(reference, b) && TimeOnce(figure, a);
        if (!ok) return p;
        p.figure.push_back(a);
        p.reference.push_back(b);
    }
    p.ok = true;
    return p;
}

// Prints "what: wall ratio M (min-max), processor ratio M (min-max); figure F ms, reference R
// ms; target <= T met|NOT met" (a target of 0 prints none). False, saying so, when the runs
// failed: the benchmark then ends with an error rather than a figure.
inline bool PrintPaired(const char* what, const Paired& p, double target) {
    if (!p.ok || p.figure.empty()) {
        std::printf("%s: FAILED, a run did not succeed\n", what);
        return false;
    }
    std::vector<double> wall, cpu, fw, rw;
    for (size_t i = 0; i < p.figure.size(); ++i) {
        wall.push_back(p.figure[i].wall / p.reference[i].wall);
        cpu.push_back(p.reference[i].cpu > 0 ? p.figure[i].cpu / p.reference[i].cpu : 0);
        fw.push_back(p.figure[i].wall);
        rw.push_back(p.reference[i].wall);
    }
    const double ratio = Median(wall);
    std::printf("%s: wall ratio %.2f (%.2f-%.2f), processor ratio %.2f (%.2f-%.2f) over %zu "
                "pairs; figure %.1f ms, reference %.1f ms",
                what, ratio, *std::min_element(wall.begin(), wall.end()),
                *std::max_element(wall.begin(), wall.end()), Median(cpu),
                *std::min_element(cpu.begin(), cpu.end()),
                *std::max_element(cpu.begin(), cpu.end()), wall.size(), Median(fw) * 1e3,
                Median(rw) * 1e3);
    if (target > 0) std::printf("; target <= %.2f %s", target, ratio <= target ? "met" : "NOT met");
    std::printf("\n");
    return true;
}

}  // namespace kwbench
