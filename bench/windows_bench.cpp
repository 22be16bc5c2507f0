// The windows, timed as a teacher feels them (needs a display; run it under xvfb-run):
// - start-up: from the start of the process to the first idle moment of the event loop after the
//   wizard is shown, when it takes clicks: with no class, the example class and a full class of
//   99 pupils with 99 assessments each; each start is a process of its own, medians of several;
// - a click on a phrase of the fullest certificate assessment: from the check box's event to the
//   preview, its marking and all four gauges updated;
// - the longest stall of the event loop while the 99 x 99 class is edited (a character typed into
//   a field of the class every 10 ms) with a recovery copy due every second: a 10 ms timer
//   records how late it comes.
// A benchmark that cannot run (no display, a start that failed) says why and exits with 1.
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
#include <wx/timer.h>

#include "app/gui_app.h"
#include "app/open_class.h"
#include "app/recovery.h"
#include "klasa/klasa.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "bench/busy_class.h"
#include "bench/full_assessment.h"
#include "oc/editor_frame.h"
#include "wizard/wizard_fields.h"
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

// Starts this program with mode (--start-once) runs times; what each run printed.
std::vector<std::string> Runs(const char* self, const char* mode, const std::string& file,
                              int runs) {
    std::vector<std::string> printed;
    for (int i = 0; i < runs; ++i) {
        int out[2];
        if (pipe(out) != 0) return printed;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execl(self, self, mode, file.c_str(), static_cast<char*>(nullptr));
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
            printed.push_back(text);
        else
            std::fprintf(stderr, "a run failed (status %d): %s\n", status, text.c_str());
    }
    return printed;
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

// The toolkit with the program's style, quiet messages and the text metrics, for what is measured
// in this process's own windows. Ok() is false without a display.
class Session {
public:
    Session(int argc, char** argv) {
        wxApp::SetInstance(new ClickApp);
        ok_ = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
        if (!ok_) {
            std::fprintf(stderr, "no display\n");
            return;
        }
        kw::InstallCompactStyle();
        kw::SetMessages(&messages_);
        metrics_ = kw::PangoTextMetrics::Create(nullptr);
        kw::InstallTextMetrics(metrics_.get());
    }
    ~Session() {
        if (!ok_) return;
        kw::InstallTextMetrics(nullptr);
        kw::SetMessages(nullptr);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    bool Ok() const { return ok_; }
    // The program's windows closed, their class left unsaved.
    static void Close(kw::Program& program) {
        kw::ClearModified();
        program.CloseApplication();
        for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
    }

private:
    bool ok_ = false;
    QuietMessages messages_;
    std::unique_ptr<kw::PangoTextMetrics> metrics_;
};

std::vector<double> Clicks(int argc, char** argv, const std::string& fullest, int clicks) {
    std::vector<double> ms;
    Session session(argc, argv);
    if (!session.Ok()) return ms;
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
        Session::Close(program);
    }
    return ms;
}

// ---- The event loop while the full class is edited and its copies are written, in a process of
// its own: prints the longest lateness of a 10 ms timer in ms, the ticks and the copies written.
int StallOnce(int argc, char** argv, const char* file) {
    Session session(argc, argv);
    if (!session.Ok()) return 2;
    double worst = 0;
    int ticks = 0, copies = 0;
    bool opened = false;
    {
        kw::Program program;
        program.SetAutosaveInterval(1);
        program.OpenAtStart(wxString::FromUTF8(file));
        opened = kw::OpenClass() && kw::OpenClass()->PupilCount() == 99;
        for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
        kw::CtrText& field = program.GetCore().ClassPage().Text(104);
        wxString typed;
        long long written = 0;
        wxTimer typing;
        Clock::time_point last = Clock::now();
        const Clock::time_point end = last + std::chrono::seconds(8);
        typing.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const Clock::time_point now = Clock::now();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(now - last).count() - 10);
            last = now;
            ++ticks;
            typed += wxUniChar('a' + ticks % 26);
            if (typed.length() > 60) typed.clear();
            field.UserSetText(typed);
            // A copy written since the last tick replaced the file: its time changed.
            struct stat st;
            const std::string& copy = program.Model().Recovery().OwnedFile();
            if (!copy.empty() && stat(copy.c_str(), &st) == 0) {
                const long long stamp = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
                copies += stamp != written;
                written = stamp;
            }
            if (now >= end) wxTheApp->ExitMainLoop();
        });
        if (opened) {
            typing.Start(10);
            wxTheApp->OnRun();
            typing.Stop();
        }
        program.Model().FinishBackgroundCopy(kw::RecoveryStore::kLongestWait);
        program.Model().Recovery().Discard();
        Session::Close(program);
    }
    if (!opened) {
        std::fprintf(stderr, "the class was not opened\n");
        return 1;
    }
    std::printf("%.1f %d %d\n", worst, ticks, copies);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_start = Clock::now();
    if (argc == 3 && std::strcmp(argv[1], "--start-once") == 0) return StartOnce(1, argv, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--stall-once") == 0) return StallOnce(1, argv, argv[2]);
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
        std::vector<double> ms;
        for (const std::string& printed : Runs(self, "--start-once", c.file, runs))
            ms.push_back(std::atof(printed.c_str()));
        if (static_cast<int>(ms.size()) != runs) {
            std::printf("  %-18s FAILED: %zu of %d starts ran\n", c.what, ms.size(), runs);
            return 1;
        }
        std::printf("  %-18s %7.0f ms\n", c.what, Median(ms));
    }
    {
        const std::vector<std::string> stalls = Runs(self, "--stall-once", full, 1);
        double worst = -1;
        int ticks = 0, copies = 0;
        if (stalls.size() != 1 ||
            std::sscanf(stalls[0].c_str(), "%lf %d %d", &worst, &ticks, &copies) != 3 ||
            ticks < 100 || copies < 1) {
            std::printf("editing the 99 x 99 class while copies are written: FAILED (%s)\n",
                        stalls.empty() ? "the run failed" : "no ticks or no copy");
            return 1;
        }
        std::printf("editing the 99 x 99 class for 8 s, a copy due every second: %d copies "
                    "written, %d ticks of 10 ms, the longest stall %.1f ms; target <= 50 ms %s\n",
                    copies, ticks, worst, worst <= 50 ? "met" : "NOT met");
    }
    // The toolkit takes no arguments of this benchmark.
    const std::vector<double> clicks = Clicks(1, argv, fullest, 60);
    if (clicks.size() != 60) {
        std::printf("a click on a phrase: FAILED, %zu of 60 clicks ran\n", clicks.size());
        return 1;
    }
    std::printf("a click on a phrase of the fullest certificate assessment, %zu clicks: median "
                "%.2f ms, slowest %.2f ms\n",
                clicks.size(), Median(clicks), *std::max_element(clicks.begin(), clicks.end()));
    return 0;
}
