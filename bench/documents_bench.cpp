// Printing the whole class into one PDF against printing one page, in the same run: a class of
// 30 pupils, each with a certificate assessment, a periodic one and a letter, phrases ticked at
// random; kind 0, documents 1 to 3 (90 pages). Pages per second of each. Then kwerlo-cli pdf
// --all on that class as a separate process, for its wall time and peak memory, and against a
// reference: a process that draws the same words and the same lines (dotted ones as dashed
// strokes) with cairo and Pango directly, read back from kwerlo-cli's PDF; alternated runs, time
// and file size. And the chart of a pupil with 13 periodic assessments (reading their scores and
// drawing it). Medians.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "bench/busy_class.h"
#include "bench/paired.h"
#include "bench/samples.h"
#include "klasa/klasa.h"
#include "print/chart_data.h"
#include "print/class_printing.h"
#include "print/documents.h"
#include "print/pango_metrics.h"
#include "print/progress_chart.h"
#include "support/pdf_drawing.h"

namespace {

constexpr int kPupils = 30, kAssessments = 3, kDensity = 30;
constexpr unsigned kSeed = 2025;

int g_pages = 0;

struct Fixture {
    kw::Core core;
    std::unique_ptr<kw::PangoTextMetrics> metrics;
    wxString folder;
    Fixture() {
        metrics = kw::PangoTextMetrics::Create(nullptr);
        if (!metrics) {
            std::fprintf(stderr, "no fonts for the printed pages\n");
            std::exit(1);
        }
        kw::InstallTextMetrics(metrics.get());
        folder = wxFileName::CreateTempFileName("kwerlo-bench");
        wxRemoveFile(folder);
        wxMkdir(folder);
    }
    void Remove() const {
        for (const char* f : {"class.pdf", "page.pdf", "cli.pdf", "class.kwer", "reference.pdf"})
            if (wxFileExists(folder + "/" + f)) wxRemoveFile(folder + "/" + f);
        wxRmdir(folder);
    }
    wxString File(const char* name) const { return folder + "/" + name; }
};

// Never destroyed: the core's controls outlive the program-wide open class otherwise, at exit;
// main removes the files.
Fixture& F() {
    static Fixture* f = new Fixture;
    return *f;
}

// A class as the benchmarks use it: the certificate's font size set, as a teacher has it.
void Fill(int pupils, int assessments) {
    kwbench::FillBusyClass(F().core, pupils, assessments, kSeed, kDensity);
    F().core.Print().FontSize().Select(1);
}
void FillClass() { Fill(kPupils, kAssessments); }

// One pupil with 39 assessments, every third one periodic; the newest periodic one is current.
bool FillChartPupil() {
    Fill(1, 39);
    kw::SelectAssessment(kw::OpenClass()->CurrentPupil()->Assessment(37));
    return kw::PeriodicRows(F().core, kw::kChartColumns).size() == kw::kChartColumns;
}

void BM_WholeClass(benchmark::State& state) {
    FillClass();
    kwbench::Sampled(state, "class", [] {
        kw::PdfPages pdf(F().File("class.pdf"), *F().metrics, kw::PageMode{true, true});
        kw::TextFitter fitter(*F().metrics);
        kw::ClassPrintPlan plan;
        const kw::ClassPrintResult r = kw::PrintClass(
            F().core, fitter, plan, [&](const kw::PageDrawing& page) { return pdf.Add(page); });
        g_pages = r.pages;
        if (!pdf.Commit(nullptr)) std::fprintf(stderr, "the PDF was not written\n");
    });
}

// The densest page of the current pupil (the certificate's back) as a PDF of its own.
void BM_OnePage(benchmark::State& state) {
    FillClass();
    kwbench::Sampled(state, "page", [] {
        kw::PdfPages pdf(F().File("page.pdf"), *F().metrics, kw::PageMode{true, true});
        kw::TextFitter fitter(*F().metrics);
        const kw::DocumentSources s = kw::CurrentSources(F().core, {2}, kw::CalibrationTable{});
        pdf.Add([&](kw::PagePainter& p) { kw::DrawDocument(p, fitter, 2, s); });
        if (!pdf.Commit(nullptr)) std::fprintf(stderr, "the PDF was not written\n");
    });
}

void BM_Chart(benchmark::State& state) {
    if (!FillChartPupil()) state.SkipWithError("not 13 periodic assessments");
    kwbench::Sampled(state, "chart", [] {
        cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
        cairo_t* cr = cairo_create(s);
        {
            kw::PagePainter p(cr, *F().metrics, kw::PageMode{true, true});
            kw::DrawProgressChart(p, 15000, 200000, kw::CollectChart(F().core));
        }
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    });
}

// What of it is reading the scores.
void BM_ChartScores(benchmark::State& state) {
    if (!FillChartPupil()) state.SkipWithError("not 13 periodic assessments");
    kwbench::Sampled(state, "chart scores",
                     [] { benchmark::DoNotOptimize(kw::CollectChart(F().core)); });
}

BENCHMARK(BM_WholeClass)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OnePage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_Chart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_ChartScores)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

// kwerlo-cli pdf --all as its own process on the class saved before; false when it failed.
// Its peak resident memory in MB into megabytes.
bool RunCli(double* megabytes = nullptr) {
    const std::string cls = F().File("class.kwer").utf8_string();
    const std::string out = F().File("cli.pdf").utf8_string();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);  // the checks' messages
        execl(KWERLO_CLI, KWERLO_CLI, "pdf", cls.c_str(), out.c_str(), "--all", "--document", "1",
              "--document", "2", "--document", "3", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return false;
    if (megabytes) *megabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr double kPointsPerMicrometre = 72.0 / 25400.0;

// The pages kwerlo-cli drew, drawn again with cairo and Pango alone: each word where it stood, in
// its face and size, each solid line, each run of dots as one dashed stroke.
bool DrawReference(const std::vector<kwtest::PdfDrawing>& pages, const std::string& path) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.28, 841.89);
    cairo_t* cr = cairo_create(surface);
    PangoContext* context = pango_cairo_create_context(cr);
    pango_cairo_context_set_resolution(context, 72);
    PangoLayout* layout = pango_layout_new(context);
    for (const kwtest::PdfDrawing& page : pages) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const kwtest::InkWord& w : page.words) {
            PangoFontDescription* d = pango_font_description_new();
            const bool narrow = w.font.find("Narrow") != std::string::npos;
            pango_font_description_set_family(d, narrow ? "Liberation Sans Narrow" : "Liberation Serif");
            if (w.font.find("Bold") != std::string::npos)
                pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
            if (w.font.find("Italic") != std::string::npos)
                pango_font_description_set_style(d, PANGO_STYLE_ITALIC);
            pango_font_description_set_size(d, static_cast<int>(w.size * PANGO_SCALE));
            pango_layout_set_font_description(layout, d);
            pango_font_description_free(d);
            pango_layout_set_text(layout, w.text.data(), static_cast<int>(w.text.size()));
            const double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
            cairo_move_to(cr, w.originX * kPointsPerMicrometre,
                          w.baseline * kPointsPerMicrometre - baseline);
            pango_cairo_show_layout(cr, layout);
        }
        for (const kwtest::SolidStroke& l : page.strokes) {
            cairo_set_line_width(cr, l.width * kPointsPerMicrometre);
            cairo_move_to(cr, l.x1 * kPointsPerMicrometre, l.y1 * kPointsPerMicrometre);
            cairo_line_to(cr, l.x2 * kPointsPerMicrometre, l.y2 * kPointsPerMicrometre);
            cairo_stroke(cr);
        }
        const double dash[] = {300 * kPointsPerMicrometre, 700 * kPointsPerMicrometre};
        for (size_t i = 0; i < page.dots.size();) {
            size_t j = i + 1;
            while (j < page.dots.size() && std::abs(page.dots[j].y - page.dots[i].y) < 5 &&
                   std::abs(page.dots[j].x - page.dots[j - 1].x - 1000) < 5)
                ++j;
            const kwtest::Dot& first = page.dots[i];
            const kwtest::Dot& last = page.dots[j - 1];
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, first.h * kPointsPerMicrometre);
            const double y = (first.y + first.h / 2) * kPointsPerMicrometre;
            cairo_move_to(cr, first.x * kPointsPerMicrometre, y);
            cairo_line_to(cr, (last.x + last.w) * kPointsPerMicrometre, y);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            i = j;
        }
        cairo_show_page(cr);
    }
    g_object_unref(layout);
    g_object_unref(context);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// The reference as a process of its own, as kwerlo-cli is.
bool RunReference(const std::vector<kwtest::PdfDrawing>& pages) {
    const pid_t pid = fork();
    if (pid == 0) _exit(DrawReference(pages, F().File("reference.pdf").utf8_string()) ? 0 : 1);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double FileMegabytes(const wxString& path) {
    return wxFileName::GetSize(path).ToDouble() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    F();
    benchmark::RunSpecifiedBenchmarks();
    const double all = kwbench::Median("class"), page = kwbench::Median("page");
    const double chart = kwbench::Median("chart"), scores = kwbench::Median("chart scores");
    std::printf("\nThe whole class (%d pupils, kind 0, documents 1-3) against one page:\n", kPupils);
    if (all > 0)
        std::printf("  whole class, %d pages:   median %8.2f s   %6.1f pages/s\n", g_pages, all,
                    g_pages / all);
    if (page > 0)
        std::printf("  one page (the back):    median %8.2f ms  %6.1f pages/s\n", page * 1e3, 1 / page);
    if (all > 0 && page > 0)
        std::printf("  a page of the whole class takes %.2f x a page on its own\n",
                    all / g_pages / page);
    FillClass();
    double megabytes = 0;
    if (!F().core.SaveClass(F().File("class.kwer")) || !RunCli(&megabytes)) {
        std::printf("  kwerlo-cli pdf --all: FAILED, it did not run\n");
        return 1;
    }
    std::vector<kwtest::PdfDrawing> drawn = kwtest::ReadPdfDrawing(F().File("cli.pdf").utf8_string());
    size_t words = 0, dots = 0;
    for (kwtest::PdfDrawing& page : drawn) {
        words += page.words.size();
        dots += page.dots.size();
        std::sort(page.dots.begin(), page.dots.end(), [](const kwtest::Dot& a, const kwtest::Dot& b) {
            return std::abs(a.y - b.y) > 5 ? a.y < b.y : a.x < b.x;
        });
    }
    if (drawn.empty() || words == 0) {
        std::printf("  the reference: FAILED, kwerlo-cli's PDF could not be read back\n");
        return 1;
    }
    std::printf("  kwerlo-cli pdf --all: %zu pages, %zu words, %zu dots, peak memory %.0f MB\n",
                drawn.size(), words, dots, megabytes);
    const kwbench::Paired cli = kwbench::RunPaired(5, [] { return RunCli(); },
                                                   [&drawn] { return RunReference(drawn); });
    if (!kwbench::PrintPaired("  kwerlo-cli pdf --all / the reference drawing the same", cli, 2.0))
        return 1;
    const double file = FileMegabytes(F().File("cli.pdf"));
    const double reference = FileMegabytes(F().File("reference.pdf"));
    std::printf("  file: kwerlo-cli %.2f MB, the reference %.2f MB, ratio %.2f; target <= 1.5 %s\n",
                file, reference, file / reference, file / reference <= 1.5 ? "met" : "NOT met");
    std::printf("The chart of 13 periodic assessments:\n");
    if (chart > 0) std::printf("  scores and drawing:      median %8.2f ms\n", chart * 1e3);
    if (scores > 0) std::printf("  the scores alone:        median %8.2f ms\n", scores * 1e3);
    F().Remove();
    return 0;
}
