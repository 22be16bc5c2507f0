// The windows, timed as a teacher feels them (needs a display; run it under xvfb-run):
// - start-up: from the start of the process to the first idle moment of the event loop after the
//   wizard is shown, when it takes clicks: with no class, the example class and a full class of
//   99 pupils with 99 assessments each; each start is a process of its own, medians of several;
// - a click on a phrase of the fullest certificate assessment: from the check box's event to the
//   preview, its marking and all four gauges updated.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/kwerlo_windows_bench [RUNS]

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/gauge.h>

#include "app/gui_app.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "bench/busy_class.h"
#include "bench/full_assessment.h"
#include "oc/editor_frame.h"
#include "print/pango_metrics.h"
#include "ui/compact_style.h"
#include "ui/locale_setup.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_start;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// ---- One start of the program, as a process of its own.

// The program as it starts, stopped at its first idle moment after start.
class StartApp : public kw::App {
public:
    bool OnInit() override {
        if (!App::OnInit()) return false;
        Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
            e.Skip();
            if (done_) return;
            done_ = true;
            std::printf("%.1f\n", MillisecondsSince(g_start));
            std::fflush(stdout);
            // No question about saving: the class is left as it was read.
            kw::ClearModified();
            ExitMainLoop();
        });
        return true;
    }

private:
    bool done_ = false;
};

int StartOnce(int argc, char** argv, const char* file) {
    kw::UseUtf8Locale();
    if (*file) kw::App::SetStartFile(wxString::FromUTF8(file));
    wxApp::SetInstance(new StartApp);
    return wxEntry(argc, argv);
}

// Starts this program with --start-once runs times; the milliseconds each start printed.
std::vector<double> Starts(const char* self, const std::string& file, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        int out[2];
        if (pipe(out) != 0) return ms;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execl(self, self, "--start-once", file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string text;
        char buf[256];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty())
            ms.push_back(std::atof(text.c_str()));
        else
            std::fprintf(stderr, "a start failed (status %d): %s\n", status, text.c_str());
    }
    return ms;
}

// ---- Clicks in the editor, in this process.

class QuietMessages : public kw::Messages {
public:
    // The notes of the checks (the editor's first check lists what is missing) are not read.
    kw::Answer Show(const wxString&, const wxString&, kw::Buttons, kw::Icon) override {
        return kw::Answer::Ok;
    }
};

class ClickApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The check boxes of the behaviour catalogue's groups on the editor, in the order built.
std::vector<wxCheckBox*> CheckBoxes(wxWindow* w) {
    std::vector<wxCheckBox*> out;
    for (wxWindow* c : w->GetChildren()) {
        if (auto* box = dynamic_cast<wxCheckBox*>(c)) out.push_back(box);
        for (wxCheckBox* b : CheckBoxes(c)) out.push_back(b);
    }
    return out;
}

std::vector<double> Clicks(int argc, char** argv, const std::string& fullest, int clicks) {
    std::vector<double> ms;
    wxApp::SetInstance(new ClickApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return ms;
    kw::InstallCompactStyle();
    QuietMessages messages;
    kw::SetMessages(&messages);
    auto metrics = kw::PangoTextMetrics::Create(nullptr);
    kw::InstallTextMetrics(metrics.get());
    {
        kw::Program program;
        program.OpenAtStart(wxString::FromUTF8(fullest.c_str()));
        program.ShowEditor();
        wxTheApp->Yield(true);
        wxWindow* behaviour = program.Editor()->Views().Widget(11009);
        std::vector<wxCheckBox*> boxes = behaviour ? CheckBoxes(behaviour->GetParent()) : std::vector<wxCheckBox*>{};
        if (boxes.empty()) {
            std::fprintf(stderr, "no check boxes on the behaviour page\n");
        } else {
            for (int i = 0; i < clicks; ++i) {
                wxCheckBox* box = boxes[static_cast<size_t>(i) % boxes.size()];
                box->SetValue(!box->GetValue());
                wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
                e.SetEventObject(box);
                e.SetInt(box->GetValue());
                const Clock::time_point t0 = Clock::now();
                box->GetEventHandler()->ProcessEvent(e);
                ms.push_back(MillisecondsSince(t0));
                wxTheApp->Yield(true);
            }
        }
        kw::ClearModified();
        program.CloseApplication();
        for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
    }
    kw::InstallTextMetrics(nullptr);
    kw::SetMessages(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    g_start = Clock::now();
    if (argc == 3 && std::strcmp(argv[1], "--start-once") == 0) return StartOnce(1, argv, argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    // The classes are written once, by a process of their own (they need only the core), and
    // kept for the next run: the full one takes a while.
    const std::string folder = wxFileName::GetTempDir().ToStdString() + "/kwerlo-windows-bench";
    const std::string full = folder + "/full.kwer", fullest = folder + "/fullest.kwer";
    if (access(full.c_str(), R_OK) != 0 || access(fullest.c_str(), R_OK) != 0) {
        std::fprintf(stderr, "writing a class of 99 pupils with 99 assessments each ...\n");
        mkdir(folder.c_str(), 0700);
        const pid_t pid = fork();
        if (pid == 0) {
            wxInitializer init;
            kw::Core core;
            kwbench::TickEverything(core, 0);
            if (!core.SaveClass(wxString::FromUTF8(fullest.c_str()))) _exit(1);
            kwbench::FillBusyClass(core, 99, 99, 2025, 30);
            _exit(core.SaveClass(wxString::FromUTF8(full.c_str())) ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "could not write the classes into %s\n", folder.c_str());
            return 1;
        }
    }
    // The starts offer no recovery copies of the teacher's own classes.
    const std::string state = folder + "/state";
    mkdir(state.c_str(), 0700);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = 0;
    const std::string example = std::string(KWERLO_EXAMPLE);
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {{"no class", ""}, {"the example class", example}, {"99 x 99 class", full}};
    std::printf("start-up to a usable wizard, median of %d starts:\n", runs);
    for (const Case& c : cases) {
        const std::vector<double> ms = Starts(self, c.file, runs);
        std::printf("  %-18s %7.0f ms\n", c.what, Median(ms));
    }
    const std::vector<double> clicks = Clicks(argc, argv, fullest, 60);
    std::printf("a click on a phrase of the fullest certificate assessment, %zu clicks: median "
                "%.2f ms, slowest %.2f ms\n",
                clicks.size(), Median(clicks),
                clicks.empty() ? 0.0 : *std::max_element(clicks.begin(), clicks.end()));
    return 0;
}
