// `kwerlo-cli texts` of a full class (99 pupils x 99 busy assessments) and the composer's steps
// on a text of 32k characters, each next to a reference measured in the same run: the literal
// one-character-at-a-time respacing and rendering, and one assessment's texts.
//
//   kwerlo_texts_bench [benchmark options]     the figures
//   kwerlo_texts_bench --write-class FILE      only write the class, for timing kwerlo-cli on it

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <cstring>
#include <map>
#include <ostream>
#include <streambuf>

#include <wx/filename.h>
#include <wx/init.h>

#include "app/class_walk.h"
#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "bench/busy_class.h"
#include "bench/samples.h"
#include "cli/class_texts.h"
#include "controls/composer.h"
#include "controls/token.h"
#include "klasa/klasa.h"
#include "oc/print_texts.h"
#include "support/literal_composition.h"

namespace {

// These values form the cache file's name, so each configuration gets a file of its own and later
// runs reuse it.
constexpr int kPupils = 99, kAssessments = 99, kDensity = 90;
constexpr unsigned kSeed = 2024;
constexpr size_t kLongText = 32768;

// Counts what is written and keeps nothing.
class CountingBuffer : public std::streambuf {
public:
    size_t bytes = 0;

protected:
    // Counts bulk writes, and overflow counts single characters. Returning n and c reports
    // success, so the ostream never fails and WriteClassTexts writes everything.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<size_t>(n);
        return n;
    }
    int overflow(int c) override {
        ++bytes;
        return c;
    }
};

// Built once through F(), which main calls before the benchmarks run, so building or loading the
// class is never timed.
struct Fixture {
    kw::Core core;
    wxString raw, plain;  // 32k characters of raw assessment texts, and their rendering
    size_t jsonBytes = 0;

    Fixture() {
        const wxString path = wxFileName::GetTempDir() +
                              wxString::Format("/kwerlo-bench-%dx%d-%u-%d.kwer", kPupils,
                                               kAssessments, kSeed, kDensity);
        // When the cached file is missing or does not read, the class is generated, saved and read
        // back. Every run therefore times a class as it was loaded from disk.
        if (!wxFileExists(path) || !core.ReadClass(path)) {
            kwbench::FillBusyClass(core, kPupils, kAssessments, kSeed, kDensity);
            core.SaveClass(path);
            core.ReadClass(path);
        }
        // The texts of the first assessments, raw and rendered, up to 32k characters.
        kw::WalkClass(core, kw::WalkPlan{}, [this](const kw::WalkItem&) {
            kw::EditorModel& e = core.Editor();
            e.Behaviour().BehaviourPrintText();
            e.Education().EducationPrintText();
            raw += e.Behaviour().SourceText() + e.Education().SourceText();
            // Returning false stops the walk once raw holds 32768 characters; the next line trims
            // the last assessment's overshoot.
            return raw.length() < kLongText;
        });
        raw.Truncate(kLongText);
        plain = kw::TheToken().Plain(raw);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_ClassTexts(benchmark::State& state) {
    kwbench::CpuTimed(state, "class", [] {
        CountingBuffer sink;
        std::ostream out(&sink);
        kw::WriteClassTexts(F().core, out);
        // Keeps the JSON size of the last pass for the summary that main prints.
        F().jsonBytes = sink.bytes;
    });
}

// One assessment's texts, composed anew (another assessment was loaded in between).
void BM_OneAssessment(benchmark::State& state) {
    kw::Klasa& klasa = *kw::OpenClass();
    kw::Uczen* pupil = klasa.CurrentPupil();
    // Moves through the current pupil's assessments and wraps at AssessmentCount, so with two or
    // more assessments each iteration loads a different one than the last.
    int next = 0;
    kwbench::CpuTimed(state, "one", [&] {
        kw::SelectAssessment(pupil->Assessment(next));
        next = (next + 1) % pupil->AssessmentCount();
        benchmark::DoNotOptimize(kw::CurrentPrintTexts(F().core.Editor()));
    });
}

void BM_Respace(benchmark::State& state) {
    kwbench::CpuTimed(state, "respace", [] {
        // The copy is timed along with Respace, as it is in the literal counterpart, so the two
        // times compare like with like.
        wxString t = F().plain;
        kw::Respace(t);
        benchmark::DoNotOptimize(t);
    });
}

void BM_LiteralRespace(benchmark::State& state) {
    kwbench::CpuTimed(state, "literal respace", [] {
        wxString t = F().plain;
        kwref::LiteralRespace(t);
        benchmark::DoNotOptimize(t);
    });
}

void BM_Render(benchmark::State& state) {
    kwbench::CpuTimed(state, "render", [] { benchmark::DoNotOptimize(kw::TheToken().Plain(F().raw)); });
}

void BM_LiteralRender(benchmark::State& state) {
    kwbench::CpuTimed(state, "literal render",
          [] { benchmark::DoNotOptimize(kwref::LiteralRender(F().raw, false)); });
}

// A pass over the whole class takes long, so two iterations are enough.
BENCHMARK(BM_ClassTexts)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OneAssessment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Respace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralRespace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Render)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralRender)->Unit(benchmark::kMicrosecond);

// Prints only when both names were measured, for example when a benchmark filter left one out. The
// means are in seconds, hence the factor 1e6: 20 us against 300 us prints 15.0 x faster.
void Ratio(const char* what, const char* fast, const char* literal) {
    if (kwbench::CpuMeans().count(fast) && kwbench::CpuMeans().count(literal))
        std::printf("%s of %zu characters: %.1f us, literal %.1f us (processor time): %.1f x "
                    "faster\n",
                    what,
                    kLongText, kwbench::CpuMeans()[fast] * 1e6, kwbench::CpuMeans()[literal] * 1e6,
                    kwbench::CpuMeans()[literal] / kwbench::CpuMeans()[fast]);
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    // This mode only writes the class and runs no benchmarks; it returns 1 when saving fails.
    if (argc == 3 && std::strcmp(argv[1], "--write-class") == 0) {
        kw::Core core;
        kwbench::FillBusyClass(core, kPupils, kAssessments, kSeed, kDensity);
        return core.SaveClass(wxString::FromUTF8(argv[2])) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    // Builds the fixture before any benchmark, so the first benchmark's timing does not include
    // it.
    F();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    if (kwbench::CpuMeans().count("class")) {
        // 99 x 99 = 9801 assessments. A class time of 4.9 s gives 4.9e6 / 9801 ≈ 500 us per
        // assessment, and against "one" it shows how much the whole run costs per assessment
        // beyond one assessment composed alone.
        const double assessments = kPupils * kAssessments;
        std::printf("texts of a %d x %d class: %.2f s of processor time, %.0f us per assessment "
                    "(%zu bytes of JSON)",
                    kPupils, kAssessments, kwbench::CpuMeans()["class"],
                    kwbench::CpuMeans()["class"] * 1e6 / assessments, F().jsonBytes);
        if (kwbench::CpuMeans().count("one"))
            std::printf(" = %.2f x one assessment's texts alone (%.0f us)",
                        kwbench::CpuMeans()["class"] / assessments / kwbench::CpuMeans()["one"],
                        kwbench::CpuMeans()["one"] * 1e6);
        std::printf("\n");
    }
    Ratio("Respace", "respace", "literal respace");
    Ratio("Token::Plain", "render", "literal render");
    return 0;
}
