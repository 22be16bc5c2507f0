// The class overview of a 99-pupil class (each pupil's newest certificate assessment checked and
// measured with the real text metrics), next to reading the same class file once, measured in
// the same run. The goal: at most 100 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include <wx/filename.h>
#include <wx/init.h>

#include "app/class_overview.h"
#include "app/core.h"
#include "bench/busy_class.h"
#include "bench/samples.h"
#include "print/pango_metrics.h"
#include "print/text_metrics.h"

namespace {

constexpr int kPupils = 99, kAssessments = 3, kDensity = 90;
constexpr unsigned kSeed = 2025;

struct Fixture {
    kw::Core core;
    std::unique_ptr<kw::PangoTextMetrics> metrics;
    wxString path;
    size_t rows = 0;

    Fixture() {
        metrics = kw::PangoTextMetrics::Create(nullptr);
        if (metrics) kw::InstallTextMetrics(metrics.get());
        path = wxFileName::GetTempDir() + wxString::Format("/kwerlo-overview-bench-%dx%d-%u.kwer",
                                                           kPupils, kAssessments, kSeed);
        if (!wxFileExists(path) || !core.ReadClass(path)) {
            kwbench::FillBusyClass(core, kPupils, kAssessments, kSeed, kDensity);
            core.SaveClass(path);
            core.ReadClass(path);
        }
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_Overview(benchmark::State& state) {
    kwbench::CpuTimed(state, "overview", [] { F().rows = kw::ClassOverview(F().core, 0).size(); });
}

// The reference: reading the class file once (the class is then open as before).
void BM_ReadClass(benchmark::State& state) {
    kwbench::CpuTimed(state, "read", [] { benchmark::DoNotOptimize(F().core.ReadClass(F().path)); });
}

BENCHMARK(BM_Overview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadClass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    if (!F().metrics) {
        std::fprintf(stderr, "kwerlo_overview_bench: no font for the text metrics\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    if (kwbench::CpuMeans().count("overview") && kwbench::CpuMeans().count("read"))
        std::printf("\nOverview of a %d-pupil class (%zu rows, %d assessments each): %.1f ms of "
                    "processor time (goal: at most 100 ms), reading the class once %.1f ms: "
                    "%.2f x the read\n",
                    kPupils, F().rows, kAssessments, kwbench::CpuMeans()["overview"] * 1e3,
                    kwbench::CpuMeans()["read"] * 1e3, kwbench::CpuMeans()["overview"] / kwbench::CpuMeans()["read"]);
    kw::InstallTextMetrics(nullptr);
    return 0;
}
